/*
 * Draws a line of text with SDL_ttf into a tightly packed RGBA picture. Both functions share one
 * measurement, so a layout made from measureText fits what rasterizeText returns. The rendered
 * surface is converted, copied into the measured box and premultiplied at the end.
 */
#include "engine/renderer/TextRasterizer.h"

#include "engine/base/Log.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>

namespace engine {

// The sizes count only when this returns true: text without any width still sets the height before
// the result turns false.
bool measureText(TTF_Font* font, const std::string& text, int& width, int& height) {
    width = 0;
    height = 0;
    if (!font || text.empty()) return false;
    if (TTF_SizeUTF8(font, text.c_str(), &width, nullptr) != 0) return false;
    height = TTF_FontHeight(font);
    return width > 0 && height > 0;
}

std::optional<Image> rasterizeText(TTF_Font* font, const std::string& text) {
    int width = 0;
    int height = 0;
    if (!measureText(font, text, width, height)) return std::nullopt;
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!glyphs) {
        logOnce("font", "render:" + text, std::string("cannot draw text: ") + TTF_GetError());
        return std::nullopt;
    }
    // RGBA32 means the bytes lie in memory as R, G, B, A on either byte order, as the picture
    // needs them.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(glyphs);
    if (!rgba) return std::nullopt;
    // The measured box wins, so what is drawn is exactly what was measured;
    // pixels the surface lacks stay transparent.
    Image image;
    image.width = width;
    image.height = height;
    auto rowBytes = static_cast<std::size_t>(width) * 4;
    image.pixels.assign(rowBytes * static_cast<std::size_t>(height), 0);
    // For a measured width of 10, a surface 12 wide gives 40 of its 48 bytes per row, and one 8
    // wide gives 32 and leaves the last 8 bytes zero.
    auto copyBytes = static_cast<std::size_t>(std::min(width, rgba->w)) * 4;
    SDL_LockSurface(rgba);
    const auto* source = static_cast<const std::uint8_t*>(rgba->pixels);
    // Rows are copied one at a time because the surface's pitch may include padding, while the
    // picture's rows have none.
    for (int row = 0; row < std::min(height, rgba->h); ++row) {
        std::memcpy(&image.pixels[static_cast<std::size_t>(row) * rowBytes],
                    source + static_cast<std::ptrdiff_t>(row) * rgba->pitch, copyBytes);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    premultiplyAlpha(image.pixels);
    return image;
}

} // namespace engine
