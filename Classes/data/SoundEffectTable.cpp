/*
 * Maps an effect to its file name, checking the index first so that a value outside the enum never
 * reads past the table.
 */
#include "data/SoundEffectTable.h"

#include "engine/base/Log.h"

#include <string>

std::string_view soundEffectFile(TsvSoundEffect effect) {
    const int index = static_cast<int>(effect);
    if (index < 0 || index >= static_cast<int>(kSoundEffectCount)) {
        engine::log("sound", "no sound effect " + std::to_string(index));
        return {};
    }
    return kSoundEffectFiles[static_cast<std::size_t>(index)];
}
