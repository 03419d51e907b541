#include "scenes/NoteArrangement.h"

#include <cstddef>

namespace {

// One chart event being split; `notes` is the whole song's list so far.
class EventSplitter {
public:
    EventSplitter(const ChartEvents& events, std::size_t event, NoteEvents& notes)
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
        // The group is the last note and has no accompaniment, so its cells
        // can grow at the end.
        if (joined_) {
            notes_.addMeanCell(cell);
            return;
        }
        notes_.setLastMeanSoundNumber(0);
        joined_ = true;
        append(cell, next_, next_);
    }

    void addOrdinary(const SoundCell& cell) {
        joined_ = false;
        ++ordinarySeen_;
        const std::size_t first = next_;
        takeAccompaniment();
        append(cell, first, next_);
    }

    // One moment of accompaniment, or everything left for the event's last note.
    void takeAccompaniment() {
        if (next_ >= assist_.size()) return;
        ++next_;
        const bool isLastNote = ordinarySeen_ == meanSoundNumber_;
        while (next_ < assist_.size() && (assist_[next_].getIsSameTime() || isLastNote)) ++next_;
    }

    // Timing needs the event's counts, not the note's own cells'.
    void append(const SoundCell& cell, std::size_t firstAssist, std::size_t endAssist) {
        notes_.beginNote(meanSoundNumber_, assistSoundNumber_);
        notes_.addMeanCell(cell);
        for (std::size_t i = firstAssist; i < endAssist; ++i) notes_.addAssistCell(assist_[i]);
    }

    const ChartEvents::Cells mean_;
    const ChartEvents::Cells assist_;
    const int meanSoundNumber_;
    const int assistSoundNumber_;
    NoteEvents& notes_;
    bool joined_ = false;  // the last note holds a same-time group that further cells join
    std::size_t next_ = 0; // next accompaniment cell to hand out
    int ordinarySeen_ = 0; // ordinary main cells of this event so far
};

} // namespace

NoteEvents arrangeNoteEvents(const ChartEvents& chartEvents) {
    NoteEvents notes;
    for (std::size_t event = 0; event < chartEvents.size(); ++event) EventSplitter(chartEvents, event, notes).split();
    return notes;
}
