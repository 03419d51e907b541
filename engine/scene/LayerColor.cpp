#include "engine/scene/LayerColor.h"

#include "engine/app/Director.h"

#include <new>

namespace engine {

LayerColor* LayerColor::create(const Color4B& color) {
    Size s = Director::getInstance().getVisibleSize();
    return create(color, s.width, s.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* layer = new (std::nothrow) LayerColor();
    if (layer && layer->initWithColor(color, width, height)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    setContentSize({width, height});
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    return true;
}

void LayerColor::draw(Renderer&, const DrawState&) {}

Node* LayerColor::clone() const {
    auto* copy = create({getColor().r, getColor().g, getColor().b, getOpacity()},
                        getContentSize().width, getContentSize().height);
    if (copy) copySettingsTo(*copy);
    return copy;
}

} // namespace engine
