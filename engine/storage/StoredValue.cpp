/*
 * Converts stored values to the type a caller asks for, or to none. The integer, float and bool
 * readers bring the variant to a Number through asNumber(), which parses text, and then apply the
 * limits of their own type. Conversion to text goes through shortestText() for numbers.
 */
#include "engine/storage/StoredValue.h"

#include "engine/base/CharConv.h"

#include <array>
#include <cmath>
#include <limits>

namespace engine {
namespace {

using Number = std::variant<std::int64_t, double>;

template <typename T>
bool parsesWhole(const std::string& text, T& out) {
    // All of the text must be used up: "12px" stops at the p and is refused.
    const char* end = text.data() + text.size();
    auto [stop, ec] = fromChars(text.data(), end, out);
    return ec == std::errc() && stop == end;
}

std::optional<Number> parseNumber(const std::string& text) {
    std::int64_t whole = 0;
    // Integers are tried first so that large ones keep every digit; "2.5" stops at the point and
    // is then read as a real.
    if (parsesWhole(text, whole)) return whole;
    double real = 0.0;
    if (parsesWhole(text, real)) return real;
    return std::nullopt;
}

std::optional<Number> asNumber(const StoredValue& value) {
    if (const auto* i = std::get_if<std::int64_t>(&value)) return *i;
    if (const auto* d = std::get_if<double>(&value)) return *d;
    if (const auto* s = std::get_if<std::string>(&value)) return parseNumber(*s);
    return std::nullopt;
}

std::optional<int> integerOf(const Number& number) {
    constexpr auto lo = std::numeric_limits<int>::min();
    constexpr auto hi = std::numeric_limits<int>::max();
    if (const auto* i = std::get_if<std::int64_t>(&number)) {
        if (*i < lo || *i > hi) return std::nullopt;
        return static_cast<int>(*i);
    }
    const double t = std::trunc(std::get<double>(number));
    // Truncating first lets 2147483647.9 through as 2147483647, while 2147483648.0 is refused. NaN
    // fails the comparisons, and the negation turns that into none.
    if (!(t >= lo && t <= hi)) return std::nullopt;
    return static_cast<int>(t);
}

template <typename T>
std::string shortestText(T value) {
    std::array<char, 64> buffer{};
    auto [end, ec] = toChars(buffer.data(), buffer.data() + buffer.size(), value);
    return ec == std::errc() ? std::string(buffer.data(), end) : std::string();
}

} // namespace

std::optional<int> storedAsInteger(const StoredValue& value) {
    const auto number = asNumber(value);
    return number ? integerOf(*number) : std::nullopt;
}

std::optional<float> storedAsFloat(const StoredValue& value) {
    const auto number = asNumber(value);
    if (!number) return std::nullopt;
    if (const auto* i = std::get_if<std::int64_t>(&*number)) return static_cast<float>(*i);
    const double d = std::get<double>(*number);
    const auto f = static_cast<float>(d);
    // 1e300 is finite but too large for a float, so it gives none; a stored infinity or NaN passes
    // through.
    if (std::isfinite(d) && !std::isfinite(f)) return std::nullopt;
    return f;
}

std::optional<bool> storedAsBool(const StoredValue& value) {
    if (const auto* s = std::get_if<std::string>(&value)) {
        if (*s == "true") return true;
        if (*s == "false") return false;
    }
    // Other text must be a number: "0" is false, "2.5" is true, "yes" gives none.
    const auto number = asNumber(value);
    if (!number) return std::nullopt;
    if (const auto* i = std::get_if<std::int64_t>(&*number)) return *i != 0;
    const double d = std::get<double>(*number);
    if (std::isnan(d)) return std::nullopt;
    return d != 0.0;
}

std::optional<std::string> storedAsString(const StoredValue& value) {
    if (const auto* s = std::get_if<std::string>(&value)) return *s;
    if (const auto* i = std::get_if<std::int64_t>(&value)) return shortestText(*i);
    if (const auto* d = std::get_if<double>(&value)) {
        // Floats are stored widened; print them as the float that was set.
        const auto f = static_cast<float>(*d);
        // 0.1f is stored as 0.10000000149011612; narrowing it loses nothing, so it prints as 0.1.
        // A double that changes when narrowed is printed from its own digits.
        return static_cast<double>(f) == *d ? shortestText(f) : shortestText(*d);
    }
    return std::nullopt;
}

} // namespace engine
