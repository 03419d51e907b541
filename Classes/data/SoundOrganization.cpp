/*
 * Holds one event's main and accompaniment cells with a moment count for each. A cell setter
 * derives its count from the new cells, while a number setter overwrites the count alone, so a
 * count can differ from its cells until that cell setter runs again. The two queries at the end
 * look at the main cells only.
 */
#include "data/SoundOrganization.h"

#include <algorithm>
#include <utility>

namespace {

// Cells flagged false, true, false make 2 moments, as the flagged one joins the cell before it.
int countMoments(const std::vector<SoundCell>& cells) {
    return static_cast<int>(
        std::count_if(cells.begin(), cells.end(), [](const SoundCell& c) { return !c.getIsSameTime(); }));
}

} // namespace

void SoundOrganization::setMeanSoundCells(std::vector<SoundCell> cells) {
    // The count has to come before the move, which takes the contents out of `cells`.
    meanSoundNumber_ = countMoments(cells);
    meanSoundCells_ = std::move(cells);
}

void SoundOrganization::setAssistSoundCells(std::vector<SoundCell> cells) {
    assistSoundNumber_ = countMoments(cells);
    assistSoundCells_ = std::move(cells);
}

const std::vector<SoundCell>& SoundOrganization::getMeanSoundCells() const { return meanSoundCells_; }

const std::vector<SoundCell>& SoundOrganization::getAssistSoundCells() const { return assistSoundCells_; }

void SoundOrganization::setMeanSoundNumber(int number) { meanSoundNumber_ = number; }

int SoundOrganization::getMeanSoundNumber() const { return meanSoundNumber_; }

void SoundOrganization::setAssistSoundNumber(int number) { assistSoundNumber_ = number; }

int SoundOrganization::getAssistSoundNumber() const { return assistSoundNumber_; }

bool SoundOrganization::isEmpty() const {
    // Also true when there are no main cells at all.
    return std::none_of(meanSoundCells_.begin(), meanSoundCells_.end(),
                        [](const SoundCell& c) { return c.getKeySound().degree != 0; });
}

bool SoundOrganization::getHaveSameTime() const {
    return std::any_of(meanSoundCells_.begin(), meanSoundCells_.end(),
                       [](const SoundCell& c) { return c.getIsSameTime(); });
}
