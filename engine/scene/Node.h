#pragma once

#include "engine/base/Ref.h"
#include "engine/base/RefVector.h"
#include "engine/base/Types.h"

#include <functional>
#include <string>

namespace engine {

class Action;
class Renderer;

// What a parent hands down while the tree is drawn.
struct DrawState {
    Mat4 transform{1.0f};       // node-to-world of the parent
    std::uint8_t opacity = 255; // parent's displayed opacity, if it cascades
    Color3B color;              // parent's displayed colour, if it cascades
};

// A node of the scene graph: a transform, children, actions, timers and the
// lifecycle hooks of entering and leaving the running scene.
class Node : public Ref {
public:
    static Node* create();
    virtual bool init();

    // --- Tree ---
    // Children are ordered by local z-order, then by arrival.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    // Removes and, with cleanup, stops the child's actions, timers and listeners.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeAllChildren();
    void removeAllChildrenWithCleanup(bool cleanup);
    void removeFromParent();
    void removeFromParentAndCleanup(bool cleanup);
    Node* getParent() const { return parent_; }
    const RefVector<Node*>& getChildren() const { return children_; }
    std::size_t getChildrenCount() const { return children_.size(); }
    // Direct children only; the first match in arrival order.
    Node* getChildByName(const std::string& name) const;
    Node* getChildByTag(int tag) const;
    template <typename T>
    T* getChildByName(const std::string& name) const {
        return dynamic_cast<T*>(getChildByName(name));
    }
    // Depth-first search of all descendants, in draw order.
    Node* findDescendantByName(const std::string& name) const;
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }
    // Sorts children by z-order, stable by arrival. Called before walks.
    void sortAllChildren();

    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

    // --- Transform ---
    // Overwrites the position. The other position setters go through this one.
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    const Vec2& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    // (0, 0) is the bottom left of the content, (1, 1) the top right.
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    Vec2 getAnchorPointInPoints() const;
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }
    void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    void setScaleX(float scaleX);
    void setScaleY(float scaleY);
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Degrees, clockwise on screen.
    void setRotation(float degrees);
    float getRotation() const { return rotation3D_.z; }
    // Degrees about x, y and z; z is the same as setRotation.
    void setRotation3D(const Vec3& degrees);
    const Vec3& getRotation3D() const { return rotation3D_; }

    const Mat4& getNodeToParentTransform() const;
    Mat4 getNodeToWorldTransform() const;
    Mat4 getWorldToNodeTransform() const;
    // Flat (z = 0) conversions; exact for nodes without 3-D rotation.
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // Same, but relative to the anchor point.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    // The content rectangle in the parent's space (axis-aligned bounds).
    Rect getBoundingBox() const;

    // --- Appearance ---
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    virtual void setOpacity(std::uint8_t opacity) { opacity_ = opacity; }
    std::uint8_t getOpacity() const { return opacity_; }
    // Own opacity times the cascaded opacity of the ancestors.
    std::uint8_t getDisplayedOpacity() const;
    void setCascadeOpacityEnabled(bool enabled) { cascadeOpacity_ = enabled; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    virtual void setColor(const Color3B& color) { color_ = color; }
    const Color3B& getColor() const { return color_; }
    Color3B getDisplayedColor() const;
    void setCascadeColorEnabled(bool enabled) { cascadeColor_ = enabled; }
    bool isCascadeColorEnabled() const { return cascadeColor_; }

    // --- Lifecycle ---
    // The node (and its subtree) joined the running scene.
    virtual void onEnter();
    // Called after onEnter, each time the scene becomes the running scene.
    virtual void onEnterTransitionDidFinish();
    // The node is leaving the running scene.
    virtual void onExit();
    // Stops actions, timers and listeners of this node and its subtree.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // --- Actions ---
    // Runs from the next frame on while the node is running and not paused.
    Action* runAction(Action* action);
    // Runs `action` with `elapsed` seconds already behind it: pass the leftover
    // a completing action's callback was given (CallFunc) to keep a chain of
    // waits on its ideal times. See ActionManager::addAction.
    Action* runAction(Action* action, float elapsed);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // --- Timers ---
    void scheduleUpdate();
    void unscheduleUpdate();
    // Per-frame hook, called when scheduleUpdate is on.
    virtual void update(float delta);
    // Calls back every `interval` seconds (0: every frame) under `key`;
    // scheduling the same key again replaces the timer.
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    // Calls back once after `delay` seconds; 0 runs it on the next frame.
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();

    // One flag gates this node's actions and timers (not its children's).
    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    // Actions and timers advance only while the node is running and not paused.
    bool isTicking() const { return running_ && !paused_; }

    // --- Drawing ---
    // Draws this subtree: children with negative z, this node, then the rest.
    virtual void visit(Renderer& renderer, const DrawState& parentState);
    virtual void draw(Renderer& renderer, const DrawState& state);
    // Starts loading the part of `node` that every frame's walks read, so
    // that a walk over many nodes waits for their misses together.
    static void prefetchWalkedPart(const Node* node);

    // A copy of this node's own settings (not its children, actions or timers).
    virtual Node* clone() const;

protected:
    template <typename T, typename... Args>
    friend T* createInitialized(Args&&... args);
    Node();
    ~Node() override;
    // Copies this node's settings into `target` (for clone in subclasses).
    void copySettingsTo(Node& target) const;
    void markTransformDirty() { transformDirty_ = true; }

private:
    void insertChild(Node* child, int localZOrder);
    void detachChild(Node* child, std::size_t index, bool cleanup);

    // What every frame's walks read of each node (drawing, timers, actions)
    // sits together next to the reference count, then the transform: a frame
    // after the thread slept finds few of its nodes in the caches.
    int localZOrder_ = 0;
    Node* parent_ = nullptr;
    RefVector<Node*> children_;
    bool childrenSorted_ = true;
    bool visible_ = true;
    mutable bool transformDirty_ = true;
    bool cascadeOpacity_ = true;
    bool cascadeColor_ = false;
    bool running_ = false;
    bool paused_ = false;
    bool updateScheduled_ = false;
    std::uint8_t opacity_ = 255;
    Color3B color_;
    mutable Mat4 transform_{1.0f};

    Vec2 position_{0.0f, 0.0f};
    Vec2 anchorPoint_{0.0f, 0.0f};
    Size contentSize_;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    Vec3 rotation3D_{0.0f, 0.0f, 0.0f};

    unsigned arrivalOrder_ = 0; // tie-break for equal z-orders
    unsigned nextArrival_ = 0;
    std::string name_;
    int tag_ = -1;
};

} // namespace engine
