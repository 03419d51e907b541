/*
 * Builds a whole WAV file in memory, a 44-byte header followed by 16-bit samples, and writes it in
 * one go. A failed write removes the file again.
 */
#include "engine/audio/WavFile.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <limits>
#include <string>

namespace engine {
namespace {

// Shifting makes the byte order independent of the machine: 44100 in four bytes becomes 44 AC 00
// 00 in hex.
void putLittleEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
}

std::int16_t toSample16(float sample) {
    if (sample >= 1.0f) return 32767;
    if (sample <= -1.0f) return -32768;
    // The cast drops the fraction, so 0.5 gives 16383 from 16383.5.
    return static_cast<std::int16_t>(sample * 32767.0f);
}

} // namespace

bool writeWavFile(const std::string& path, const float* samples, std::size_t frames, int channels, int sampleRate) {
    if (channels <= 0 || sampleRate <= 0) return false;
    const std::size_t count = frames * static_cast<std::size_t>(channels);
    // RIFF sizes are 32-bit: the header is 36 bytes before the data.
    if (count * 2 > std::numeric_limits<std::uint32_t>::max() - 36) return false;
    const auto dataBytes = static_cast<std::uint32_t>(count * 2);
    const auto blockAlign = static_cast<std::uint32_t>(channels * 2);
    std::string bytes = "RIFF";
    bytes.reserve(44 + dataBytes);
    // This size leaves out the "RIFF" tag and the size field itself: 44 - 8 = 36 bytes of header,
    // plus the data.
    putLittleEndian(bytes, 36 + dataBytes, 4);
    bytes += "WAVEfmt ";
    putLittleEndian(bytes, 16, 4);
    putLittleEndian(bytes, 1, 2); // PCM
    putLittleEndian(bytes, static_cast<std::uint32_t>(channels), 2);
    putLittleEndian(bytes, static_cast<std::uint32_t>(sampleRate), 4);
    // Bytes per second: 44100 Hz in stereo gives 44100 * 4 = 176400.
    putLittleEndian(bytes, static_cast<std::uint32_t>(sampleRate) * blockAlign, 4);
    putLittleEndian(bytes, blockAlign, 2);
    putLittleEndian(bytes, 16, 2);
    bytes += "data";
    putLittleEndian(bytes, dataBytes, 4);
    for (std::size_t i = 0; i < count; ++i) {
        putLittleEndian(bytes, static_cast<std::uint16_t>(toSample16(samples[i])), 2);
    }
    {
        // The inner block closes the stream before std::remove runs, since Windows does not delete
        // a file that is still open this way.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        if (out && out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) && out.flush()) return true;
    }
    std::remove(path.c_str());
    return false;
}

} // namespace engine
