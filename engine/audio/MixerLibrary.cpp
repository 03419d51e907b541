#include "engine/audio/MixerLibrary.h"

#include "engine/base/Log.h"

#include <SDL.h>

#include <optional>
#include <string>

namespace engine {
namespace {

#if defined(__EMSCRIPTEN__)

std::optional<MixerLibrary> load() {
    return MixerLibrary{&Mix_Init,         &Mix_Quit,       &Mix_OpenAudioDevice, &Mix_QuerySpec, &Mix_AllocateChannels,
                        &Mix_SetPostMix,   &Mix_CloseAudio, &Mix_LoadWAV_RW,      &Mix_FreeChunk};
}

#else

constexpr const char* kLibrary = MixerLibrary::kLibraryName;

template <typename Function>
bool find(void* library, const char* name, Function& out) {
    out = reinterpret_cast<Function>(SDL_LoadFunction(library, name));
    if (!out) logOnce("audio", "mixer-library", std::string(kLibrary) + " has no " + name + "; effects are silent");
    return out != nullptr;
}

std::optional<MixerLibrary> load() {
    // Stays open for the process: chunks and the post-mix hook live in it.
    void* library = SDL_LoadObject(kLibrary);
    if (!library) {
        logOnce("audio", "mixer-library",
                std::string("cannot open ") + kLibrary + " (" + SDL_GetError() + "); effects are silent");
        return std::nullopt;
    }
    MixerLibrary mixer{};
    const bool found = find(library, "Mix_Init", mixer.init) && find(library, "Mix_Quit", mixer.quit) &&
                       find(library, "Mix_OpenAudioDevice", mixer.openAudioDevice) &&
                       find(library, "Mix_QuerySpec", mixer.querySpec) &&
                       find(library, "Mix_AllocateChannels", mixer.allocateChannels) &&
                       find(library, "Mix_SetPostMix", mixer.setPostMix) &&
                       find(library, "Mix_CloseAudio", mixer.closeAudio) &&
                       find(library, "Mix_LoadWAV_RW", mixer.loadWavRw) &&
                       find(library, "Mix_FreeChunk", mixer.freeChunk);
    if (!found) return std::nullopt;
    return mixer;
}

#endif

} // namespace

const MixerLibrary* MixerLibrary::get() {
    static const std::optional<MixerLibrary> mixer = load();
    return mixer ? &*mixer : nullptr;
}

} // namespace engine
