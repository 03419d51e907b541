#pragma once

#include "data/ChartEvents.h"
#include "data/NoteEvents.h"

// Splits chart events into note events, one per note the player plays. Each
// ordinary main cell becomes its own note with one moment of accompaniment
// (the last ordinary cell of an event takes what is left); a run of
// same-time main cells becomes one more note that sounds with the note
// before it, whose meanSoundNumber 0 gives it no time of its own. Every note
// keeps its event's two counts, which fix its timing.
NoteEvents arrangeNoteEvents(const ChartEvents& chartEvents);
