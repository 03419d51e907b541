/*
 * Checks the scene tree's base class: child order and look-up, coordinate conversion, cascading
 * opacity, life-cycle hooks, removal and cloning. Tests of pure node state build a loose tree and
 * query it, while those about hooks, actions or timers run a scene first, because these depend on
 * the node being in a running tree. Nodes are reference counted, so a test that takes one out of
 * its parent and goes on using it holds it with retain and gives it back with release.
 */
#include "engine/actions/IntervalActions.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "support/EngineTest.h"
#include "support/RecordingNode.h"

#include <type_traits>

using namespace engine;
using testing_support::EngineTest;
using testing_support::RecordingNode;

// A member-wise copy would duplicate the links to parent and children and the reference count, so
// copying must not even compile. Duplicates are made with clone.
static_assert(!std::is_copy_constructible_v<Node>);
static_assert(!std::is_copy_assignable_v<Node>);

namespace {

class NodeTest : public EngineTest {
protected:
    std::vector<std::string> journal; // outlives the nodes: the engine resets first
};

// Sorts first, so the result shows the drawing order whether or not the tree had already sorted
// itself after the last change.
std::vector<std::string> childNames(Node* parent) {
    parent->sortAllChildren();
    std::vector<std::string> names;
    for (Node* c : parent->getChildren()) names.push_back(c->getName());
    return names;
}

// "a" and "b" share z = 0 and keep the order in which they were added, though "c" with z = 2 came
// before both. Raising "a" to 3 then moves it behind "c".
TEST_F(NodeTest, ChildrenAreOrderedByZThenByArrival) {
    Node* parent = Node::create();
    parent->addChild(Node::create(), 2, "c");
    parent->addChild(Node::create(), 0, "a");
    parent->addChild(Node::create(), -1, "z");
    parent->addChild(Node::create(), 0, "b");
    EXPECT_EQ(childNames(parent), (std::vector<std::string>{"z", "a", "b", "c"}));
    parent->getChildByName("a")->setLocalZOrder(3);
    EXPECT_EQ(childNames(parent), (std::vector<std::string>{"z", "b", "c", "a"}));
}

// getChildByName stops at direct children, so "loadingBar", a grandchild, is found only by
// findDescendantByName. The third argument of addChild is either a name or an integer tag.
TEST_F(NodeTest, LookUpsFindDirectChildrenByNameAndTag) {
    Node* parent = Node::create();
    Node* bg = Node::create();
    parent->addChild(bg, 0, "bg");
    bg->addChild(Node::create(), 0, "loadingBar");
    parent->addChild(Node::create(), 0, 42);
    EXPECT_EQ(parent->getChildByName("bg"), bg);
    EXPECT_EQ(parent->getChildByName("loadingBar"), nullptr);
    EXPECT_NE(parent->findDescendantByName("loadingBar"), nullptr);
    EXPECT_NE(parent->getChildByTag(42), nullptr);
}

// `world` and `local` are the same point seen from outside and from within the node. The node is
// 40 x 20 and hangs under a parent at (100, 50), so the world values include that offset.
struct SpaceCase {
    const char* name;
    Vec2 position;
    Vec2 anchor;
    Vec2 scale;
    float rotation;
    Vec2 world;
    Vec2 local;
};

class SpaceConversion : public NodeTest, public ::testing::WithParamInterface<SpaceCase> {};

// For "centre_anchor" the node's corner lies at (100 - 20, 50 - 10) = (80, 40), so world (100, 50)
// is local (20, 10). For "scaled" the offset (20, 10) is divided by (2, 0.5), giving (10, 20). The
// tolerance allows for float sines and cosines in the rotated case.
TEST_P(SpaceConversion, WorldAndNodeSpaceAreInverse) {
    const SpaceCase& c = GetParam();
    Node* parent = Node::create();
    parent->setPosition(100, 50);
    Node* n = Node::create();
    n->setContentSize({40, 20});
    n->setPosition(c.position);
    n->setAnchorPoint(c.anchor);
    n->setScale(c.scale.x, c.scale.y);
    n->setRotation(c.rotation);
    parent->addChild(n);
    Vec2 local = n->convertToNodeSpace(c.world);
    EXPECT_NEAR(local.x, c.local.x, 1e-3);
    EXPECT_NEAR(local.y, c.local.y, 1e-3);
    Vec2 back = n->convertToWorldSpace(local);
    EXPECT_NEAR(back.x, c.world.x, 1e-3);
    EXPECT_NEAR(back.y, c.world.y, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpaceConversion,
    ::testing::Values(SpaceCase{"translation", {10, 10}, {0, 0}, {1, 1}, 0, {110, 60}, {0, 0}},
                      SpaceCase{"centre_anchor", {0, 0}, {0.5f, 0.5f}, {1, 1}, 0, {100, 50}, {20, 10}},
                      SpaceCase{"scaled", {0, 0}, {0, 0}, {2, 0.5f}, 0, {120, 60}, {10, 20}},
                      // Rotation is clockwise on screen: local +x points down after 90 degrees.
                      SpaceCase{"rotated_clockwise", {0, 0}, {0, 0}, {1, 1}, 90, {100, 40}, {10, 0}}),
    [](const auto& p) { return std::string(p.param.name); });

// The width shrinks by the cosine of the angle, 200 * cos 60° = 100, and the height stays at 100,
// so the box has no perspective in it.
TEST_F(NodeTest, ATurnAboutTheVerticalAxisNarrowsTheNode) {
    Node* card = Node::create();
    card->setContentSize({200, 100});
    card->setAnchorPoint({0.5f, 0.5f});
    card->setRotation3D({0, 60, 0});
    Rect box = card->getBoundingBox();
    EXPECT_NEAR(box.size.width, 100.0f, 0.01f);
    EXPECT_NEAR(box.size.height, 100.0f, 0.01f);
}

// The leaf gets 128 * 128 / 255, which is 64 after rounding. With cascading off in `mid`, the leaf
// shows its own 255: neither mid's opacity nor root's gets past that node.
TEST_F(NodeTest, OpacityCascadesOnlyThroughParentsThatCascade) {
    Node* root = Node::create();
    Node* mid = Node::create();
    Node* leaf = Node::create();
    root->addChild(mid);
    mid->addChild(leaf);
    root->setOpacity(128);
    mid->setOpacity(128);
    EXPECT_EQ(leaf->getDisplayedOpacity(), 64);
    mid->setCascadeOpacityEnabled(false);
    EXPECT_EQ(leaf->getDisplayedOpacity(), 255);
}

// Every enter comes before the first ready, so a ready hook can count on the whole subtree having
// entered. A child added to a running parent gets both hooks at once, and its parent's hooks don't
// run again.
TEST_F(NodeTest, LifecycleHooksRunParentFirstOnEnterAndOnEverySceneStart) {
    Scene* scene = Scene::create();
    auto* parent = RecordingNode::create("p", &journal);
    parent->addChild(RecordingNode::create("c", &journal));
    scene->addChild(parent);
    director().runWithScene(scene);
    EXPECT_EQ(journal, (std::vector<std::string>{"p:enter", "c:enter", "p:ready", "c:ready"}));
    journal.clear();
    parent->addChild(RecordingNode::create("late", &journal));
    EXPECT_EQ(journal, (std::vector<std::string>{"late:enter", "late:ready"}));
}

TEST_F(NodeTest, RemovalWithCleanupStopsActionsTimersAndListeners) {
    Scene* scene = runNewScene();
    Node* n = Node::create();
    scene->addChild(n);
    n->runAction(MoveBy::create(1, {10, 0}));
    n->schedule([](float) {}, 0, "t");
    auto* l = EventListenerKeyboard::create();
    director().getEventDispatcher().addEventListenerWithSceneGraphPriority(l, n);
    // The parent's reference goes away with the removal. This one keeps the node alive for the
    // checks below, and the release at the end balances it.
    n->retain();
    n->removeFromParentAndCleanup(true);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(n->isScheduled("t"));
    EXPECT_EQ(director().getEventDispatcher().getListenerCount(), 0u);
    EXPECT_FALSE(n->isRunning());
    n->release();
}

// The action is kept, but it makes progress only once the node is back in the scene, where it
// completes the full move of 10.
TEST_F(NodeTest, RemovalWithoutCleanupKeepsActionsForLater) {
    Scene* scene = runNewScene();
    Node* n = Node::create();
    scene->addChild(n);
    n->runAction(MoveBy::create(0.1f, {10, 0}));
    n->retain();
    n->removeFromParentAndCleanup(false);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    scene->addChild(n);
    // Must follow addChild: by now the scene holds its own reference, while an earlier release
    // could have destroyed the node.
    n->release();
    step(10);
    EXPECT_FLOAT_EQ(n->getPositionX(), 10.0f);
}

TEST_F(NodeTest, CloneCopiesSettingsButNotChildren) {
    Sprite* s = Sprite::createWithSpriteFrameName("missing.png");
    s->setName("card");
    s->setPosition(3, 4);
    s->setOpacity(90);
    s->setRotation3D({0, 30, 0});
    s->addChild(Node::create());
    // clone is called through the sprite, and the cast shows that the copy is a Sprite too and not
    // a plain Node. The frame name is copied even though no such frame was registered.
    auto* copy = dynamic_cast<Sprite*>(s->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getName(), "card");
    EXPECT_EQ(copy->getPosition(), Vec2(3, 4));
    EXPECT_EQ(copy->getOpacity(), 90);
    EXPECT_EQ(copy->getRotation3D(), Vec3(0, 30, 0));
    EXPECT_EQ(copy->getSpriteFrameName(), "missing.png");
    EXPECT_EQ(copy->getChildrenCount(), 0u);
}

// Follows the create pattern: autorelease happens only after init has succeeded. On failure the
// object is deleted directly, so the pool never holds a pointer to it, and the caller gets null.
TEST_F(NodeTest, CreateReturnsNoneWhenInitialisationFails) {
    struct Failing : Layer {
        static Failing* create() {
            auto* f = new Failing();
            if (f->init()) {
                f->autorelease();
                return f;
            }
            delete f;
            return nullptr;
        }
        bool init() override { return false; }
    };
    EXPECT_EQ(Failing::create(), nullptr);
}

} // namespace
