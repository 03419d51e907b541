#pragma once

#include <charconv>
#include <concepts>

namespace engine {

// Floating-point std::to_chars (shortest round trip) and std::from_chars
// (general format), the standard library's own where it has them. Some
// toolchains (the browser build's libc++) have only the integer ones; there
// the stand-ins below are used, which give the same text and the same
// results, errors and end pointers.
std::to_chars_result toChars(char* first, char* last, float value);
std::to_chars_result toChars(char* first, char* last, double value);
std::from_chars_result fromChars(const char* first, const char* last, float& value);
std::from_chars_result fromChars(const char* first, const char* last, double& value);

// Integers, so that one name serves every number.
template <std::integral T>
std::to_chars_result toChars(char* first, char* last, T value) {
    return std::to_chars(first, last, value);
}
template <std::integral T>
std::from_chars_result fromChars(const char* first, const char* last, T& value) {
    return std::from_chars(first, last, value);
}

// The stand-ins, built everywhere so that they are tested against the
// standard ones where both exist.
namespace portable {
std::to_chars_result toChars(char* first, char* last, float value);
std::to_chars_result toChars(char* first, char* last, double value);
std::from_chars_result fromChars(const char* first, const char* last, float& value);
std::from_chars_result fromChars(const char* first, const char* last, double& value);
} // namespace portable

} // namespace engine
