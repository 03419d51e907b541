/*
 * Keeps a tree of nodes and drives it through entering, drawing and leaving. A parent holds its
 * children in a list sorted lazily by z and arrival, while a child points back with a bare
 * pointer, cleared on detaching or when the parent dies. Position, size, scale and rotation
 * setters mark the cached transform dirty; it is rebuilt when next asked for. visit multiplies
 * transform, opacity and colour on the way down, whereas the getters climb the parents for them.
 * Actions, timers and listeners live with the director, keyed by node, so cleanup and the
 * destructor remove them there.
 */
#include "engine/scene/Node.h"

#include "engine/scene/ChildSnapshot.h"

#include "engine/base/Create.h"

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scheduler/Scheduler.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace engine {
namespace {

Scheduler& scheduler() { return Director::getInstance().getScheduler(); }
ActionManager& actions() { return Director::getInstance().getActionManager(); }

// Product of two fractions of 255, rounded to nearest by the added 127: 200 and 200 give 157, and
// 255 leaves the other value as it is.
std::uint8_t multiply(std::uint8_t a, std::uint8_t b) {
    return static_cast<std::uint8_t>((static_cast<unsigned>(a) * b + 127u) / 255u);
}

Color3B multiply(const Color3B& a, const Color3B& b) {
    return {multiply(a.r, b.r), multiply(a.g, b.g), multiply(a.b, b.b)};
}

} // namespace

void Node::prefetchWalkedPart(const Node* node) {
    __builtin_prefetch(node);
    // The transform's last byte: the line after the first one.
    __builtin_prefetch(reinterpret_cast<const char*>(&node->transform_ + 1) - 1);
}

Node* Node::create() { return createInitialized<Node>(); }

Node::Node() = default;

Node::~Node() {
    // Children may outlive us through other references; they must not point back.
    for (Node* child : children_) {
        child->parent_ = nullptr;
    }
    // A node may be destroyed when there is no director, and then there are no services to tell.
    if (Director::hasInstance()) {
        actions().removeAllActionsFromTarget(this);
        scheduler().unscheduleAllForTarget(this);
        Director::getInstance().getEventDispatcher().removeEventListenersForTarget(this);
    }
}

bool Node::init() { return true; }

// --- Tree ---

void Node::addChild(Node* child) { addChild(child, child ? child->localZOrder_ : 0); }

void Node::addChild(Node* child, int localZOrder) {
    if (!child) return;
    if (child->parent_) {
        log("node", "addChild: the child already has a parent; ignored");
        return;
    }
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child) return;
    // Set before adding, because under a running parent the child's enter hooks run inside
    // addChild.
    child->setTag(tag);
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (!child) return;
    child->setName(name);
    addChild(child, localZOrder);
}

void Node::insertChild(Node* child, int localZOrder) {
    children_.pushBack(child);
    child->parent_ = this;
    child->localZOrder_ = localZOrder;
    // Ties in z are drawn in this order; a child removed and added again goes last among its
    // equals.
    child->arrivalOrder_ = nextArrival_++;
    childrenSorted_ = false;
    // Linked first, so the hooks find the parent set. Under a parent not yet running, the child
    // enters later, with the parent's own onEnter.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child) return;
    auto index = children_.getIndex(child);
    if (index < 0) return;
    detachChild(child, static_cast<std::size_t>(index), cleanup);
}

void Node::detachChild(Node* child, std::size_t index, bool cleanup) {
    // Keep the child alive through its exit hooks, even if we held its last reference.
    RefPtr<Node> keep(child);
    // The parent is still set during the exit and cleanup hooks, and exit comes before cleanup.
    // Without cleanup, actions, timers and listeners stay with the node for when it is added
    // again.
    if (child->running_) {
        child->onExit();
    }
    if (cleanup) {
        child->cleanup();
    }
    child->parent_ = nullptr;
    children_.erase(index);
}

