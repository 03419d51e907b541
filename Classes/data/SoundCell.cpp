/*
 * Packs a pitch and a same-time flag into one 16-bit word. The setters clamp and bias the numbers
 * into unsigned bit fields, and the getters shift, mask and take the bias off again. Each setter
 * leaves the other's bits as they were, so the two can be called in either order.
 */
#include "data/SoundCell.h"

#include <algorithm>

namespace {

constexpr int kDegreeBias = 16;
constexpr int kOctaveBias = 8;
constexpr int kDegreeShift = 0;
constexpr int kOctaveShift = 5;
constexpr std::uint16_t kDegreeMask = 0x1f;
constexpr std::uint16_t kOctaveMask = 0x0f;
constexpr std::uint16_t kSharpBit = 1u << 9;
constexpr std::uint16_t kSameTimeBit = 1u << 10;

// The bias makes negative values storable: octave -2 becomes 6, while octave 9 gives 17, is
// clamped to 15 and reads back as 7.
std::uint16_t biased(int value, int bias, std::uint16_t mask) {
    return static_cast<std::uint16_t>(std::clamp(value + bias, 0, static_cast<int>(mask)));
}

int unbiased(std::uint16_t bits, int shift, std::uint16_t mask, int bias) {
    return static_cast<int>((bits >> shift) & mask) - bias;
}

} // namespace

SoundCell::SoundCell(bool isSameTime, PianoKeySound keySound) {
    setKeySound(keySound);
    setIsSameTime(isSameTime);
}

void SoundCell::setKeySound(PianoKeySound keySound) {
    // Carries the flag over, since the line below rebuilds the whole word from the pitch.
    const auto kept = static_cast<std::uint16_t>(bits_ & kSameTimeBit);
    bits_ = static_cast<std::uint16_t>(kept | (biased(keySound.degree, kDegreeBias, kDegreeMask) << kDegreeShift) |
                                       (biased(keySound.octave, kOctaveBias, kOctaveMask) << kOctaveShift) |
                                       (keySound.isSharp ? kSharpBit : 0u));
}

PianoKeySound SoundCell::getKeySound() const {
    return PianoKeySound(unbiased(bits_, kDegreeShift, kDegreeMask, kDegreeBias),
                         unbiased(bits_, kOctaveShift, kOctaveMask, kOctaveBias), (bits_ & kSharpBit) != 0);
}

void SoundCell::setIsSameTime(bool isSameTime) {
    bits_ = static_cast<std::uint16_t>(isSameTime ? bits_ | kSameTimeBit : bits_ & ~kSameTimeBit);
}

bool SoundCell::getIsSameTime() const { return (bits_ & kSameTimeBit) != 0; }

bool SoundCell::isEmpty() const {
    const int degree = unbiased(bits_, kDegreeShift, kDegreeMask, kDegreeBias);
    return degree < 1 || degree > 7;
}
