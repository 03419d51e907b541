/*
 * Decides which touches a widget claims, reports them to its callback, and settles whether its
 * size is explicit or natural. The listener exists only while the widget is running and
 * touch-enabled: onEnter or setTouchEnabled registers it, onExit or the destructor drops it. Its
 * handlers forward to the virtual onTouch methods, which update highlighted_ before calling
 * notify.
 */
#include "engine/ui/Widget.h"

#include "engine/app/Director.h"
#include "engine/base/Create.h"

namespace engine::ui {

Widget* Widget::create() { return createInitialized<Widget>(); }

// The listener's handlers hold a plain pointer to this widget, so it must leave the dispatcher
// first.
Widget::~Widget() { unregisterListener(); }

void Widget::setTouchEnabled(bool enabled) {
    touchEnabled_ = enabled;
    if (!enabled) {
        unregisterListener();
    } else if (isRunning()) {
        // A widget that is not running just keeps the flag; onEnter registers the listener later.
        registerListener();
    }
}

void Widget::setSwallowTouches(bool swallow) {
    swallowTouches_ = swallow;
    if (listener_) listener_->setSwallowTouches(swallow);
}

void Widget::setEnabled(bool enabled) {
    enabled_ = enabled;
    setBright(enabled);
}

bool Widget::hitTest(const Vec2& worldPoint) const {
    const Vec2 local = convertToNodeSpace(worldPoint);
    return Rect{{0.0f, 0.0f}, getContentSize()}.containsPoint(local);
}

bool Widget::isClippedOut(const Vec2& worldPoint) const {
    // Each clipping ancestor must contain the point, not just the nearest one.
    for (const Node* p = getParent(); p; p = p->getParent()) {
        const auto* clipper = dynamic_cast<const Widget*>(p);
        if (clipper && clipper->clipsChildren() && !clipper->hitTest(worldPoint)) return true;
    }
    return false;
}

void Widget::setContentSize(const Size& size) {
    customSize_ = true;
    Node::setContentSize(size);
    onSizeChanged();
}

void Widget::adaptSize(const Size& natural) {
    if (customSize_) {
        // The box stays, but its content may have a new size, so the renderers are still placed
        // again.
        onSizeChanged();
        return;
    }
    // Widget's own setContentSize would set customSize_ and block every later natural size.
    Node::setContentSize(natural);
    onSizeChanged();
}

void Widget::onEnter() {
    Node::onEnter();
    if (touchEnabled_) registerListener();
}

void Widget::onExit() {
    unregisterListener();
    highlighted_ = false;
    Node::onExit();
}

void Widget::draw(Renderer& renderer, const DrawState& state) { drawRenderers(renderer, state); }

Node* Widget::clone() const {
    Widget* copy = create();
    if (copy) copyWidgetSettingsTo(*copy);
    return copy;
}

void Widget::addClonedChild(const Widget&, const Node& originalChild, Node* copy) {
    addChild(copy, originalChild.getLocalZOrder());
}

void Widget::copyWidgetSettingsTo(Widget& target) const {
    copySettingsTo(target);
    // Fields are written directly, so no setter runs and no listener is registered here; onEnter
    // does that for the copy.
    target.touchCallback_ = touchCallback_;
    target.touchEnabled_ = touchEnabled_;
    target.swallowTouches_ = swallowTouches_;
    target.enabled_ = enabled_;
    target.bright_ = bright_;
    target.customSize_ = customSize_;
}

bool Widget::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    return true;
}

bool Widget::touchReaches(const Vec2& worldPoint) const { return hitTest(worldPoint) && !isClippedOut(worldPoint); }

bool Widget::onTouchBegan(const Touch& touch) {
    if (!enabled_ || !touchEnabled_ || !isVisibleInTree()) return false;
    if (!touchReaches(touch.getLocation())) return false;
    highlighted_ = true;
    notify(TouchEventType::Began);
    return true;
}

void Widget::onTouchMoved(const Touch& touch) {
    highlighted_ = touchReaches(touch.getLocation());
    notify(TouchEventType::Moved);
}

void Widget::onTouchEnded(const Touch&) {
    // The last Began or Moved decides the outcome. The flag is cleared before notify, so the
    // callback already sees the widget unhighlighted.
    const bool over = highlighted_;
    highlighted_ = false;
    notify(over ? TouchEventType::Ended : TouchEventType::Cancelled);
}

void Widget::onTouchCancelled(const Touch&) {
    highlighted_ = false;
    notify(TouchEventType::Cancelled);
}

void Widget::notify(TouchEventType type) {
    if (!touchCallback_) return;
    // The callback may remove this widget (a button that closes its dialog).
    RefPtr<Widget> keep(this);
    // A callback may call addTouchEventListener, which would destroy the function while it runs;
    // the copy survives that.
    TouchCallback callback = touchCallback_;
    callback(this, type);
}

void Widget::registerListener() {
    // Keeps a repeated call from adding a second listener; one the dispatcher no longer holds is
    // replaced.
    if (listener_ && listener_->isRegistered()) return;
    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(swallowTouches_);
    listener_->onTouchBegan = [this](const Touch& t, Event&) {
        // The hold inside notify ends with notify, but an overriding handler may still use the
        // widget after it.
        RefPtr<Widget> keep(this);
        return onTouchBegan(t);
    };
    listener_->onTouchMoved = [this](const Touch& t, Event&) {
        RefPtr<Widget> keep(this);
        onTouchMoved(t);
    };
    listener_->onTouchEnded = [this](const Touch& t, Event&) {
        RefPtr<Widget> keep(this);
        onTouchEnded(t);
    };
    listener_->onTouchCancelled = [this](const Touch& t, Event&) {
        RefPtr<Widget> keep(this);
        onTouchCancelled(t);
    };
    Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener_.get(), this);
}

void Widget::unregisterListener() {
    if (!listener_) return;
    // A widget can be destroyed when there is no Director, and then there is no dispatcher to ask.
    if (listener_->isRegistered() && Director::hasInstance()) {
        Director::getInstance().getEventDispatcher().removeEventListener(listener_.get());
    }
    listener_.reset();
    highlighted_ = false;
}

} // namespace engine::ui
