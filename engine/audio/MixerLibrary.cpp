/*
 * Fills the table of SDL_mixer functions, from linked symbols in the browser build and by name
 * from the shared library elsewhere. The first get() does the loading and later calls reuse its
 * result.
 */
#include "engine/audio/MixerLibrary.h"

#include "engine/base/SharedLibrary.h"

#include <SDL.h>

#include <optional>
#include <string>

namespace engine {
namespace {

#if defined(__EMSCRIPTEN__)

std::optional<MixerLibrary> load() {
    // Filled by position, so the order must match the order of the struct's fields.
    return MixerLibrary{&Mix_Init,         &Mix_Quit,       &Mix_OpenAudioDevice, &Mix_QuerySpec, &Mix_AllocateChannels,
                        &Mix_SetPostMix,   &Mix_CloseAudio, &Mix_LoadWAV_RW,      &Mix_FreeChunk};
}

#else

std::optional<MixerLibrary> load() {
    // Chunks and the post-mix hook live in the library.
    static const SharedLibrary library(MixerLibrary::kLibraryName, "audio", "effects are silent");
    MixerLibrary mixer{};
    // The chain stops at the first name not found, and a partly filled table is then discarded
    // rather than returned.
    const bool found = library.isOpen() && library.find("Mix_Init", mixer.init) &&
                       library.find("Mix_Quit", mixer.quit) &&
                       library.find("Mix_OpenAudioDevice", mixer.openAudioDevice) &&
                       library.find("Mix_QuerySpec", mixer.querySpec) &&
                       library.find("Mix_AllocateChannels", mixer.allocateChannels) &&
                       library.find("Mix_SetPostMix", mixer.setPostMix) &&
                       library.find("Mix_CloseAudio", mixer.closeAudio) &&
                       library.find("Mix_LoadWAV_RW", mixer.loadWavRw) &&
                       library.find("Mix_FreeChunk", mixer.freeChunk);
    if (!found) return std::nullopt;
    return mixer;
}

#endif

} // namespace

const MixerLibrary* MixerLibrary::get() {
    // Initialised once even if threads race to the first call; a failed load is kept too, so it is
    // not retried.
    static const std::optional<MixerLibrary> mixer = load();
    return mixer ? &*mixer : nullptr;
}

} // namespace engine
