#pragma once

#include "services/TsvSoundEffect.h"

#include <array>
#include <string_view>

inline constexpr std::size_t kSoundEffectCount = 4;

// The result-screen effects, indexed by TsvSoundEffect.
inline constexpr std::array<std::string_view, kSoundEffectCount> kSoundEffectFiles = {
    "end_award_notes.mp3",
    "end_grade_appear.mp3",
    "end_new_record.mp3",
    "end_score_appear.mp3",
};

// The effect's file; "" (logged) for a value outside the enum.
std::string_view soundEffectFile(TsvSoundEffect effect);
