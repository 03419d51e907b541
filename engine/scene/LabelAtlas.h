#pragma once

#include "engine/base/RefPtr.h"
#include "engine/renderer/Vertex.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteFrame.h"

#include <string>
#include <vector>

namespace engine {

// Text drawn from a character map: a picture of equal cells in a row (and
// further rows if the picture is taller), the first cell being `startChar`
// and each next cell the next character code. Used for the numbers of the
// HUD and the menus. Anchor (0, 0) by default; content size is
// (characters × itemWidth) × itemHeight. A character outside the map leaves
// its cell empty; a missing picture logs once and draws nothing.
class LabelAtlas : public Node {
public:
    // `charMap` is a sprite-frame name if the frame cache knows it, else a
    // picture file found through FileUtils and loaded into the texture cache.
    static LabelAtlas* create(const std::string& text, const std::string& charMap, int itemWidth, int itemHeight,
                              char startChar);

    using Node::init;
    // Replaces the map and the text at once.
    bool init(const std::string& text, const std::string& charMap, int itemWidth, int itemHeight, char startChar);
    // Overwrites the text and resizes the content.
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    const std::string& getCharMap() const { return charMap_; }
    int getItemWidth() const { return itemWidth_; }
    int getItemHeight() const { return itemHeight_; }
    char getStartChar() const { return startChar_; }

    void draw(Renderer& renderer, const DrawState& state) override;
    Node* clone() const override;

protected:
    template <typename T, typename... Args>
    friend T* createInitialized(Args&&... args);
    LabelAtlas() = default;

private:
    static constexpr std::size_t kUsualLength = 12;
    void findCharMap();
    std::string text_;
    std::string charMap_;
    RefPtr<SpriteFrame> map_; // the whole strip as a frame; none if missing
    int itemWidth_ = 0;
    int itemHeight_ = 0;
    char startChar_ = '0';
    std::vector<Quad> quads_; // reused between frames
};

} // namespace engine
