/*
 * Registers a keyboard listener tied to the owner node that calls back when the back key is
 * released.
 */
#include "scenes/BackKey.h"

#include "engine/app/Director.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Node.h"

void listenForBackKey(engine::Node* owner, std::function<void()> onRelease) {
    if (!owner) return;
    auto* listener = engine::EventListenerKeyboard::create();
    listener->onKeyReleased = [onRelease = std::move(onRelease)](engine::KeyCode code, engine::Event&) {
        // The test of `onRelease` is needed because calling an empty std::function throws.
        if (code == engine::KeyCode::Back && onRelease) onRelease();
    };
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, owner);
}
