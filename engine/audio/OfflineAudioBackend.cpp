/*
 * Mixes effects into memory instead of a device, and only when asked. A play decodes its file
 * through the given decoder, or reuses the cached result, and starts a voice; mixUntil then
 * advances time buffer by buffer, passing the voices' sum through the same limiter stage as live
 * output and appending it to mixed_. Sounds started between two mixUntil calls therefore begin on
 * a buffer boundary.
 */
#include "engine/audio/OfflineAudioBackend.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

constexpr const char* kTag = "audio";

} // namespace

OfflineAudioBackend::OfflineAudioBackend(const Options& options, Decoder decoder)
    : options_(options),
      decoder_(std::move(decoder)),
      voices_(options.voices, options.channels),
      output_(options.sampleRate, options.channels),
      buffer_(static_cast<std::size_t>(std::max(options.bufferFrames, 1) * output_.getChannels())) {}

// Failures are cached as empty entries, so a bad file is decoded only once. Clips are not
// resampled: one at 48000 Hz is refused when the output runs at 44100.
const PcmBuffer* OfflineAudioBackend::load(const std::string& fullPath) {
    auto found = decoded_.find(fullPath);
    if (found == decoded_.end()) {
        std::optional<PcmBuffer> pcm = decoder_ ? decoder_(fullPath) : std::nullopt;
        if (!pcm) {
            logOnce(kTag, "offline.decode:" + fullPath, "cannot decode '" + fullPath + "'; not played");
        } else if (pcm->sampleRate != options_.sampleRate || !voices_.canPlay(*pcm)) {
            logOnce(kTag, "offline.format:" + fullPath,
                    "'" + fullPath + "' decodes to " + std::to_string(pcm->sampleRate) + " Hz, " +
                        std::to_string(pcm->channels) + " channels, not the output's; not played");
            pcm.reset();
        }
        found = decoded_.emplace(fullPath, std::move(pcm)).first;
    }
    return found->second ? &*found->second : nullptr;
}

unsigned OfflineAudioBackend::playEffect(const std::string& fullPath, bool loop, float pitch, float pan, float gain) {
    const PcmBuffer* pcm = load(fullPath);
    // A clip that decoded to no frames starts no voice and returns 0, like a failed one.
    if (!pcm || pcm->frames() == 0) return 0;
    if (pitch != 1.0f) {
        logOnce(kTag, "audio.pitch", "pitch other than 1 is not supported; played at pitch 1");
    }
    return voices_.play(*pcm, loop, voiceLevels(pan, gain));
}

void OfflineAudioBackend::preloadEffect(const std::string& fullPath) { load(fullPath); }

void OfflineAudioBackend::stopEffect(unsigned id) { voices_.stop(id); }

void OfflineAudioBackend::stopAllEffects() { voices_.stopAll(); }

// Mixes whole buffers, so it can overshoot: with 128-frame buffers, asking for 200 frames from the
// start leaves 256. The target counts from the first buffer ever mixed, not from this call.
void OfflineAudioBackend::mixUntil(std::size_t frames) {
    while (getMixedFrames() < frames) mixBuffer();
}

void OfflineAudioBackend::mixBuffer() {
    const auto channels = static_cast<std::size_t>(output_.getChannels());
    const std::size_t frames = buffer_.size() / channels;
    // The buffer is reused and still holds the previous output, which would otherwise leak into
    // this mix.
    std::fill(buffer_.begin(), buffer_.end(), 0.0f);
    voices_.mixInto(buffer_.data(), frames);
    output_.process(buffer_.data(), buffer_.size());
    mixed_.insert(mixed_.end(), buffer_.begin(), buffer_.end());
}

std::size_t OfflineAudioBackend::getMixedFrames() const {
    return mixed_.size() / static_cast<std::size_t>(output_.getChannels());
}

bool OfflineAudioBackend::isAnyVoicePlaying() const { return voices_.isAnyPlaying(); }

const std::vector<float>& OfflineAudioBackend::getOutput() const { return mixed_; }
int OfflineAudioBackend::getSampleRate() const { return options_.sampleRate; }
int OfflineAudioBackend::getChannels() const { return output_.getChannels(); }

} // namespace engine
