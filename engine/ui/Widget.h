#pragma once

#include "engine/base/Create.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Node.h"
#include "engine/ui/TouchEventType.h"

#include <functional>

namespace engine::ui {

// Base of the controls. A touch-enabled widget that is enabled and visible
// claims a touch that begins inside its content rectangle (and inside every
// clipping panel above it) and, by default, swallows it, so nothing behind it
// hears that touch. A disabled or hidden widget lets touches through.
//
// A widget draws its pictures (its renderers) itself, before its children;
// they are not children, so name lookups and layouts see only real content.
class Widget : public Node {
public:
    using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;

    static Widget* create();

    // Overwrites the previous callback. The sender is this widget.
    void addTouchEventListener(TouchCallback callback) { touchCallback_ = std::move(callback); }

    // Off by default; buttons, panels used as shelters and page views turn it on.
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    // On by default.
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return swallowTouches_; }
    // A disabled widget lets touches through and looks disabled (setBright(false)).
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // Only the look: false shows the disabled picture where there is one.
    virtual void setBright(bool bright) { bright_ = bright; }
    bool isBright() const { return bright_; }
    // True while a claimed touch is over the widget.
    bool isHighlighted() const { return highlighted_; }

    // The world point lies in the content rectangle, tested in the widget's own space.
    virtual bool hitTest(const Vec2& worldPoint) const;
    // The point lies outside a clipping panel above the widget, so it cannot touch it.
    bool isClippedOut(const Vec2& worldPoint) const;
    // Whether this widget clips its children (clipping panels do).
    virtual bool clipsChildren() const { return false; }

    // An explicit size sticks: later pictures or texts no longer resize the widget.
    void setContentSize(const Size& size) override;
    bool hasCustomSize() const { return customSize_; }

    void onEnter() override;
    void onExit() override;
    void draw(Renderer& renderer, const DrawState& state) override;
    Node* clone() const override;

    // cloneTree hands each copied child to its copied parent through this, so
    // a container (a page view) can file the copy where the original was.
    virtual void addClonedChild(const Widget& source, const Node& originalChild, Node* copy);

protected:
    template <typename T, typename... Args>
    friend T* engine::createInitialized(Args&&... args);
    Widget() = default;
    ~Widget() override;
    // Settings and the callback; not the touch in progress.
    void copyWidgetSettingsTo(Widget& target) const;
    // Takes the natural size of a picture or text unless a custom size is set.
    void adaptSize(const Size& natural);
    // The content size changed: place the renderers here.
    virtual void onSizeChanged() {}
    // Draws the renderers; `state` is this widget's own state.
    virtual void drawRenderers(Renderer&, const DrawState&) {}

    // Touch handling; subclasses add behaviour and call these.
    virtual bool onTouchBegan(const Touch& touch);
    virtual void onTouchMoved(const Touch& touch);
    virtual void onTouchEnded(const Touch& touch);
    virtual void onTouchCancelled(const Touch& touch);
    void notify(TouchEventType type);

private:
    void registerListener();
    void unregisterListener();
    bool isVisibleInTree() const;
    bool touchReaches(const Vec2& worldPoint) const;

    TouchCallback touchCallback_;
    RefPtr<EventListenerTouchOneByOne> listener_;
    bool touchEnabled_ = false;
    bool swallowTouches_ = true;
    bool enabled_ = true;
    bool bright_ = true;
    bool highlighted_ = false;
    bool customSize_ = false;
};

} // namespace engine::ui
