#pragma once

#include <SDL_mixer.h>

namespace engine {

// SDL_mixer's entry points the mixer backend uses, in one table. On the
// desktop the library is opened when a backend first asks for it rather than
// at process start, so a run that never opens audio (the headless driver)
// does not load it and its codecs' dozen libraries. The browser build links
// it in.
struct MixerLibrary {
    int (*init)(int flags);
    void (*quit)();
    int (*openAudioDevice)(int frequency, Uint16 format, int channels, int chunkSize, const char* device,
                           int allowedChanges);
    int (*querySpec)(int* frequency, Uint16* format, int* channels);
    int (*allocateChannels)(int channels);
    void (*setPostMix)(void (*mix)(void* data, Uint8* stream, int length), void* data);
    void (*closeAudio)();
    Mix_Chunk* (*loadWavRw)(SDL_RWops* source, int freeSource);
    void (*freeChunk)(Mix_Chunk* chunk);

    // The file opened on the desktop.
    static constexpr const char* kLibraryName = "libSDL2_mixer-2.0.so.0";

    // None when the library or one of these functions cannot be found (logged once).
    static const MixerLibrary* get();
};

} // namespace engine
