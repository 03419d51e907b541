/*
 * Copies RGBA pixels into a 24-bit surface without their alpha byte and saves that through the
 * ImageLibrary table. The arguments and the library are checked before the surface is made, so the
 * early returns have nothing to free.
 */
#include "engine/renderer/PngFile.h"

#include "engine/base/Log.h"
#include "engine/renderer/ImageLibrary.h"

#include <SDL.h>

namespace engine {

bool writePngFile(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba) {
    // The sizes are widened before they are multiplied, so the product does not overflow an int.
    // The exact match keeps the indexing below within `rgba`.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u) {
        log("screenshot", "no picture to write to \"" + path + "\"");
        return false;
    }
    const ImageLibrary* library = ImageLibrary::get();
    if (!library) {
        log("screenshot", "no picture encoder to write \"" + path + "\"");
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_RGB24);
    if (!surface) {
        log("screenshot", std::string("cannot make a surface: ") + SDL_GetError());
        return false;
    }
    SDL_LockSurface(surface);
    auto* rows = static_cast<std::uint8_t*>(surface->pixels);
    for (int y = 0; y < height; ++y) {
        // Steps by pitch, as SDL may pad rows: 5 pixels take 15 bytes but can occupy 16.
        std::uint8_t* row = rows + static_cast<std::ptrdiff_t>(y) * surface->pitch;
        const std::uint8_t* source = &rgba[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 4u];
        for (int x = 0; x < width; ++x) {
            row[x * 3 + 0] = source[x * 4 + 0];
            row[x * 3 + 1] = source[x * 4 + 1];
            row[x * 3 + 2] = source[x * 4 + 2];
        }
    }
    SDL_UnlockSurface(surface);
    bool ok = library->savePng(surface, path.c_str()) == 0;
    // The error text is read before the surface is freed, so no later SDL call can replace it.
    if (!ok) log("screenshot", "cannot write \"" + path + "\": " + SDL_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

} // namespace engine
