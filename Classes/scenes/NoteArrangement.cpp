#include "scenes/NoteArrangement.h"

#include <cstddef>
#include <utility>

namespace {

// One chart event being split; `notes` is the whole song's list so far.
class EventSplitter {
public:
    EventSplitter(const ChartEvents& events, std::size_t event, std::vector<SoundOrganization>& notes)
        : mean_(events.getMeanSoundCells(event)),
          assist_(events.getAssistSoundCells(event)),
          meanSoundNumber_(events.getMeanSoundNumber(event)),
          assistSoundNumber_(events.getAssistSoundNumber(event)),
          notes_(notes) {}

    void split() {
        for (const SoundCell& cell : mean_) {
            // A same-time mark with no earlier note to join (the song's very
            // first cell) has nothing to sound with: it plays as ordinary.
            if (cell.getIsSameTime() && !notes_.empty()) {
                addSameTime(cell);
            } else {
                addOrdinary(cell);
            }
        }
    }

private:
    void addSameTime(const SoundCell& cell) {
        if (joined_) {
            SoundOrganization& group = notes_.back();
            std::vector<SoundCell> cells = group.getMeanSoundCells();
            cells.push_back(cell);
            const int kept = group.getMeanSoundNumber();
            group.setMeanSoundCells(std::move(cells));
            group.setMeanSoundNumber(kept);
            return;
        }
        notes_.back().setMeanSoundNumber(0);
        joined_ = true;
        append(cell, {});
    }

    void addOrdinary(const SoundCell& cell) {
        joined_ = false;
        ++ordinarySeen_;
        append(cell, takeAccompaniment());
    }

    // One moment of accompaniment, or everything left for the event's last note.
    std::vector<SoundCell> takeAccompaniment() {
        std::vector<SoundCell> taken;
        if (next_ >= assist_.size()) return taken;
        taken.push_back(assist_[next_++]);
        const bool isLastNote = ordinarySeen_ == meanSoundNumber_;
        while (next_ < assist_.size() && (assist_[next_].getIsSameTime() || isLastNote)) {
            taken.push_back(assist_[next_++]);
        }
        return taken;
    }

    void append(const SoundCell& cell, std::vector<SoundCell> accompaniment) {
        SoundOrganization note;
        note.setMeanSoundCells({cell});
        note.setAssistSoundCells(std::move(accompaniment));
        // The cell setters counted this note's own cells; timing needs the event's.
        note.setMeanSoundNumber(meanSoundNumber_);
        note.setAssistSoundNumber(assistSoundNumber_);
        notes_.push_back(std::move(note));
    }

    const ChartEvents::Cells mean_;
    const ChartEvents::Cells assist_;
    const int meanSoundNumber_;
    const int assistSoundNumber_;
    std::vector<SoundOrganization>& notes_;
    bool joined_ = false;  // the last note holds a same-time group that further cells join
    std::size_t next_ = 0; // next accompaniment cell to hand out
    int ordinarySeen_ = 0; // ordinary main cells of this event so far
};

} // namespace

std::vector<SoundOrganization> arrangeNoteEvents(const ChartEvents& chartEvents) {
    std::vector<SoundOrganization> notes;
    for (std::size_t event = 0; event < chartEvents.size(); ++event) EventSplitter(chartEvents, event, notes).split();
    return notes;
}
