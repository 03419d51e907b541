#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/audio/MixOutput.h"
#include "engine/audio/PcmBuffer.h"
#include "engine/audio/VoiceMixer.h"
#include "engine/base/BackgroundLoader.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

// Effects through SDL2_mixer's device and decoders. It owns SDL's one mixer,
// so at most one lives at a time. The sounds are kept as 16-bit clips and
// summed by our own voices in float inside the mixer's post-mix hook, then
// limited: SDL_mixer's own channels would keep float clips (twice the
// memory) or, opened at 16 bits, clip each addition before the limiter.
// With no sound device it falls back to SDL's "dummy" driver (said once in
// the log) and plays into nothing; when even that fails every play returns
// 0. Main thread only; the voices' mixing and the output tap run on the
// audio thread.
class MixerAudioBackend final : public AudioBackend {
public:
    struct Options {
        int sampleRate = 44100;
        // 2.9 ms at 44.1 kHz: a touch's sound waits at most this long in the
        // mixer. A device that refuses it gets the next power of two, logged.
        int bufferFrames = 128; // the device may round it; see getBufferFrames
        int largestBufferFrames = 1024;
        int outputChannels = 2;
        int voices = 64; // when all are busy the oldest voice is stopped
    };

    MixerAudioBackend();
    // The buffer sizes tried in turn when opening: the asked one, then doubled
    // up to the largest (at least the asked one).
    static std::vector<int> bufferSizesToTry(const Options& options);
    explicit MixerAudioBackend(const Options& options);
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    // Pitch other than 1 is not supported: played at the natural pitch, logged
    // once. A missing or undecodable file logs once and returns 0.
    unsigned playEffect(const std::string& fullPath, bool loop, float pitch, float pan, float gain) override;
    // Decodes on loader threads; the sound is kept at the start of a later
    // frame (a frame pump registered with the director). A play that comes
    // first decodes the file itself. A failure is logged once, then.
    void preloadEffect(const std::string& fullPath) override;
    // Blocks until the preloads asked so far are decoded; they are kept at
    // the next frame (tests, benchmarks).
    void waitForPreloads();
    // Preloads asked for whose sounds are not kept yet.
    std::size_t getPendingPreloadCount() const { return preloads_.size(); }
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;

    bool isOpen() const;
    // The SDL audio driver in use ("pulseaudio", "alsa", "dummy", …); "" when closed.
    const std::string& getDriverName() const;
    int getSampleRate() const;
    int getOutputChannels() const;
    // The frames of one output buffer: the requested size until the first
    // buffer is mixed, then the size the device really uses.
    int getBufferFrames() const;
    int getVoiceCount() const;
    // True while the effect sounds; false once it ended, was stopped or lost
    // its voice to a newer one.
    bool isPlaying(unsigned id) const;

    // The file decoded (and cached, as a preload would) at the output's rate,
    // in the output's channel count or one channel when its sides are equal;
    // none when missing or undecodable (logged once).
    std::optional<PcmBuffer> decode(const std::string& fullPath);

    // Sees every limited output buffer, on the audio thread (benchmarks).
    // Overwrites the previous tap; an empty one removes it.
    void setOutputTap(MixOutput::Tap tap);

private:
    using SoundPtr = std::unique_ptr<const PcmBuffer>;

    bool open();
    bool openWithCurrentDriver();
    bool openMixer();
    void close();
    // Any thread: SDL_mixer's decoder, then the 16-bit clip; null with the
    // error when the file does not decode.
    SoundPtr decodeFile(const std::string& fullPath, std::string& error) const;
    const PcmBuffer* loadSound(const std::string& fullPath);
    const PcmBuffer* keepSound(const std::string& fullPath, SoundPtr sound, const std::string& error);
    void installPostMix();
    static void postMixCallback(void* backend, unsigned char* stream, int length);

    Options options_;
    bool open_ = false;
    bool audioInitialised_ = false;
    std::string driverName_;
    int sampleRate_ = 0;
    int openedBufferFrames_ = 0;
    int outputChannels_ = 0;
    mutable std::mutex voicesMutex_; // the main thread's plays against the audio thread's mixing
    VoiceMixer voices_;
    std::unique_ptr<MixOutput> output_;                // the post-mix stage; null while closed
    std::unordered_map<std::string, SoundPtr> sounds_; // full path -> clip; null: failed to decode
    std::unordered_set<std::string> preloads_;         // being decoded by the loader
    // Declared last: its workers stop first, before the clips and the mixer go.
    BackgroundLoader loader_;
};

} // namespace engine
