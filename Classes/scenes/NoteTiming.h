#pragma once

// A note's timetable from the moment it appears, in seconds. Its stages (bad,
// good, perfect) are measured out by these; the game places a note where the
// scanner will be at its perfect moment.
namespace note_timing {

constexpr float kGrowTime = 0.2f;     // scales up from nothing; judged bad
constexpr float kBrightenTime = 0.4f; // brightens from black and faint; still bad
constexpr float kGoodTime = 0.3f;     // the lit, good stage
// The perfect stage is a pulse, up and back, then the note runs out.
constexpr float kPulseUpTime = 0.2f;
constexpr float kPulseDownTime = 0.1f;
constexpr float kPerfectTime = kPulseUpTime + kPulseDownTime;
// From appearing to turning perfect: 0.9 s.
constexpr float kPerfectMoment = kGrowTime + kBrightenTime + kGoodTime;

} // namespace note_timing
