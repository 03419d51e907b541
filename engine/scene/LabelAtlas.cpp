/*
 * Draws fixed-width text by mapping each character code to a cell of one picture. init finds the
 * picture and keeps it as a frame, setString only stores the text and sizes the node, and draw
 * builds one quad per mapped character and submits them together with that one texture.
 */
#include "engine/scene/LabelAtlas.h"

#include "engine/base/Create.h"
#include "engine/renderer/QuadBuilder.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/SpriteFrameCache.h"

namespace engine {

LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& charMap, int itemWidth, int itemHeight,
                               char startChar) {
    return createInitialized<LabelAtlas>(text, charMap, itemWidth, itemHeight, startChar);
}

bool LabelAtlas::init(const std::string& text, const std::string& charMap, int itemWidth, int itemHeight,
                      char startChar) {
    charMap_ = charMap;
    itemWidth_ = itemWidth;
    itemHeight_ = itemHeight;
    startChar_ = startChar;
    // Scores and counters grow a digit now and then; drawing them then must
    // not need new room.
    quads_.reserve(kUsualLength);
    findCharMap();
    text_.clear();
    // The cell sizes must be set by now: setString multiplies the width by the text's length.
    setString(text);
    return true;
}

void LabelAtlas::setString(const std::string& text) {
    text_ = text;
    setContentSize(
        {static_cast<float>(itemWidth_) * static_cast<float>(text_.size()), static_cast<float>(itemHeight_)});
}

void LabelAtlas::findCharMap() {
    map_.reset();
    if (SpriteFrameCache::getInstance().hasSpriteFrame(charMap_)) {
        map_ = SpriteFrameCache::getInstance().getSpriteFrameByName(charMap_);
        return;
    }
    // addImage logs a picture it cannot load.
    if (Texture2D* texture = TextureCache::getInstance().addImage(charMap_)) {
        // A plain picture becomes one frame covering it all, so draw handles both sources alike.
        Size size = texture->getContentSize();
        map_ = SpriteFrame::create(texture, Rect{{0.0f, 0.0f}, size}, false, {0.0f, 0.0f}, size);
    }
}

void LabelAtlas::draw(Renderer& renderer, const DrawState& state) {
    // Guards the divisions below against a zero cell size as well as a missing map.
    if (!map_ || !map_->getTexture() || itemWidth_ <= 0 || itemHeight_ <= 0) return;
    const Size& mapSize = map_->getRect().size;
    auto cellsPerRow = static_cast<int>(mapSize.width) / itemWidth_;
    auto rows = static_cast<int>(mapSize.height) / itemHeight_;
    if (cellsPerRow <= 0 || rows <= 0) return;
    auto width = static_cast<float>(itemWidth_);
    auto height = static_cast<float>(itemHeight_);
    Color4B color = premultipliedColor(state.color, state.opacity);
    quads_.clear();
    for (std::size_t i = 0; i < text_.size(); ++i) {
        // Unsigned, so codes above 127 do not turn negative. With start '0', '7' is 55 - 48 = 7.
        int index = static_cast<unsigned char>(text_[i]) - static_cast<unsigned char>(startChar_);
        if (index < 0 || index >= cellsPerRow * rows) continue;
        // Row by row: with 5 cells a row, index 7 is column 2 of row 1, counting from 0.
        Rect cell{{static_cast<float>(index % cellsPerRow) * width, static_cast<float>(index / cellsPerRow) * height},
                  {width, height}};
        // Placed by i, not by the quads made so far, so a skipped character leaves a gap.
        Rect target{{static_cast<float>(i) * width, 0.0f}, {width, height}};
        quads_.push_back(makeQuad(state.transform, target, frameTexCoords(*map_, cell), color));
    }
    renderer.drawQuads(map_->getTexture(), nullptr, quads_);
}

Node* LabelAtlas::clone() const {
    LabelAtlas* copy = create(text_, charMap_, itemWidth_, itemHeight_, startChar_);
    if (copy) copySettingsTo(*copy);
    return copy;
}

} // namespace engine
