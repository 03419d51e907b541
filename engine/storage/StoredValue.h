#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace engine {

// A value as the key-value store holds it: SQL NULL, an integer, a real or
// text (blobs are read as text).
using StoredValue = std::variant<std::monostate, std::int64_t, double, std::string>;

// Reading a value as another type than it was stored with. Numbers convert
// between each other (reals truncate toward zero, like SQL's CAST); text
// converts only when all of it is a number (or "true"/"false" for a bool);
// anything else, NULL, and integers outside int's range give none, so the
// caller falls back to its default.
std::optional<int> storedAsInteger(const StoredValue& value);
std::optional<float> storedAsFloat(const StoredValue& value);
std::optional<bool> storedAsBool(const StoredValue& value);
// Numbers read as their shortest decimal text; NULL gives none.
std::optional<std::string> storedAsString(const StoredValue& value);

} // namespace engine