void Node::removeAllChildren() { removeAllChildrenWithCleanup(true); }

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    while (!children_.empty()) {
        detachChild(children_.back(), children_.size() - 1, cleanup);
    }
}

void Node::removeFromParent() { removeFromParentAndCleanup(true); }

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : children_) {
        if (child->name_ == name) return child;
    }
    return nullptr;
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_) {
        if (child->tag_ == tag) return child;
    }
    return nullptr;
}

Node* Node::findDescendantByName(const std::string& name) const {
    for (Node* child : children_) {
        // Depth first: a match under an earlier child is found before a later direct child of the
        // same name.
        if (child->name_ == name) return child;
        if (Node* found = child->findDescendantByName(name)) return found;
    }
    return nullptr;
}

void Node::setLocalZOrder(int z) {
    if (z == localZOrder_) return;
    localZOrder_ = z;
    // Only the flag: the parent sorts again at its next visit or onEnter, and the arrival number
    // stays.
    if (parent_) parent_->childrenSorted_ = false;
}

void Node::sortAllChildren() {
    if (childrenSorted_) return;
    // Stable, in place and allocation-free: children arrive nearly in order,
    // so an insertion sort is also the quickest here.
    children_.sortInPlace([](const Node* a, const Node* b) {
        // Say z 0 arrival 5, z -1 arrival 7 and z 0 arrival 2: by arrival, the order becomes 7, 2,
        // 5.
        if (a->localZOrder_ != b->localZOrder_) return a->localZOrder_ < b->localZOrder_;
        return a->arrivalOrder_ < b->arrivalOrder_;
    });
    childrenSorted_ = true;
}

// --- Transform ---

void Node::setPosition(const Vec2& position) {
    position_ = position;
    markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchor) {
    anchorPoint_ = anchor;
    markTransformDirty();
}

Vec2 Node::getAnchorPointInPoints() const {
    return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
}

void Node::setContentSize(const Size& size) {
    contentSize_ = size;
    // The anchor is a fraction of the size, so a new size shifts the transform too.
    markTransformDirty();
}

void Node::setScale(float scale) { setScale(scale, scale); }

void Node::setScale(float scaleX, float scaleY) {
    scaleX_ = scaleX;
    scaleY_ = scaleY;
    markTransformDirty();
}

void Node::setScaleX(float scaleX) { setScale(scaleX, scaleY_); }
void Node::setScaleY(float scaleY) { setScale(scaleX_, scaleY); }

void Node::setRotation(float degrees) {
    rotation3D_.z = degrees;
    markTransformDirty();
}

void Node::setRotation3D(const Vec3& degrees) {
    rotation3D_ = degrees;
    markTransformDirty();
}

const Mat4& Node::getNodeToParentTransform() const {
    if (!transformDirty_) return transform_;
    // A point passes these steps from the last to the first: anchor shift, scale, turns, position.
    // With position (100, 50), anchor (0.5, 0.5), size 40 × 20, scale 2 and no turn, the corner
    // (0, 0) goes to (-20, -10), (-40, -20), then (60, 30).
    Mat4 m = glm::translate(Mat4(1.0f), Vec3(position_, 0.0f));
    // Turns about x and y follow the right-hand rule (a card at +y degrees
    // faces to the right); only the on-screen rotation about z is clockwise.
    if (rotation3D_.y != 0.0f) m = glm::rotate(m, glm::radians(rotation3D_.y), Vec3(0, 1, 0));
    if (rotation3D_.x != 0.0f) m = glm::rotate(m, glm::radians(rotation3D_.x), Vec3(1, 0, 0));
    if (rotation3D_.z != 0.0f) m = glm::rotate(m, glm::radians(-rotation3D_.z), Vec3(0, 0, 1));
    m = glm::scale(m, Vec3(scaleX_, scaleY_, 1.0f));
    Vec2 anchor = getAnchorPointInPoints();
    m = glm::translate(m, Vec3(-anchor, 0.0f));
    transform_ = m;
    transformDirty_ = false;
    return transform_;
}

