#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/audio/MixOutput.h"
#include "engine/audio/PcmBuffer.h"
#include "engine/audio/VoiceMixer.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// Mixes effects into memory the way the device's mixer does: one channel per
// voice with its volume and pan steps, the oldest voice stopped for a new one
// when all are busy, whole buffers, and the same post-mix stage (the
// limiter). Time is the owner's: mixUntil() mixes up to a frame, and a play
// joins at the start of the next buffer, as it does on a device between two
// callbacks. For rendering a run to a file far faster than real time. Main
// thread only.
class OfflineAudioBackend final : public AudioBackend {
public:
    struct Options {
        int sampleRate = 44100;
        int channels = 2;
        int bufferFrames = 256;
        int voices = 64;
    };
    // The samples of a file at the output's rate, in its channel count or one
    // channel; none when it cannot be decoded.
    using Decoder = std::function<std::optional<PcmBuffer>(const std::string& fullPath)>;

    OfflineAudioBackend(const Options& options, Decoder decoder);

    // Pitch other than 1 plays at the natural pitch (logged once), as on the
    // device. A file that does not decode, or decodes to another rate or to
    // a channel count neither one nor the output's, logs once and returns 0.
    unsigned playEffect(const std::string& fullPath, bool loop, float pitch, float pan, float gain) override;
    void preloadEffect(const std::string& fullPath) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;

    // Mixes whole buffers until at least `frames` frames are out (nothing
    // when that many already are).
    void mixUntil(std::size_t frames);
    std::size_t getMixedFrames() const;
    // True while any voice still sounds (a looping one always does).
    bool isAnyVoicePlaying() const;
    // Everything mixed so far, interleaved, after the post-mix stage.
    const std::vector<float>& getOutput() const;
    int getSampleRate() const;
    int getChannels() const;

private:
    const PcmBuffer* load(const std::string& fullPath);
    void mixBuffer();

    Options options_;
    Decoder decoder_;
    VoiceMixer voices_;
    MixOutput output_;
    std::vector<float> mixed_;
    std::vector<float> buffer_;
    std::unordered_map<std::string, std::optional<PcmBuffer>> decoded_; // a failure is kept too
};

} // namespace engine
