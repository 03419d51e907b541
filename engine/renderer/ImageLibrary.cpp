#include "engine/renderer/ImageLibrary.h"

#include "engine/base/Log.h"

#include <SDL_image.h>

#include <optional>
#include <string>

namespace engine {
namespace {

void startDecoders(int (*init)(int flags)) {
    // Once, before any decode, so loader threads never race SDL_image's lazy
    // start of a format.
    init(IMG_INIT_PNG | IMG_INIT_JPG);
}

#if defined(__EMSCRIPTEN__)

std::optional<ImageLibrary> openLibrary() {
    startDecoders(&IMG_Init);
    return ImageLibrary{&IMG_Load, &IMG_SavePNG};
}

#else

constexpr const char* kLibrary = "libSDL2_image-2.0.so.0";

template <typename Function>
bool find(void* library, const char* name, Function& out) {
    out = reinterpret_cast<Function>(SDL_LoadFunction(library, name));
    if (!out) logOnce("image", "image-library", std::string(kLibrary) + " has no " + name + "; pictures are not read");
    return out != nullptr;
}

std::optional<ImageLibrary> openLibrary() {
    // Stays open for the process.
    void* library = SDL_LoadObject(kLibrary);
    if (!library) {
        logOnce("image", "image-library",
                std::string("cannot open ") + kLibrary + " (" + SDL_GetError() + "); pictures are not read");
        return std::nullopt;
    }
    int (*init)(int flags) = nullptr;
    ImageLibrary image{};
    const bool found = find(library, "IMG_Init", init) && find(library, "IMG_Load", image.load) &&
                       find(library, "IMG_SavePNG", image.savePng);
    if (!found) return std::nullopt;
    startDecoders(init);
    return image;
}

#endif

} // namespace

const ImageLibrary* ImageLibrary::get() {
    static const std::optional<ImageLibrary> image = openLibrary();
    return image ? &*image : nullptr;
}

} // namespace engine