Mat4 Node::getNodeToWorldTransform() const {
    Mat4 m = getNodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) {
        // Each parent goes on the left, so the node's own transform acts on a point first.
        m = p->getNodeToParentTransform() * m;
    }
    return m;
}

Mat4 Node::getWorldToNodeTransform() const { return glm::inverse(getNodeToWorldTransform()); }

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    glm::vec4 p = getWorldToNodeTransform() * glm::vec4(worldPoint, 0.0f, 1.0f);
    return {p.x, p.y};
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    glm::vec4 p = getNodeToWorldTransform() * glm::vec4(nodePoint, 0.0f, 1.0f);
    return {p.x, p.y};
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    // Measured from the anchor point: in a 40 × 20 node anchored at its middle, node-space (20,
    // 10) comes back as (0, 0).
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Rect Node::getBoundingBox() const {
    const Mat4& m = getNodeToParentTransform();
    const Vec2 corners[4] = {
        {0, 0}, {contentSize_.width, 0}, {0, contentSize_.height}, {contentSize_.width, contentSize_.height}};
    // The limits start inside out so that the first corner sets both. All four corners count,
    // since a turn can make any of them the extreme: 40 × 20 turned by 90 degrees gives a box of
    // 20 × 40 in the parent's space.
    Vec2 lo(1e30f), hi(-1e30f);
    for (const Vec2& c : corners) {
        glm::vec4 p = m * glm::vec4(c, 0.0f, 1.0f);
        lo = glm::min(lo, Vec2(p.x, p.y));
        hi = glm::max(hi, Vec2(p.x, p.y));
    }
    return Rect{lo, Size{hi.x - lo.x, hi.y - lo.y}};
}

// --- Appearance ---

std::uint8_t Node::getDisplayedOpacity() const {
    std::uint8_t result = opacity_;
    // Stops at the first parent that does not cascade, leaving out its opacity and everything
    // above, as visit does: 128 under a single cascading parent of 128 gives 64, under a
    // non-cascading one 128.
    for (const Node* p = parent_; p && p->cascadeOpacity_; p = p->parent_) {
        result = multiply(result, p->opacity_);
    }
    return result;
}

Color3B Node::getDisplayedColor() const {
    Color3B result = color_;
    for (const Node* p = parent_; p && p->cascadeColor_; p = p->parent_) {
        result = multiply(result, p->color_);
    }
    return result;
}

// --- Lifecycle ---

void Node::onEnter() {
    // Set before the walk, so that a child added by a hook enters through insertChild, as the
    // snapshot does not have it. The running check below spares a child that a hook removed and
    // added again a second entry.
    running_ = true;
    sortAllChildren();
    // A child's hook may remove siblings: walk a retained copy.
    const ChildSnapshot snapshot(children_);
    for (Node* child : snapshot) {
        if (child->parent_ == this && !child->running_) child->onEnter();
    }
}

void Node::onEnterTransitionDidFinish() {
    const ChildSnapshot snapshot(children_);
    for (Node* child : snapshot) {
        if (child->parent_ == this) child->onEnterTransitionDidFinish();
    }
}

void Node::onExit() {
    // Cleared first, so a child that a hook adds during the exit is not entered.
    running_ = false;
    const ChildSnapshot snapshot(children_);
    for (Node* child : snapshot) {
        if (child->parent_ == this && child->running_) child->onExit();
    }
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    unscheduleUpdate();
    Director::getInstance().getEventDispatcher().removeEventListenersForTarget(this);
    const ChildSnapshot snapshot(children_);
    // Goes through the whole subtree, whether the children are running or not.
    for (Node* child : snapshot) child->cleanup();
}

// --- Actions ---

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    actions().addAction(action, this);
    return action;
}

