#include "InputScript.h"

#include <nlohmann/json.hpp>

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

// Fills `event` from one parsed line, or says what is wrong.
std::string readEvent(const json& line, InputEvent& event) {
    if (!line.is_object()) return "not a JSON object";
    if (!line.contains("frame") || !line["frame"].is_number_integer() || line["frame"].get<int>() < 0) {
        return "\"frame\" must be a whole number >= 0";
    }
    event.frame = line["frame"].get<int>();
    if (line.contains("touch")) {
        auto phase = phaseNamed(line["touch"].is_string() ? line["touch"].get<std::string>() : "");
        if (!phase) return "\"touch\" must be began, moved, ended or cancelled";
        if (!line.contains("x") || !line.contains("y") || !line["x"].is_number() || !line["y"].is_number()) {
            return "a touch needs numbers \"x\" and \"y\"";
        }
        event.kind = InputEvent::Kind::Touch;
        event.phase = *phase;
        event.id = line.value("id", 0);
        event.x = line["x"].get<float>();
        event.y = line["y"].get<float>();
        return {};
    }
    if (line.contains("key")) {
        if (line["key"] != "back") return "the only key is \"back\"";
        std::string action = line.value("action", "");
        if (action != "pressed" && action != "released") return "\"action\" must be pressed or released";
        event.kind = InputEvent::Kind::Key;
        event.pressed = action == "pressed";
        return {};
    }
    if (line.contains("background")) {
        if (!line["background"].is_boolean()) return "\"background\" must be true or false";
        event.kind = InputEvent::Kind::Background;
        event.background = line["background"].get<bool>();
        return {};
    }
    if (line.contains("tap")) {
        if (!line["tap"].is_string() || line["tap"].get<std::string>().empty()) return "\"tap\" needs a node name";
        event.kind = InputEvent::Kind::Tap;
        event.nodeName = line["tap"].get<std::string>();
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
        json line = json::parse(text, nullptr, false);
        InputEvent event;
        std::string why = line.is_discarded() ? "not valid JSON" : readEvent(line, event);
        if (!why.empty()) {
            error = "input line " + std::to_string(lineNumber) + ": " + why;
            return std::nullopt;
        }
        events.push_back(event);
    }
    return events;
}

} // namespace sim
