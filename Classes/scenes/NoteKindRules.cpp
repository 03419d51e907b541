/*
 * Tests of a note event's counts and flags that read only their arguments. Nothing is remembered
 * here: the caller has to count the events since the last chain and pass that in as linkCounter.
 */
#include "scenes/NoteKindRules.h"

namespace {

// Quicker than this many notes per event makes a run worth chaining.
constexpr int kLinkMinNotesPerEvent = 3;
constexpr float kEventsBetweenLinks = 5.0f;

} // namespace

bool becomesSlideNote(const SoundOrganization& current, const SoundOrganization* next) {
    return next && next->isEmpty() && !current.getHaveSameTime() && current.getMeanSoundNumber() == 1 &&
           next->getMeanSoundNumber() == 1;
}

// Both limits are strict: four notes per event with a counter of 5.5 may start a chain, but three
// notes, or a counter of exactly 5, may not.
bool mayStartLinkNote(const SoundOrganization& current, const SoundOrganization& next, float linkCounter) {
    return !next.isEmpty() && !current.getHaveSameTime() && current.getMeanSoundNumber() > kLinkMinNotesPerEvent &&
           linkCounter > kEventsBetweenLinks;
}

bool mayJoinLinkNote(const SoundOrganization& event) {
    return !event.isEmpty() && !event.getHaveSameTime() && event.getMeanSoundNumber() != 0;
}

bool linkGoesOnAfter(const SoundOrganization& event) { return event.getMeanSoundNumber() > kLinkMinNotesPerEvent; }
