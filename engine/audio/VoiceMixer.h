#pragma once

#include "engine/audio/PcmBuffer.h"
#include "engine/audio/VoiceLevels.h"
#include "engine/audio/VoiceTable.h"

#include <cstddef>
#include <vector>

namespace engine {

// The effects' voices and their sum: each voice adds its clip, scaled in the
// mixer's volume and pan steps, into a float buffer, so that a chord louder
// than full scale reaches the limiter whole instead of clipped per addition.
// A new voice takes the first free one, or stops the oldest when all sound.
// Not thread-safe: a live owner guards it against its audio thread.
class VoiceMixer {
public:
    VoiceMixer(int voices, int outputChannels);

    int size() const;
    int getChannels() const;
    // A clip of the output's channel count, or of one channel (heard on every
    // side), can be played.
    bool canPlay(const PcmBuffer& pcm) const;
    // The clip must outlive the voice. Returns the voice's id, never 0; 0
    // when the clip cannot be played or is empty.
    unsigned play(const PcmBuffer& pcm, bool loop, VoiceLevels levels);
    void stop(unsigned id);
    void stopAll();
    // False once the voice's clip ended, it was stopped, or a newer voice took it.
    bool isPlaying(unsigned id) const;
    bool isAnyPlaying() const;
    // Adds the next `frames` frames of every sounding voice to `out`
    // (interleaved, getChannels() a frame).
    void mixInto(float* out, std::size_t frames);

private:
    struct Voice {
        const PcmBuffer* pcm = nullptr; // null: the voice is free
        std::size_t frame = 0;          // the next frame of pcm to mix
        bool loop = false;
        VoiceLevels levels;
    };

    void mixVoice(Voice& voice, float* out, std::size_t frames) const;

    int channels_;
    VoiceTable table_;
    std::vector<Voice> voices_; // by the table's channel
};

} // namespace engine
