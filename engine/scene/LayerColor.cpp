/*
 * Draws one untextured quad over the content box, tinted by the node's colour and opacity. Both
 * create functions end in init, which splits the given colour into those two, so later changes to
 * either show at the next draw.
 */
#include "engine/scene/LayerColor.h"

#include "engine/app/Director.h"
#include "engine/renderer/QuadBuilder.h"
#include "engine/renderer/Renderer.h"

#include "engine/base/Create.h"

namespace engine {

LayerColor* LayerColor::create(const Color4B& color) {
    Size s = Director::getInstance().getVisibleSize();
    return create(color, s.width, s.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    return createInitialized<LayerColor>(color, width, height);
}

bool LayerColor::init(const Color4B& color, float width, float height) {
    setContentSize({width, height});
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    return true;
}

void LayerColor::draw(Renderer& renderer, const DrawState& state) {
    // Fully transparent, the quad would add nothing.
    if (state.opacity == 0) return;
    Quad quad = makeQuad(state.transform, Rect{{0.0f, 0.0f}, getContentSize()}, wholeTexture(),
                         premultipliedColor(state.color, state.opacity));
    renderer.drawQuads(nullptr, nullptr, {&quad, 1});
}

Node* LayerColor::clone() const {
    // Built from the node's own colour, not the displayed one, so the parents' tints are not baked
    // in.
    auto* copy = create({getColor().r, getColor().g, getColor().b, getOpacity()}, getContentSize().width,
                        getContentSize().height);
    if (copy) copySettingsTo(*copy);
    return copy;
}

} // namespace engine
