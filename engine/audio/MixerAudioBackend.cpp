#include "engine/audio/MixerAudioBackend.h"

#include "engine/app/Director.h"
#include "engine/audio/VoiceLevels.h"
#include "engine/base/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace engine {
namespace {

constexpr const char* kTag = "audio";

std::string sdlError() {
    const char* error = SDL_GetError();
    return error && *error ? error : "unknown error";
}

// Two decoders keep the 60 recordings well inside the loading scene's hold.
constexpr int kPreloadThreads = 2;

} // namespace

void MixerAudioBackend::FreeChunk::operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }

MixerAudioBackend::MixerAudioBackend() : MixerAudioBackend(Options{}) {}

std::vector<int> MixerAudioBackend::bufferSizesToTry(const Options& options) {
    std::vector<int> sizes;
    const int first = std::max(options.bufferFrames, 1);
    for (int frames = first; frames <= std::max(options.largestBufferFrames, first); frames *= 2) {
        sizes.push_back(frames);
    }
    return sizes;
}

// SDL keeps its error text per thread and frees it only when told.
MixerAudioBackend::MixerAudioBackend(const Options& options)
    : options_(options), voices_(0), loader_(kPreloadThreads, [] { SDL_TLSCleanup(); }) {
    open_ = open();
}

MixerAudioBackend::~MixerAudioBackend() { close(); }

bool MixerAudioBackend::open() {
    if (openWithCurrentDriver()) return true;
    // A server or CI has no sound card: SDL picks ALSA and fails to open it.
    logOnce(kTag, "audio.dummy", "no sound device (" + sdlError() + "); using SDL's dummy driver, nothing is heard");
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (openWithCurrentDriver()) return true;
    logOnce(kTag, "audio.off", "no audio output at all (" + sdlError() + "); effects are silent");
    return false;
}

bool MixerAudioBackend::openWithCurrentDriver() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    audioInitialised_ = true;
    if (openMixer()) return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audioInitialised_ = false;
    return false;
}

bool MixerAudioBackend::openMixer() {
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) {
        logOnce(kTag, "audio.mp3", "SDL_mixer has no MP3 decoder (" + sdlError() + ")");
    }
    // Float output so the post-mix limiter sees the true sum of the voices.
    const int allowed =
        SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE;
    openedBufferFrames_ = 0;
    for (int frames : bufferSizesToTry(options_)) {
        if (Mix_OpenAudioDevice(options_.sampleRate, AUDIO_F32SYS, options_.outputChannels, frames, nullptr, allowed) ==
            0) {
            openedBufferFrames_ = frames;
            break;
        }
    }
    if (openedBufferFrames_ == 0) {
        Mix_Quit();
        return false;
    }
    if (openedBufferFrames_ != options_.bufferFrames) {
        logOnce(kTag, "audio.buffer",
                "the device refuses " + std::to_string(options_.bufferFrames) + "-frame buffers; using " +
                    std::to_string(openedBufferFrames_));
    }
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    sampleRate_ = frequency;
    outputChannels_ = channels;
    const char* driver = SDL_GetCurrentAudioDriver();
    driverName_ = driver ? driver : "";
    voices_ = VoiceTable(Mix_AllocateChannels(std::max(options_.voices, 1)));
    output_ = std::make_unique<MixOutput>(sampleRate_, outputChannels_);
    installPostMix();
    return true;
}

void MixerAudioBackend::close() {
    // Decodes in flight finish, and are dropped, while the mixer is still open.
    loader_.stopWorkers();
    preloads_.clear();
    if (Director::hasInstance()) Director::getInstance().removeFramePump(this);
    if (open_) {
        Mix_SetPostMix(nullptr, nullptr);
        Mix_HaltChannel(-1);
        chunks_.clear();
        Mix_CloseAudio();
        Mix_Quit();
        output_.reset();
        open_ = false;
    }
    if (audioInitialised_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        audioInitialised_ = false;
    }
}

unsigned MixerAudioBackend::playEffect(const std::string& fullPath, bool loop, float pitch, float pan, float gain) {
    if (!open_) return 0;
    Mix_Chunk* chunk = loadChunk(fullPath);
    if (!chunk) return 0;
    if (pitch != 1.0f) {
        logOnce(kTag, "audio.pitch", "pitch other than 1 is not supported; played at pitch 1");
    }
    const int channel = voices_.pickChannel([](int c) { return Mix_Playing(c) != 0; });
    if (channel < 0) return 0;
    // Stop the old voice before its channel takes the new pan and gain.
    Mix_HaltChannel(channel);
    applyPanAndGain(channel, pan, gain);
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        logOnce(kTag, "audio.play:" + fullPath, "cannot play '" + fullPath + "': " + sdlError());
        return 0;
    }
    return voices_.start(channel);
}

