#pragma once

#include "engine/scene/Layer.h"

namespace engine {

// A layer filled with one colour (its colour and opacity).
class LayerColor : public Layer {
public:
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    using Layer::init;
    bool init(const Color4B& color, float width, float height);
    void draw(Renderer& renderer, const DrawState& state) override;
    Node* clone() const override;
};

} // namespace engine
