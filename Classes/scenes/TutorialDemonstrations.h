#pragma once

#include "data/SoundOrganization.h"

namespace engine {
class Node;
}

// The tutorial's little shows, one per page: real notes that appear, play
// themselves silently and finish, and a hand that shows the gesture. Each
// call runs the show once; the page repeats it.

// One main cell of degree 8: a note with a pitch but without a sound file.
SoundOrganization demonstrationEvent();

// Two tap notes, one after the other, each pointed at by a new hand.
void demonstrateTapNotes(engine::Node& page);
// A slide note; `hand` (the page's own, may be missing) swipes it.
void demonstrateSlideNote(engine::Node& page, engine::Node* hand);
// A chain of three linked buttons; `hand` traces it.
void demonstrateLinkNote(engine::Node& page, engine::Node* hand);
