#include "engine/base/CharConv.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>

// libstdc++ and newer libc++ announce floating-point support with this macro.
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
#define TESSAVO_STD_FLOAT_CHARCONV 1
#else
#define TESSAVO_STD_FLOAT_CHARCONV 0
#endif

namespace engine {
namespace portable {
namespace {

std::to_chars_result written(char* first, char* last, const std::string& text) {
    if (text.size() > static_cast<std::size_t>(last - first)) return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

float parsed(const char* text, float) { return std::strtof(text, nullptr); }
double parsed(const char* text, double) { return std::strtod(text, nullptr); }

// `digits` (no point) times 10^(exponent - digits + 1) as text strtod reads.
std::string asText(const std::string& digits, int exponent) {
    return digits.substr(0, 1) + "." + digits.substr(1) + "e" + std::to_string(exponent);
}

// The digits one unit in the last place above or below; false when the count
// of digits would change.
bool neighbour(std::string& digits, int step) {
    int i = static_cast<int>(digits.size()) - 1;
    for (; i >= 0; --i) {
        char& c = digits[static_cast<std::size_t>(i)];
        if (step > 0 && c != '9') {
            ++c;
            break;
        }
        if (step < 0 && c != '0') {
            --c;
            break;
        }
        c = step > 0 ? '0' : '9';
    }
    return i >= 0 && digits[0] != '0';
}

// The shortest digits that read back as `value` (positive, finite, non-zero),
// and the decimal exponent of the first: value ~ d.ddd × 10^exponent. The
// correctly rounded digits come first; where the value is a power of two the
// gap below it is half the gap above, so a neighbour may read back when they
// do not.
template <typename T>
void shortestDigits(T value, std::string& digits, int& exponent) {
    constexpr int kMaxDigits = std::numeric_limits<T>::max_digits10;
    char text[64];
    for (int precision = 1; precision <= kMaxDigits; ++precision) {
        std::snprintf(text, sizeof text, "%.*e", precision - 1, static_cast<double>(value));
        const char* e = std::strchr(text, 'e');
        exponent = std::atoi(e + 1);
        digits.clear();
        for (const char* c = text; c != e; ++c) {
            if (*c != '.') digits += *c;
        }
        if (parsed(asText(digits, exponent).c_str(), T{}) == value || precision == kMaxDigits) break;
        bool found = false;
        for (int step : {1, -1}) {
            std::string other = digits;
            if (neighbour(other, step) && parsed(asText(other, exponent).c_str(), T{}) == value) {
                digits = other;
                found = true;
                break;
            }
        }
        if (found) break;
    }
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

std::string scientific(const std::string& digits, int exponent) {
    std::string text(1, digits[0]);
    if (digits.size() > 1) text += "." + digits.substr(1);
    char tail[16];
    std::snprintf(tail, sizeof tail, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return text + tail;
}

// Whole numbers print their exact value, as printf's %f would.
template <typename T>
std::string fixed(T value, const std::string& digits, int exponent) {
    const int count = static_cast<int>(digits.size());
    if (exponent >= count - 1) {
        char text[400];
        std::snprintf(text, sizeof text, "%.0f", static_cast<double>(value));
        return text;
    }
    if (exponent >= 0) {
        const auto point = static_cast<std::size_t>(exponent) + 1;
        return digits.substr(0, point) + "." + digits.substr(point);
    }
    return "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
}

template <typename T>
std::to_chars_result shortest(char* first, char* last, T value) {
    std::string sign = std::signbit(value) ? "-" : "";
    if (std::isnan(value)) return written(first, last, sign + "nan");
    if (std::isinf(value)) return written(first, last, sign + "inf");
    if (value == 0) return written(first, last, sign + "0");
    const T magnitude = std::fabs(value);
    std::string digits;
    int exponent = 0;
    shortestDigits(magnitude, digits, exponent);
    const std::string asFixed = fixed(magnitude, digits, exponent);
    const std::string asScientific = scientific(digits, exponent);
    // A tie goes to the fixed form.
    return written(first, last, sign + (asScientific.size() < asFixed.size() ? asScientific : asFixed));
}

bool startsWithNoCase(const char* first, const char* last, const char* word) {
    const std::size_t length = std::strlen(word);
    if (static_cast<std::size_t>(last - first) < length) return false;
    for (std::size_t i = 0; i < length; ++i) {
        const char c = first[i];
        if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != word[i]) return false;
    }
    return true;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Where the longest text of the general format starting at `p` ends; `p`
// itself when there is none. Sets `nonZero` when a mantissa digit is not 0,
// `special` for inf and nan.
const char* matchNumber(const char* p, const char* last, bool& nonZero, bool& special) {
    nonZero = false;
    special = false;
    if (startsWithNoCase(p, last, "inf")) {
        special = true;
        return p + (startsWithNoCase(p, last, "infinity") ? 8 : 3);
    }
    if (startsWithNoCase(p, last, "nan")) {
        special = true;
        const char* q = p + 3;
        if (q != last && *q == '(') {
            const char* r = q + 1;
            while (r != last && (isDigit(*r) || *r == '_' || (*r >= 'a' && *r <= 'z') || (*r >= 'A' && *r <= 'Z'))) {
                ++r;
            }
            if (r != last && *r == ')') return r + 1;
        }
        return q;
    }
    const char* q = p;
    bool anyDigit = false;
    for (; q != last && isDigit(*q); ++q) {
        anyDigit = true;
        nonZero = nonZero || *q != '0';
    }
    if (q != last && *q == '.') {
        for (++q; q != last && isDigit(*q); ++q) {
            anyDigit = true;
            nonZero = nonZero || *q != '0';
        }
    }
    if (!anyDigit) return p;
    if (q != last && (*q == 'e' || *q == 'E')) {
        const char* r = q + 1;
        if (r != last && (*r == '+' || *r == '-')) ++r;
        if (r != last && isDigit(*r)) {
            while (r != last && isDigit(*r)) ++r;
            q = r;
        }
    }
    return q;
}

template <typename T>
std::from_chars_result parse(const char* first, const char* last, T& value) {
    const char* p = first;
    if (p != last && *p == '-') ++p;
    bool nonZero = false;
    bool special = false;
    const char* end = matchNumber(p, last, nonZero, special);
    if (end == p) return {first, std::errc::invalid_argument};
    const std::string text(first, end);
    const T result = parsed(text.c_str(), T{});
    // Too large becomes infinite, too small zero: the standard calls both out of range.
    if (!special && (std::isinf(result) || (result == 0 && nonZero))) return {end, std::errc::result_out_of_range};
    value = result;
    return {end, std::errc()};
}

} // namespace

std::to_chars_result toChars(char* first, char* last, float value) { return shortest(first, last, value); }
std::to_chars_result toChars(char* first, char* last, double value) { return shortest(first, last, value); }
std::from_chars_result fromChars(const char* first, const char* last, float& value) {
    return parse(first, last, value);
}
std::from_chars_result fromChars(const char* first, const char* last, double& value) {
    return parse(first, last, value);
}

} // namespace portable

#if TESSAVO_STD_FLOAT_CHARCONV
std::to_chars_result toChars(char* first, char* last, float value) { return std::to_chars(first, last, value); }
std::to_chars_result toChars(char* first, char* last, double value) { return std::to_chars(first, last, value); }
std::from_chars_result fromChars(const char* first, const char* last, float& value) {
    return std::from_chars(first, last, value);
}
std::from_chars_result fromChars(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value);
}
#else
std::to_chars_result toChars(char* first, char* last, float value) { return portable::toChars(first, last, value); }
std::to_chars_result toChars(char* first, char* last, double value) { return portable::toChars(first, last, value); }
std::from_chars_result fromChars(const char* first, const char* last, float& value) {
    return portable::fromChars(first, last, value);
}
std::from_chars_result fromChars(const char* first, const char* last, double& value) {
    return portable::fromChars(first, last, value);
}
#endif

} // namespace engine
