#pragma once

#include "engine/audio/AudioBackend.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// The one accessor the game plays sounds through. It resolves bare resource
// names and hands full paths to the backend in use. Main thread only.
class AudioEngine {
public:
    static AudioEngine& getInstance();
    // Back to the null backend, no observer (tests).
    static void resetInstance();

    // Overwrites the backend; the previous one is destroyed. A null pointer
    // installs the null backend.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& getBackend();

    // Resolves the bare name through FileUtils::fullPathForFilename; a missing
    // file logs once and plays nothing (returns 0).
    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f);
    void preloadEffect(const std::string& file);
    void stopEffect(unsigned id);
    void stopAllEffects();

    // Sees every request with the bare name, found or not: kind is "sound" or
    // "preload" (the headless trace uses it). Overwrites the previous one; an
    // empty function removes it.
    using Observer = std::function<void(std::string_view kind, const std::string& file)>;
    void setObserver(Observer observer);

private:
    AudioEngine();
    // The full path of `file` ("" when missing), valid until the next call.
    const std::string& resolve(const std::string& file);

    std::unique_ptr<AudioBackend> backend_;
    std::string resolved_; // reused: a sound a beat resolves without allocating
    Observer observer_;
};

} // namespace engine
