#pragma once

#include <string>

namespace engine {

// What a sound output does. Paths are full paths, already resolved by
// AudioEngine. Called on the main thread only.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Starts the file as an effect; returns its id, 0 when nothing plays.
    // pitch 1 is the natural pitch; pan -1 is left, 0 centre, +1 right; gain
    // 1 is the file's own level.
    virtual unsigned playEffect(const std::string& fullPath, bool loop, float pitch, float pan, float gain) = 0;
    // Decodes and keeps the file so that its first play starts at once.
    virtual void preloadEffect(const std::string& fullPath) = 0;
    // An id that has finished or was never issued is ignored.
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
};

} // namespace engine
