/*
 * Turns an input script into a list of events, one JSON object per line, kept in the order of the
 * lines rather than sorted by frame. parseInputScript splits and parses the text, then readEvent
 * checks the fields of each object and fills an event. An empty string from readEvent means
 * success, and other text is the reason for refusal. The first refused line ends the parse, so the
 * caller gets a complete list or none at all.
 */
#include "InputScript.h"

#include "engine/base/JsonText.h"

#include <limits>

#include <istream>

namespace sim {
namespace {

using nlohmann::json;

std::optional<engine::TouchPhase> phaseNamed(const std::string& name) {
    if (name == "began") return engine::TouchPhase::Began;
    if (name == "moved") return engine::TouchPhase::Moved;
    if (name == "ended") return engine::TouchPhase::Ended;
    if (name == "cancelled") return engine::TouchPhase::Cancelled;
    return std::nullopt;
}

// A missing key yields a static null, so the returned reference stays valid after the call. A
// found value belongs to `line`, which must outlive the reference.
const json& member(const json& line, const char* key) {
    static const json absent;
    auto it = line.find(key);
    return it == line.end() ? absent : *it;
}

// Fills `event` from one parsed line, or says what is wrong.
std::string readEvent(const json& line, InputEvent& event) {
    if (!line.is_object()) return "not a JSON object";
    auto frame = engine::jsonWhole(member(line, "frame"), 0, std::numeric_limits<int>::max());
    if (!frame) return "\"frame\" must be a whole number from 0 to " + std::to_string(std::numeric_limits<int>::max());
    // The range check above keeps the value within int, so the cast loses nothing.
    event.frame = static_cast<int>(*frame);
    // The kinds are tried in a fixed order and the first key present decides: a line with both
    // "touch" and "tap" is read as a touch, and its "tap" is ignored.
    if (line.contains("touch")) {
        auto phase = phaseNamed(engine::jsonString(line, "touch").value_or(""));
        if (!phase) return "\"touch\" must be began, moved, ended or cancelled";
        auto x = engine::jsonFloat(member(line, "x"));
        auto y = engine::jsonFloat(member(line, "y"));
        if (!x || !y) return "a touch needs numbers \"x\" and \"y\"";
        // Without an "id" the touch gets 0. The optional becomes empty only when an "id" is
        // present but unusable, which tells a bad id from an absent one.
        std::optional<int> id = 0;
        if (line.contains("id")) id = engine::jsonInt(member(line, "id"));
        if (!id) return "\"id\" must be a whole number within int range";
        event.kind = InputEvent::Kind::Touch;
        event.phase = *phase;
        event.id = *id;
        event.x = *x;
        event.y = *y;
        return {};
    }
    if (line.contains("key")) {
        // An empty optional also compares unequal to "back", so a key that is not a string is
        // refused here too.
        if (engine::jsonString(line, "key") != "back") return "the only key is \"back\"";
        const std::string action = engine::jsonString(line, "action").value_or("");
        if (action != "pressed" && action != "released") return "\"action\" must be pressed or released";
        event.kind = InputEvent::Kind::Key;
        event.pressed = action == "pressed";
        return {};
    }
    if (line.contains("background")) {
        const json& background = member(line, "background");
        if (!background.is_boolean()) return "\"background\" must be true or false";
        event.kind = InputEvent::Kind::Background;
        event.background = background.get<bool>();
        return {};
    }
    if (line.contains("tap")) {
        auto node = engine::jsonString(line, "tap");
        if (!node || node->empty()) return "\"tap\" needs a node name";
        event.kind = InputEvent::Kind::Tap;
        event.nodeName = *node;
        return {};
    }
    return "expected one of \"touch\", \"key\", \"background\", \"tap\"";
}

} // namespace

std::optional<std::vector<InputEvent>> parseInputScript(std::istream& in, std::string& error) {
    std::vector<InputEvent> events;
    std::string text;
    for (int lineNumber = 1; std::getline(in, text); ++lineNumber) {
        if (text.find_first_not_of(" \t\r") == std::string::npos) continue;
        std::string parseError;
        const json line = engine::parseJsonText(text, false, parseError);
        InputEvent event;
        std::string why = line.is_discarded() ? "not valid JSON (" + parseError + ")" : readEvent(line, event);
        if (!why.empty()) {
            error = "input line " + std::to_string(lineNumber) + ": " + why;
            return std::nullopt;
        }
        events.push_back(event);
    }
    // Input with no events gives an empty list, which is distinct from the nullopt of a failure.
    return events;
}

} // namespace sim
