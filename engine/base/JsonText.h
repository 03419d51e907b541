#pragma once

// Reading JSON without exceptions: the browser build has none, so a parser
// that throws (a number beyond double range, a wrong type) would abort the
// game there. Every JSON text the game or its tools read goes through here.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Parses `text` (with // and /* */ comments when `comments`). A number
// beyond double range reads as null, so the field that holds it is reported
// as of the wrong type and keeps its default. On failure the result is
// discarded and `error` holds the parser's reason, else it is cleared.
nlohmann::json parseJsonText(std::string_view text, bool comments, std::string& error);

// A number that fits a float (finite); none for anything else.
std::optional<float> jsonFloat(const nlohmann::json& value);
// A whole number within [lo, hi]; none for reals, other types and values out
// of range (a float beyond int's range converted blindly is undefined).
std::optional<std::int64_t> jsonWhole(const nlohmann::json& value, std::int64_t lo, std::int64_t hi);
// A whole number that fits an int.
std::optional<int> jsonInt(const nlohmann::json& value);
// A string member of `object`, or none when absent or of another type.
std::optional<std::string> jsonString(const nlohmann::json& object, const char* key);

// Writes `value` as one line; invalid UTF-8 in its strings is replaced
// instead of throwing.
std::string dumpJsonLine(const nlohmann::json& value);
std::string dumpJsonLine(const nlohmann::ordered_json& value);

} // namespace engine
