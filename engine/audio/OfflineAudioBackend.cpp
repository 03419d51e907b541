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
      table_(std::max(options.voices, 1)),
      voices_(static_cast<std::size_t>(table_.size())),
      output_(options.sampleRate, options.channels),
      buffer_(static_cast<std::size_t>(std::max(options.bufferFrames, 1) * output_.getChannels())) {}

const PcmBuffer* OfflineAudioBackend::load(const std::string& fullPath) {
    auto found = decoded_.find(fullPath);
    if (found == decoded_.end()) {
        std::optional<PcmBuffer> pcm = decoder_ ? decoder_(fullPath) : std::nullopt;
        if (!pcm) {
            logOnce(kTag, "offline.decode:" + fullPath, "cannot decode '" + fullPath + "'; not played");
        } else if (pcm->sampleRate != options_.sampleRate || pcm->channels != output_.getChannels()) {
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
    if (!pcm || pcm->frames() == 0) return 0;
    if (pitch != 1.0f) {
        logOnce(kTag, "audio.pitch", "pitch other than 1 is not supported; played at pitch 1");
    }
    const int channel =
        table_.pickChannel([this](int c) { return voices_[static_cast<std::size_t>(c)].pcm != nullptr; });
    if (channel < 0) return 0;
    voices_[static_cast<std::size_t>(channel)] = {pcm, 0, loop, voiceLevels(pan, gain)};
    return table_.start(channel);
}

void OfflineAudioBackend::preloadEffect(const std::string& fullPath) { load(fullPath); }

void OfflineAudioBackend::stopEffect(unsigned id) {
    const int channel = table_.channelOf(id);
    if (channel >= 0) voices_[static_cast<std::size_t>(channel)] = {};
}

void OfflineAudioBackend::stopAllEffects() { std::fill(voices_.begin(), voices_.end(), Voice{}); }

void OfflineAudioBackend::mixUntil(std::size_t frames) {
    while (getMixedFrames() < frames) mixBuffer();
}

void OfflineAudioBackend::mixBuffer() {
    const auto channels = static_cast<std::size_t>(output_.getChannels());
    const std::size_t frames = buffer_.size() / channels;
    std::fill(buffer_.begin(), buffer_.end(), 0.0f);
    for (Voice& voice : voices_) {
        if (voice.pcm) mixVoice(voice, buffer_.data(), frames);
    }
    output_.process(buffer_.data(), buffer_.size());
    mixed_.insert(mixed_.end(), buffer_.begin(), buffer_.end());
}

void OfflineAudioBackend::mixVoice(Voice& voice, float* out, std::size_t frames) const {
    const auto channels = static_cast<std::size_t>(output_.getChannels());
    // The mixer's steps: the panning stage scales each side by level / 255,
    // then the channel's volume by volume / 128.
    const float volume = static_cast<float>(voice.levels.volume) / VoiceLevels::kMaxVolume;
    const float left = static_cast<float>(voice.levels.left) / 255.0f;
    const float right = static_cast<float>(voice.levels.right) / 255.0f;
    const std::vector<float>& samples = voice.pcm->samples;
    const std::size_t length = voice.pcm->frames();
    for (std::size_t f = 0; f < frames; ++f) {
        if (voice.frame >= length) {
            if (!voice.loop) {
                voice = {};
                return;
            }
            voice.frame = 0;
        }
        const float* in = &samples[voice.frame * channels];
        for (std::size_t c = 0; c < channels; ++c) {
            const float side = channels == 2 ? (c == 0 ? left : right) : 1.0f;
            out[f * channels + c] += in[c] * side * volume;
        }
        ++voice.frame;
    }
    if (voice.frame >= length && !voice.loop) voice = {};
}

std::size_t OfflineAudioBackend::getMixedFrames() const {
    return mixed_.size() / static_cast<std::size_t>(output_.getChannels());
}

bool OfflineAudioBackend::isAnyVoicePlaying() const {
    return std::any_of(voices_.begin(), voices_.end(), [](const Voice& v) { return v.pcm != nullptr; });
}

const std::vector<float>& OfflineAudioBackend::getOutput() const { return mixed_; }
int OfflineAudioBackend::getSampleRate() const { return options_.sampleRate; }
int OfflineAudioBackend::getChannels() const { return output_.getChannels(); }

} // namespace engine
