#pragma once

#include <SDL.h>

namespace engine {

// SDL_image's entry points the picture code uses, in one table. On the desktop
// the library is opened when a picture is first decoded or written rather
// than at process start, so a run that only reads the sheets' sizes (the
// headless driver without screenshots) does not load it and its codecs'
// libraries. The browser build links it in.
struct ImageLibrary {
    SDL_Surface* (*load)(const char* file);
    int (*savePng)(SDL_Surface* surface, const char* file);

    // Opened and its PNG and JPEG decoders started once, from any thread; none
    // when the library or one of these functions cannot be found (logged once).
    static const ImageLibrary* get();
};

} // namespace engine
