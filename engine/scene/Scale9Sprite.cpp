#include "engine/scene/Scale9Sprite.h"

#include "engine/base/Create.h"

#include "engine/renderer/QuadBuilder.h"
#include "engine/renderer/Renderer.h"

#include <algorithm>

namespace engine {

Scale9Sprite* Scale9Sprite::create() { return createInitialized<Scale9Sprite>(); }

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(std::string_view frameName, const Rect& capInsets) {
    Scale9Sprite* sprite = create();
    if (!sprite) return nullptr;
    sprite->Sprite::setSpriteFrame(frameName);
    sprite->setCapInsets(capInsets);
    return sprite;
}

void Scale9Sprite::setSpriteFrame(std::string_view frameName) {
    Size keep = getContentSize();
    Sprite::setSpriteFrame(frameName);
    if (keep.width > 0 || keep.height > 0) setContentSize(keep);
}

void Scale9Sprite::setSpriteFrame(SpriteFrame* frame) {
    Size keep = getContentSize();
    Sprite::setSpriteFrame(frame);
    if (keep.width > 0 || keep.height > 0) setContentSize(keep);
}

namespace {

// One axis of the nine slices: where the three bands start and end in the
// frame (y down) and in the node (y up).
struct Bands {
    float source[4];
    float target[4];
};

// `first` and `centre` are the inset's origin and size along the axis.
Bands cutAxis(float frameLength, float first, float centre, float contentLength, bool flipForYUp) {
    first = std::clamp(first, 0.0f, frameLength);
    centre = std::clamp(centre, 0.0f, frameLength - first);
    float last = frameLength - first - centre;
    float nearCap = flipForYUp ? last : first;
    float farCap = flipForYUp ? first : last;
    // Caps larger than the content shrink together instead of overlapping.
    float caps = nearCap + farCap;
    float shrink = caps > contentLength && caps > 0.0f ? contentLength / caps : 1.0f;
    nearCap *= shrink;
    farCap *= shrink;
    Bands bands{};
    bands.target[0] = 0.0f;
    bands.target[1] = nearCap;
    bands.target[2] = contentLength - farCap;
    bands.target[3] = contentLength;
    if (flipForYUp) {
        // Node band 0 (bottom) is the frame's last band (bottom).
        bands.source[0] = frameLength;
        bands.source[1] = first + centre;
        bands.source[2] = first;
        bands.source[3] = 0.0f;
    } else {
        bands.source[0] = 0.0f;
        bands.source[1] = first;
        bands.source[2] = first + centre;
        bands.source[3] = frameLength;
    }
    return bands;
}

} // namespace

void Scale9Sprite::draw(Renderer& renderer, const DrawState& state) {
    SpriteFrame* frame = getSpriteFrame();
    if (!frame || !frame->getTexture()) return;
    const Size frameSize = frame->getRect().size;
    Rect insets = capInsets_;
    if (insets == Rect{}) {
        // No insets given: the middle third stretches.
        insets = {{frameSize.width / 3.0f, frameSize.height / 3.0f}, {frameSize.width / 3.0f, frameSize.height / 3.0f}};
    }
    const Size& content = getContentSize();
    Bands columns = cutAxis(frameSize.width, insets.origin.x, insets.size.width, content.width, false);
    Bands rows = cutAxis(frameSize.height, insets.origin.y, insets.size.height, content.height, true);
    Color4B color = premultipliedColor(state.color, state.opacity);

    Quad quads[9];
    std::size_t count = 0;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            Rect target{{columns.target[column], rows.target[row]},
                        {columns.target[column + 1] - columns.target[column], rows.target[row + 1] - rows.target[row]}};
            if (target.size.width <= 0.0f || target.size.height <= 0.0f) continue;
            // Frame rows run top down, so the slice's top is the smaller source y.
            Rect source{{columns.source[column], rows.source[row + 1]},
                        {columns.source[column + 1] - columns.source[column], rows.source[row] - rows.source[row + 1]}};
            quads[count++] = makeQuad(state.transform, target, frameTexCoords(*frame, source), color);
        }
    }
    renderer.drawQuads(frame->getTexture(), getShaderProgram(), {quads, count});
}

Node* Scale9Sprite::clone() const {
    Scale9Sprite* copy = create();
    if (copy) {
        copySpriteSettingsTo(*copy);
        copy->capInsets_ = capInsets_;
    }
    return copy;
}

} // namespace engine
