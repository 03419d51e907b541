#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Writes RGBA pixels (top row first) as an opaque PNG with SDL_image; alpha
// is dropped, since a screenshot shows what the screen shows. False (logged)
// when the file cannot be written.
bool writePngFile(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);

} // namespace engine
