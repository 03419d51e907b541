#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

inline void appendLittleEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
}

// A 16-bit mono PCM WAV file of the given samples.
inline std::string wavBytes(const std::vector<std::int16_t>& samples, std::uint32_t rate) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::string out = "RIFF";
    appendLittleEndian(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    appendLittleEndian(out, 16, 4);
    appendLittleEndian(out, 1, 2); // PCM
    appendLittleEndian(out, 1, 2); // mono
    appendLittleEndian(out, rate, 4);
    appendLittleEndian(out, rate * 2, 4); // bytes per second
    appendLittleEndian(out, 2, 2);        // bytes per frame
    appendLittleEndian(out, 16, 2);
    out += "data";
    appendLittleEndian(out, dataBytes, 4);
    for (std::int16_t s : samples) appendLittleEndian(out, static_cast<std::uint16_t>(s), 2);
    return out;
}

} // namespace testsupport
