#pragma once

#include "engine/renderer/Image.h"

#include <optional>
#include <string>

namespace engine {

// Reads an 8-bit RGBA PNG file (what the art tools write) with libpng
// straight into the pixels that are kept, premultiplied: the same pixels as
// decodeImageFile by way of SDL_image, without its two whole copies of the
// picture. None, with `plain` false, for another kind of PNG (decode that
// the general way); with `plain` true and the reason in `error`, for a file
// that does not read. Builds without libpng (the browser's) read nothing
// (`plain` false). Safe on loader threads.
std::optional<Image> readPlainRgbaPng(const std::string& fullPath, bool& plain, std::string& error);

} // namespace engine
