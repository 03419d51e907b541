#pragma once

#include <cstddef>
#include <string>

namespace engine {

// Writes interleaved float samples as a 16-bit PCM WAV file, converted as the
// audio device converts them (clamped to [-1, 1], scaled by 32767). False,
// with nothing left behind, when the file cannot be written.
bool writeWavFile(const std::string& path, const float* samples, std::size_t frames, int channels, int sampleRate);

} // namespace engine
