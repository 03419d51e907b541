#include "engine/renderer/Texture2D.h"

namespace engine {

Texture2D* Texture2D::create(const std::string& path, int width, int height) {
    auto* texture = new Texture2D(path, width, height);
    texture->autorelease();
    return texture;
}

Texture2D::~Texture2D() = default;

} // namespace engine
