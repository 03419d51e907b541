#pragma once

// Indexes the result-screen sound effect table.
enum class TsvSoundEffect : int {
    EndAwardNotes = 0,
    EndGradeAppear = 1,
    EndNewRecord = 2,
    EndScoreAppear = 3,
};
