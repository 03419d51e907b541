/*
 * Text splitting, upper-casing and conversion between vectors and degrees, as free functions that
 * keep no state between calls.
 */
#include "common/Untility.h"

#include <array>
#include <cctype>
#include <cmath>

namespace {

constexpr float kPi = 3.14159f;

// A table rather than find_first_of, which rescans the separators for every
// character: chart parsing splits every event this way.
class SeparatorSet {
public:
    explicit SeparatorSet(const std::string& separators) {
        // Through unsigned char, bytes above 127 index the upper half of the table instead of
        // becoming negative where char is signed.
        for (char c : separators) isSeparator_[static_cast<unsigned char>(c)] = true;
    }
    bool operator()(char c) const { return isSeparator_[static_cast<unsigned char>(c)]; }

private:
    std::array<bool, 256> isSeparator_{};
};

} // namespace

// One scan finds the end of a piece and a second skips the whole run of separators, so "a,,b,"
// split at "," gives "a" and "b". Just the first piece can be empty, since later ones start on a
// non-separator.
std::vector<std::string> StrSplit(const std::string& text, const std::string& separators) {
    const SeparatorSet isSeparator(separators);
    std::vector<std::string> pieces;
    std::size_t pos = 0;
    while (true) {
        std::size_t separator = pos;
        while (separator < text.size() && !isSeparator(text[separator])) ++separator;
        if (separator == text.size()) {
            pieces.push_back(text.substr(pos));
            return pieces;
        }
        pieces.push_back(text.substr(pos, separator - pos));
        pos = separator;
        while (pos < text.size() && isSeparator(text[pos])) ++pos;
        if (pos == text.size()) return pieces;
    }
}

// atan2 takes y first and tells all four quadrants apart: (0, 2) gives about 90 and (-1, 0) about
// 180.
float GetAngleForVec2(const engine::Vec2& v) { return std::atan2(v.y, v.x) * 180.0f / kPi; }

engine::Vec2 GetVec2ForAngleAndDistance(float angle, float distance) {
    const float radians = angle / 180.0f * kPi;
    return {std::cos(radians) * distance, std::sin(radians) * distance};
}

std::string toUpper(const std::string& text) {
    std::string upper = text;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}
