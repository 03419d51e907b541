/*
 * Turns a bare sound name into a full path and hands it to the installed backend. A play or
 * preload tells the observer first, then goes through resolve, and reaches the backend only when a
 * path was found. Outside setBackend there is a backend installed at all times, a null one if need
 * be, so calls are forwarded without a check.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/audio/NullAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <utility>

namespace engine {

AudioEngine& AudioEngine::getInstance() {
    static AudioEngine instance;
    return instance;
}

void AudioEngine::resetInstance() {
    AudioEngine& engine = getInstance();
    engine.setBackend(nullptr);
    engine.setObserver({});
}

AudioEngine::AudioEngine() : backend_(std::make_unique<NullAudioBackend>()) {}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    // The old backend goes first: a mixer backend owns the one SDL mixer, so
    // a new one could not open it while the old one still held it.
    backend_.reset();
    backend_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
}

AudioBackend& AudioEngine::getBackend() { return *backend_; }

unsigned AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    // Called before resolve: a sound the observer itself plays would overwrite resolved_, which
    // fullPath refers to below.
    if (observer_) observer_("sound", file);
    const std::string& fullPath = resolve(file);
    return fullPath.empty() ? 0 : backend_->playEffect(fullPath, loop, pitch, pan, gain);
}

void AudioEngine::preloadEffect(const std::string& file) {
    if (observer_) observer_("preload", file);
    const std::string& fullPath = resolve(file);
    if (!fullPath.empty()) backend_->preloadEffect(fullPath);
}

void AudioEngine::stopEffect(unsigned id) { backend_->stopEffect(id); }

void AudioEngine::stopAllEffects() { backend_->stopAllEffects(); }

void AudioEngine::setObserver(Observer observer) { observer_ = std::move(observer); }

const std::string& AudioEngine::resolve(const std::string& file) {
    FileUtils::getInstance().fullPathForFilename(file, resolved_);
    // An empty path is the miss signal callers test; the log key holds the name, so different
    // missing files are each reported.
    if (resolved_.empty()) {
        logOnce("audio", "audio.missing:" + file, "sound '" + file + "' not found in the search paths");
    }
    return resolved_;
}

} // namespace engine