void MixerAudioBackend::applyPanAndGain(int channel, float pan, float gain) {
    static_assert(VoiceLevels::kMaxVolume == MIX_MAX_VOLUME);
    const VoiceLevels levels = voiceLevels(pan, gain);
    Mix_Volume(channel, levels.volume);
    // Full level on both sides at the centre unregisters the panning effect.
    Mix_SetPanning(channel, levels.left, levels.right);
}

void MixerAudioBackend::preloadEffect(const std::string& fullPath) {
    if (!open_ || chunks_.contains(fullPath) || !preloads_.insert(fullPath).second) return;
    Director::getInstance().setFramePump(this, [this] { loader_.deliverCompleted(); });
    loader_.submit([this, fullPath]() -> BackgroundLoader::Finish {
        struct Decoded {
            ChunkPtr chunk;
            std::string error;
        };
        // Shared, so a result dropped unfinished still frees its chunk.
        auto decoded = std::make_shared<Decoded>();
        decoded->chunk.reset(Mix_LoadWAV(fullPath.c_str()));
        if (!decoded->chunk) decoded->error = sdlError();
        return [this, fullPath, decoded] {
            preloads_.erase(fullPath);
            // A play may have decoded it first.
            if (!chunks_.contains(fullPath)) keepChunk(fullPath, std::move(decoded->chunk), decoded->error);
        };
    });
}

void MixerAudioBackend::waitForPreloads() { loader_.waitForIdle(); }

void MixerAudioBackend::stopEffect(unsigned id) {
    const int channel = voices_.channelOf(id);
    if (open_ && channel >= 0) Mix_HaltChannel(channel);
}

void MixerAudioBackend::stopAllEffects() {
    if (open_) Mix_HaltChannel(-1);
}

Mix_Chunk* MixerAudioBackend::loadChunk(const std::string& fullPath) {
    const auto cached = chunks_.find(fullPath);
    if (cached != chunks_.end()) return cached->second.get();
    ChunkPtr chunk(Mix_LoadWAV(fullPath.c_str()));
    const std::string error = chunk ? "" : sdlError();
    return keepChunk(fullPath, std::move(chunk), error);
}

Mix_Chunk* MixerAudioBackend::keepChunk(const std::string& fullPath, ChunkPtr chunk, const std::string& error) {
    if (!chunk) {
        logOnce(kTag, "audio.decode:" + fullPath, "cannot decode '" + fullPath + "' (" + error + "); not played");
    }
    // A failure is kept too, so a broken file is not decoded again on every play.
    return chunks_.emplace(fullPath, std::move(chunk)).first->second.get();
}

std::optional<PcmBuffer> MixerAudioBackend::decode(const std::string& fullPath) {
    if (!open_) return std::nullopt;
    const Mix_Chunk* chunk = loadChunk(fullPath);
    if (!chunk) return std::nullopt;
    PcmBuffer pcm;
    pcm.sampleRate = sampleRate_;
    pcm.channels = outputChannels_;
    pcm.samples.resize(chunk->alen / sizeof(float));
    std::memcpy(pcm.samples.data(), chunk->abuf, pcm.samples.size() * sizeof(float));
    return pcm;
}

void MixerAudioBackend::postMixCallback(void* output, unsigned char* stream, int length) {
    static_cast<MixOutput*>(output)->process(reinterpret_cast<float*>(stream),
                                             static_cast<std::size_t>(length) / sizeof(float));
}

void MixerAudioBackend::installPostMix() { Mix_SetPostMix(&postMixCallback, output_.get()); }

void MixerAudioBackend::setOutputTap(MixOutput::Tap tap) {
    if (!output_) return;
    // Mix_SetPostMix takes the audio lock: once it returns the callback is not
    // running, so the tap can be swapped without a race.
    Mix_SetPostMix(nullptr, nullptr);
    output_->setTap(std::move(tap));
    installPostMix();
}

bool MixerAudioBackend::isOpen() const { return open_; }
const std::string& MixerAudioBackend::getDriverName() const { return driverName_; }
int MixerAudioBackend::getSampleRate() const { return sampleRate_; }
int MixerAudioBackend::getOutputChannels() const { return outputChannels_; }
int MixerAudioBackend::getVoiceCount() const { return voices_.size(); }

int MixerAudioBackend::getBufferFrames() const {
    const int mixed = output_ ? output_->getLastBufferFrames() : 0;
    return mixed > 0 ? mixed : openedBufferFrames_ > 0 ? openedBufferFrames_ : options_.bufferFrames;
}

bool MixerAudioBackend::isPlaying(unsigned id) const {
    const int channel = voices_.channelOf(id);
    return open_ && channel >= 0 && Mix_Playing(channel) != 0;
}

} // namespace engine
