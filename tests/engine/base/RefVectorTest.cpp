#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "engine/scene/Node.h"
#include "support/EngineTest.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

class RefVectorTest : public EngineTest {};

TEST_F(RefVectorTest, HoldsOneReferenceOnEachElementUntilErasedOrCleared) {
    Node* a = Node::create();
    Node* b = Node::create();
    {
        RefVector<Node*> v;
        v.pushBack(a);
        v.pushBack(b);
        v.pushBack(a);
        EXPECT_EQ(a->getReferenceCount(), 3u);
        v.eraseObject(a);
        EXPECT_EQ(a->getReferenceCount(), 2u);
        RefVector<Node*> copy(v);
        EXPECT_EQ(b->getReferenceCount(), 3u);
    }
    EXPECT_EQ(a->getReferenceCount(), 1u);
    EXPECT_EQ(b->getReferenceCount(), 1u);
}

TEST_F(RefVectorTest, PooledObjectsSurviveUntilTheDrain) {
    bool deleted = false;
    struct Watched : Node {
        bool* flag = nullptr;
        ~Watched() override { *flag = true; }
    };
    auto* w = new Watched();
    w->flag = &deleted;
    w->autorelease();
    EXPECT_TRUE(AutoreleasePool::getInstance().contains(w));
    EXPECT_FALSE(deleted);
    AutoreleasePool::getInstance().clear();
    EXPECT_TRUE(deleted);
}

TEST_F(RefVectorTest, RefPtrReleasesOnReset) {
    Node* n = Node::create();
    RefPtr<Node> p(n);
    EXPECT_EQ(n->getReferenceCount(), 2u);
    RefPtr<Node> q = p;
    EXPECT_EQ(n->getReferenceCount(), 3u);
    p.reset();
    q.reset();
    EXPECT_EQ(n->getReferenceCount(), 1u);
}

} // namespace
