#pragma once

#include "engine/events/Event.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace sim {

// One line of an input script, applied before the frame it names.
struct InputEvent {
    enum class Kind { Touch, Key, Background, Tap };
    int frame = 0;
    Kind kind = Kind::Touch;
    engine::TouchPhase phase = engine::TouchPhase::Began; // Touch
    int id = 0;                                           // Touch
    float x = 0.0f, y = 0.0f;                             // Touch, design coordinates
    bool pressed = false;                                 // Key: pressed or released
    bool background = false;                              // Background: true goes away
    std::string nodeName;                                 // Tap
};

// Parses JSON lines; blank lines are skipped. On a bad line, returns none and
// says which line and why in `error`.
std::optional<std::vector<InputEvent>> parseInputScript(std::istream& in, std::string& error);

} // namespace sim
