#pragma once

#include "data/SoundOrganization.h"

// The timeline's choice of a note's kind. `next` is the note event after
// `current`, or a default (empty) one when `current` is the song's last.

// A single note followed by a rest of the same length is swiped instead of tapped.
bool becomesSlideNote(const SoundOrganization& current, const SoundOrganization* next);

// A run of quick single notes may start a link chain, but only once more
// than five events have passed since the last chain.
bool mayStartLinkNote(const SoundOrganization& current, const SoundOrganization& next, float linkCounter);

// An event a chain can take as its next button.
bool mayJoinLinkNote(const SoundOrganization& event);

// After taking `event`, the chain looks for one more button only if the
// event was quick too.
bool linkGoesOnAfter(const SoundOrganization& event);
