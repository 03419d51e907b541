/*
 * Accepts every call and does nothing; plays return 0, the id for no sound.
 */
#include "engine/audio/NullAudioBackend.h"

namespace engine {

unsigned NullAudioBackend::playEffect(const std::string&, bool, float, float, float) { return 0; }
void NullAudioBackend::preloadEffect(const std::string&) {}
void NullAudioBackend::stopEffect(unsigned) {}
void NullAudioBackend::stopAllEffects() {}

} // namespace engine
