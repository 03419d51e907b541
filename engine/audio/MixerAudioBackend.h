#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/audio/MixOutput.h"
#include "engine/audio/PcmBuffer.h"
#include "engine/audio/VoiceTable.h"
#include "engine/base/BackgroundLoader.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct Mix_Chunk;

namespace engine {

// Effects through SDL2_mixer. It owns SDL's one mixer, so at most one lives
// at a time. With no sound device it falls back to SDL's "dummy" driver (said
// once in the log) and plays into nothing; when even that fails every play
// returns 0. Main thread only; the output tap runs on the audio thread.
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

    // The file decoded (and cached, as a preload would) at the output's rate
    // and channel count; none when missing or undecodable (logged once).
    std::optional<PcmBuffer> decode(const std::string& fullPath);

    // Sees every limited output buffer, on the audio thread (benchmarks).
    // Overwrites the previous tap; an empty one removes it.
    void setOutputTap(MixOutput::Tap tap);

private:
    struct FreeChunk {
        void operator()(Mix_Chunk* chunk) const;
    };
    using ChunkPtr = std::unique_ptr<Mix_Chunk, FreeChunk>;

    bool open();
    bool openWithCurrentDriver();
    bool openMixer();
    void close();
    Mix_Chunk* loadChunk(const std::string& fullPath);
    Mix_Chunk* keepChunk(const std::string& fullPath, ChunkPtr chunk, const std::string& error);
    void applyPanAndGain(int channel, float pan, float gain);
    void installPostMix();
    static void postMixCallback(void* output, unsigned char* stream, int length);

    Options options_;
    bool open_ = false;
    bool audioInitialised_ = false;
    std::string driverName_;
    int sampleRate_ = 0;
    int openedBufferFrames_ = 0;
    int outputChannels_ = 0;
    VoiceTable voices_;
    std::unique_ptr<MixOutput> output_;                // the post-mix stage; null while closed
    std::unordered_map<std::string, ChunkPtr> chunks_; // full path -> chunk; null: failed to decode
    std::unordered_set<std::string> preloads_;         // being decoded by the loader
    // Declared last: its workers stop first, before the chunks and the mixer go.
    BackgroundLoader loader_;
};

} // namespace engine
