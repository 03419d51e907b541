#pragma once

#include "engine/audio/AudioBackend.h"

namespace engine {

// Plays nothing: the output of a process that wants no sound at all.
class NullAudioBackend final : public AudioBackend {
public:
    unsigned playEffect(const std::string& fullPath, bool loop, float pitch, float pan, float gain) override;
    void preloadEffect(const std::string& fullPath) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
};

} // namespace engine
