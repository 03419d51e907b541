/*
 * Fills a table of SDL_image functions, linked directly under Emscripten and looked up in the
 * shared library elsewhere. The first get() does the work and starts the decoders before the table
 * is handed out; later calls return the stored result, even when it is a failure.
 */
#include "engine/renderer/ImageLibrary.h"

#include "engine/base/SharedLibrary.h"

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

std::optional<ImageLibrary> openLibrary() {
    // Static, because the function pointers returned below lead into this library and are used
    // long after this call.
    static const SharedLibrary library("libSDL2_image-2.0.so.0", "image", "pictures are not read");
    int (*init)(int flags) = nullptr;
    ImageLibrary image{};
    const bool found = library.isOpen() && library.find("IMG_Init", init) && library.find("IMG_Load", image.load) &&
                       library.find("IMG_SavePNG", image.savePng);
    if (!found) return std::nullopt;
    startDecoders(init);
    return image;
}

#endif

} // namespace

const ImageLibrary* ImageLibrary::get() {
    // C++ runs this initialiser once, and other threads arriving meanwhile wait for it.
    static const std::optional<ImageLibrary> image = openLibrary();
    return image ? &*image : nullptr;
}

} // namespace engine
