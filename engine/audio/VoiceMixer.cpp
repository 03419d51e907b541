/*
 * Sums the playing clips into the caller's float buffer. play() asks the table for a channel,
 * fills the voice at that index and has the table issue an id, which stop() and isPlaying() turn
 * back into the index. A voice is busy exactly while its clip pointer is set; mixing clears it
 * when a clip that does not loop runs out.
 */
#include "engine/audio/VoiceMixer.h"

#include <algorithm>

namespace engine {

VoiceMixer::VoiceMixer(int voices, int outputChannels)
    : channels_(std::max(outputChannels, 1)),
      table_(std::max(voices, 1)),
      voices_(static_cast<std::size_t>(table_.size())) {}

int VoiceMixer::size() const { return table_.size(); }

int VoiceMixer::getChannels() const { return channels_; }

bool VoiceMixer::canPlay(const PcmBuffer& pcm) const { return pcm.channels == 1 || pcm.channels == channels_; }

unsigned VoiceMixer::play(const PcmBuffer& pcm, bool loop, VoiceLevels levels) {
    // mixVoice() relies on empty clips being refused: a looping one would wrap to frame 0 and read
    // a sample that does not exist.
    if (!canPlay(pcm) || pcm.frames() == 0) return 0;
    const int channel =
        table_.pickChannel([this](int c) { return voices_[static_cast<std::size_t>(c)].pcm != nullptr; });
    if (channel < 0) return 0;
    // When all voices are busy this overwrites the oldest one, cutting its clip off; start() then
    // replaces its id.
    voices_[static_cast<std::size_t>(channel)] = {&pcm, 0, loop, levels};
    return table_.start(channel);
}

void VoiceMixer::stop(unsigned id) {
    const int channel = table_.channelOf(id);
    if (channel >= 0) voices_[static_cast<std::size_t>(channel)] = {};
}

void VoiceMixer::stopAll() { std::fill(voices_.begin(), voices_.end(), Voice{}); }

bool VoiceMixer::isPlaying(unsigned id) const {
    const int channel = table_.channelOf(id);
    // The table keeps the id of an ended or stopped voice until its channel is reused, so the clip
    // pointer has to decide.
    return channel >= 0 && voices_[static_cast<std::size_t>(channel)].pcm != nullptr;
}

bool VoiceMixer::isAnyPlaying() const {
    return std::any_of(voices_.begin(), voices_.end(), [](const Voice& v) { return v.pcm != nullptr; });
}

void VoiceMixer::mixInto(float* out, std::size_t frames) {
    for (Voice& voice : voices_) {
        if (voice.pcm) mixVoice(voice, out, frames);
    }
}

void VoiceMixer::mixVoice(Voice& voice, float* out, std::size_t frames) const {
    const auto channels = static_cast<std::size_t>(channels_);
    // The device mixer's steps: the panning stage scales each side by
    // level / 255, then the channel's volume by volume / 128.
    const float volume = static_cast<float>(voice.levels.volume) / VoiceLevels::kMaxVolume;
    const float left = static_cast<float>(voice.levels.left) / 255.0f;
    const float right = static_cast<float>(voice.levels.right) / 255.0f;
    const PcmBuffer& pcm = *voice.pcm;
    const std::size_t length = pcm.frames();
    for (std::size_t f = 0; f < frames; ++f) {
        if (voice.frame >= length) {
            if (!voice.loop) {
                voice = {};
                return;
            }
            voice.frame = 0;
        }
        for (std::size_t c = 0; c < channels; ++c) {
            // Pan acts on two-channel output only; with other channel counts each side gets the
            // volume alone.
            const float side = channels == 2 ? (c == 0 ? left : right) : 1.0f;
            out[f * channels + c] += pcm.sample(voice.frame, static_cast<int>(c)) * side * volume;
        }
        ++voice.frame;
    }
    // Frees a clip that ended exactly with the buffer, such as 256 frames mixed into 256, which
    // would otherwise count as playing until the next mix.
    if (voice.frame >= length && !voice.loop) voice = {};
}

} // namespace engine