Action* Node::runAction(Action* action, float elapsed) {
    if (!action) return nullptr;
    actions().addAction(action, this, elapsed);
    return action;
}

void Node::stopAllActions() { actions().removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { actions().removeAction(action); }
void Node::stopActionByTag(int tag) { actions().removeActionByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return actions().getActionByTag(tag, this); }
std::size_t Node::getNumberOfRunningActions() const { return actions().getNumberOfRunningActions(this); }

// --- Timers ---

void Node::scheduleUpdate() {
    if (updateScheduled_) return;
    updateScheduled_ = true;
    scheduler().scheduleUpdate(this);
}

void Node::unscheduleUpdate() {
    if (!updateScheduled_) return;
    updateScheduled_ = false;
    scheduler().unscheduleUpdate(this);
}

void Node::update(float) {}

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    // The interval is also passed as the delay, so the first call waits one interval as well;
    // scheduleOnce passes its own delay there, with zero repeats.
    scheduler().schedule(std::move(callback), this, interval, Scheduler::kRepeatForever, interval, key);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    scheduler().schedule(std::move(callback), this, 0.0f, 0, delay, key);
}

void Node::unschedule(const std::string& key) { scheduler().unschedule(key, this); }
bool Node::isScheduled(const std::string& key) const { return scheduler().isScheduled(key, this); }
void Node::unscheduleAllCallbacks() { scheduler().unscheduleAllCallbacksForTarget(this); }

void Node::pause() { paused_ = true; }
void Node::resume() { paused_ = false; }

// --- Drawing ---

void Node::visit(Renderer& renderer, const DrawState& parentState) {
    if (!visible_) return;
    sortAllChildren();
    DrawState state;
    state.transform = parentState.transform * getNodeToParentTransform();
    state.opacity = multiply(opacity_, parentState.opacity);
    state.color = multiply(color_, parentState.color);

    DrawState forChildren = state;
    // This node still draws with state; only what the children inherit is made neutral, so their
    // own opacity and colour stand unchanged.
    if (!cascadeOpacity_) forChildren.opacity = 255;
    if (!cascadeColor_) forChildren.color = Color3B::white();
    // After the thread slept the children are out of the caches: asking for
    // all of them at once lets the misses overlap instead of queueing.
    for (Node* child : children_) prefetchWalkedPart(child);
    // Children with negative z are drawn behind this node.
    std::size_t i = 0;
    // Relies on the sort above: the loop stops at the first z of 0 or more, and i carries on after
    // draw. Children at -2, -1, 0 and 3 give two behind and two in front.
    for (; i < children_.size() && children_.at(i)->localZOrder_ < 0; ++i) {
        children_.at(i)->visit(renderer, forChildren);
    }
    draw(renderer, state);
    for (; i < children_.size(); ++i) {
        children_.at(i)->visit(renderer, forChildren);
    }
}

void Node::draw(Renderer&, const DrawState&) {}

Node* Node::clone() const {
    // Children, actions and timers are not copied.
    Node* copy = Node::create();
    if (copy) copySettingsTo(*copy);
    return copy;
}

void Node::copySettingsTo(Node& target) const {
    // Written straight to the fields, hence the dirty mark at the end. A fresh copy has no parent,
    // so its z needs no new sort and serves when addChild is called without one. Paused, running
    // and scheduling states are not carried over.
    target.name_ = name_;
    target.tag_ = tag_;
    target.localZOrder_ = localZOrder_;
    target.position_ = position_;
    target.anchorPoint_ = anchorPoint_;
    target.contentSize_ = contentSize_;
    target.scaleX_ = scaleX_;
    target.scaleY_ = scaleY_;
    target.rotation3D_ = rotation3D_;
    target.visible_ = visible_;
    target.opacity_ = opacity_;
    target.color_ = color_;
    target.cascadeOpacity_ = cascadeOpacity_;
    target.cascadeColor_ = cascadeColor_;
    target.markTransformDirty();
}

} // namespace engine
