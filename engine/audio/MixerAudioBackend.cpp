#include "engine/audio/MixerAudioBackend.h"

#include "engine/app/Director.h"
#include "engine/audio/MixerLibrary.h"
#include "engine/audio/VoiceLevels.h"
#include "engine/base/Log.h"

#include <SDL.h>

#include <algorithm>
#include <string>

namespace engine {
namespace {

constexpr const char* kTag = "audio";

std::string sdlError() {
    const char* error = SDL_GetError();
    return error && *error ? error : "unknown error";
}

// Only once MixerLibrary::get() has been seen to give the table.
const MixerLibrary& mixer() { return *MixerLibrary::get(); }

// Two decoders keep the 60 recordings well inside the loading scene's hold.
constexpr int kPreloadThreads = 2;

} // namespace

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
    : options_(options), voices_(0, 0), loader_(kPreloadThreads, [] { SDL_TLSCleanup(); }) {
    open_ = open();
}

MixerAudioBackend::~MixerAudioBackend() { close(); }

bool MixerAudioBackend::open() {
    if (!MixerLibrary::get()) return false;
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
    if ((mixer().init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) {
        logOnce(kTag, "audio.mp3", "SDL_mixer has no MP3 decoder (" + sdlError() + ")");
    }
    // Float output: the voices are summed in it and the limiter sees the sum.
    const int allowed =
        SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE;
    openedBufferFrames_ = 0;
    for (int frames : bufferSizesToTry(options_)) {
        if (mixer().openAudioDevice(options_.sampleRate, AUDIO_F32SYS, options_.outputChannels, frames, nullptr, allowed) ==
            0) {
            openedBufferFrames_ = frames;
            break;
        }
    }
    if (openedBufferFrames_ == 0) {
        mixer().quit();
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
    mixer().querySpec(&frequency, &format, &channels);
    sampleRate_ = frequency;
    outputChannels_ = channels;
    const char* driver = SDL_GetCurrentAudioDriver();
    driverName_ = driver ? driver : "";
    // SDL_mixer's own channels stay unused: the voices are mixed in the post-mix hook.
    mixer().allocateChannels(0);
    voices_ = VoiceMixer(options_.voices, outputChannels_);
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
        // Takes the audio lock: no mixing runs once it returns.
        mixer().setPostMix(nullptr, nullptr);
        voices_.stopAll();
        sounds_.clear();
        mixer().closeAudio();
        mixer().quit();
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
    const PcmBuffer* sound = loadSound(fullPath);
    if (!sound) return 0;
    if (pitch != 1.0f) {
        logOnce(kTag, "audio.pitch", "pitch other than 1 is not supported; played at pitch 1");
    }
    const VoiceLevels levels = voiceLevels(pan, gain);
    const std::lock_guard<std::mutex> lock(voicesMutex_);
    return voices_.play(*sound, loop, levels);
}

void MixerAudioBackend::preloadEffect(const std::string& fullPath) {
    if (!open_ || sounds_.contains(fullPath) || !preloads_.insert(fullPath).second) return;
    Director::getInstance().setFramePump(this, [this] { loader_.deliverCompleted(); });
    loader_.submit([this, fullPath]() -> BackgroundLoader::Finish {
        struct Decoded {
            SoundPtr sound;
            std::string error;
        };
        // Shared, so a result dropped unfinished still frees its clip.
        auto decoded = std::make_shared<Decoded>();
        decoded->sound = decodeFile(fullPath, decoded->error);
        return [this, fullPath, decoded] {
            preloads_.erase(fullPath);
            // A play may have decoded it first.
            if (!sounds_.contains(fullPath)) keepSound(fullPath, std::move(decoded->sound), decoded->error);
        };
    });
}

void MixerAudioBackend::waitForPreloads() { loader_.waitForIdle(); }

void MixerAudioBackend::stopEffect(unsigned id) {
    const std::lock_guard<std::mutex> lock(voicesMutex_);
    voices_.stop(id);
}

void MixerAudioBackend::stopAllEffects() {
    const std::lock_guard<std::mutex> lock(voicesMutex_);
    voices_.stopAll();
}

MixerAudioBackend::SoundPtr MixerAudioBackend::decodeFile(const std::string& fullPath, std::string& error) const {
    if (!MixerLibrary::get()) {
        error = "no SDL_mixer";
        return nullptr;
    }
    SDL_RWops* file = SDL_RWFromFile(fullPath.c_str(), "rb");
    if (!file) {
        error = sdlError();
        return nullptr;
    }
    // Closed here: SDL_mixer leaves open a file whose format it does not know.
    Mix_Chunk* chunk = mixer().loadWavRw(file, 0);
    if (!chunk) error = sdlError();
    SDL_RWclose(file);
    if (!chunk) return nullptr;
    // The device was opened as float and may not change its format.
    const std::size_t frames = chunk->alen / sizeof(float) / static_cast<std::size_t>(outputChannels_);
    auto sound = std::make_unique<const PcmBuffer>(
        PcmBuffer::fromFloat(reinterpret_cast<const float*>(chunk->abuf), frames, outputChannels_, sampleRate_));
    mixer().freeChunk(chunk);
    return sound;
}

const PcmBuffer* MixerAudioBackend::loadSound(const std::string& fullPath) {
    const auto cached = sounds_.find(fullPath);
    if (cached != sounds_.end()) return cached->second.get();
    std::string error;
    SoundPtr sound = decodeFile(fullPath, error);
    return keepSound(fullPath, std::move(sound), error);
}

const PcmBuffer* MixerAudioBackend::keepSound(const std::string& fullPath, SoundPtr sound, const std::string& error) {
    if (!sound) {
        logOnce(kTag, "audio.decode:" + fullPath, "cannot decode '" + fullPath + "' (" + error + "); not played");
    }
    // A failure is kept too, so a broken file is not decoded again on every play.
    return sounds_.emplace(fullPath, std::move(sound)).first->second.get();
}

std::optional<PcmBuffer> MixerAudioBackend::decode(const std::string& fullPath) {
    if (!open_) return std::nullopt;
    const PcmBuffer* sound = loadSound(fullPath);
    if (!sound) return std::nullopt;
    return *sound;
}

void MixerAudioBackend::postMixCallback(void* backend, unsigned char* stream, int length) {
    auto& self = *static_cast<MixerAudioBackend*>(backend);
    auto* samples = reinterpret_cast<float*>(stream);
    const std::size_t count = static_cast<std::size_t>(length) / sizeof(float);
    {
        const std::lock_guard<std::mutex> lock(self.voicesMutex_);
        self.voices_.mixInto(samples, count / static_cast<std::size_t>(self.outputChannels_));
    }
    self.output_->process(samples, count);
}

void MixerAudioBackend::installPostMix() { mixer().setPostMix(&postMixCallback, this); }

void MixerAudioBackend::setOutputTap(MixOutput::Tap tap) {
    if (!output_) return;
    // Mix_SetPostMix takes the audio lock: once it returns the callback is not
    // running, so the tap can be swapped without a race.
    mixer().setPostMix(nullptr, nullptr);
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
    const std::lock_guard<std::mutex> lock(voicesMutex_);
    return open_ && voices_.isPlaying(id);
}

} // namespace engine
