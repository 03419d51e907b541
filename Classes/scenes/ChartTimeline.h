#pragma once

#include "data/NoteEvents.h"
#include "data/SoundOrganization.h"
#include "scenes/SoundKeyNode.h"

#include <optional>
#include <vector>

// What the chart timeline needs from the scene that holds the notes.
class NoteStage {
public:
    // A new live note on the field; a tap or slide note already appears.
    virtual SoundKeyNode* createSoundKeyNode(SoundOrganization event, SoundKeyNode::SoundKeyType kind) = 0;
    // Places one note by itself.
    virtual void setKeyNodePos(SoundKeyNode* node) = 0;
    // Keeps a note that sounds with the next one until its group is complete.
    virtual void holdForSameTime(SoundKeyNode* node) = 0;
    // Places a note: alone, or as the last of the group held so far.
    virtual void placeNote(SoundKeyNode* node) = 0;
    // Takes back a note that was never shown.
    virtual void discardNote(SoundKeyNode* node) = 0;
    // A link note's chain is complete and it shows itself.
    virtual void linkNoteShown(SoundKeyNode* /*link*/) {}

    virtual ~NoteStage() = default;
};

// Walks the song's note events one at a time: decides each note's kind (tap,
// slide, or a link chain over the next few events), has the stage make and
// place it, and says which event comes next and after how long.
class ChartTimeline {
public:
    struct Next {
        int index;   // the next note event to process
        float delay; // seconds until then; 0 processes it at once
    };

    explicit ChartTimeline(NoteStage& stage) : stage_(stage) {}

    // Makes the note(s) of `events[index]`; `index` must be a valid event.
    Next process(const NoteEvents& events, int index);

    // Events processed since the last link note was made; starts at 0.
    float getLinkCounter() const { return linkCounter_; }

private:
    // A link chain from `index` on, if the events allow one of three or more buttons.
    std::optional<Next> tryLinkNote(const NoteEvents& events, int index, const SoundOrganization& current,
                                    const SoundOrganization& next);
    // Lets the chain take up to four more events; returns the first event it left.
    int growChain(SoundKeyNode& link, const NoteEvents& events, int index);

    NoteStage& stage_;
    float linkCounter_ = 0.0f;
};
