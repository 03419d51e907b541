/*
 * Stores a chart's events as slices of one flat cell array. While building, beginEvent records
 * where an event starts and added cells extend the newest event. Reading turns the offsets back
 * into spans, and moment counts are worked out from those spans on each call.
 */
#include "data/ChartEvents.h"

#include <algorithm>

namespace {

// Cells sounding together count once: same-time flags of false, true, false make 2 moments.
int countMoments(ChartEvents::Cells cells) {
    return static_cast<int>(
        std::count_if(cells.begin(), cells.end(), [](const SoundCell& c) { return !c.getIsSameTime(); }));
}

} // namespace

std::size_t ChartEvents::size() const { return starts_.size() / 2; }

bool ChartEvents::empty() const { return starts_.empty(); }

// The span points into cells_, so adding cells or clearing can leave it dangling.
ChartEvents::Cells ChartEvents::getMeanSoundCells(std::size_t event) const {
    const std::size_t first = starts_[2 * event];
    return Cells(cells_).subspan(first, starts_[2 * event + 1] - first);
}

ChartEvents::Cells ChartEvents::getAssistSoundCells(std::size_t event) const {
    const std::size_t first = starts_[2 * event + 1];
    return Cells(cells_).subspan(first, end(event) - first);
}

int ChartEvents::getMeanSoundNumber(std::size_t event) const { return countMoments(getMeanSoundCells(event)); }

int ChartEvents::getAssistSoundNumber(std::size_t event) const { return countMoments(getAssistSoundCells(event)); }

SoundOrganization ChartEvents::at(std::size_t event) const {
    const Cells mean = getMeanSoundCells(event);
    const Cells assist = getAssistSoundCells(event);
    SoundOrganization value;
    value.setMeanSoundCells({mean.begin(), mean.end()});
    value.setAssistSoundCells({assist.begin(), assist.end()});
    return value;
}

std::vector<SoundOrganization> ChartEvents::toVector() const {
    std::vector<SoundOrganization> events;
    events.reserve(size());
    for (std::size_t i = 0; i < size(); ++i) events.push_back(at(i));
    return events;
}

void ChartEvents::reserve(std::size_t events, std::size_t cells) {
    starts_.reserve(starts_.size() + 2 * events);
    cells_.reserve(cells_.size() + cells);
}

// Both offsets start equal, so an event that gets no cells reads as two empty spans.
void ChartEvents::beginEvent() {
    const auto first = static_cast<std::uint32_t>(cells_.size());
    starts_.push_back(first);
    starts_.push_back(first);
}

// Moves the accompaniment start past the new cell: an event begun at 10 with two main cells has
// offsets 10 and 12. Needs a begun event, as back() on an empty vector is undefined.
void ChartEvents::addMeanCell(SoundCell cell) {
    cells_.push_back(cell);
    ++starts_.back();
}

void ChartEvents::addAssistCell(SoundCell cell) { cells_.push_back(cell); }

void ChartEvents::clear() {
    cells_.clear();
    starts_.clear();
}

// The last event has no successor and ends with the array: offsets 0, 3, 5, 6 over 9 cells end
// event 0 at 5 and event 1 at 9.
std::size_t ChartEvents::end(std::size_t event) const {
    return event + 1 < size() ? starts_[2 * event + 2] : cells_.size();
}
