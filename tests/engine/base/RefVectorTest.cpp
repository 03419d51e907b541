/*
 * Follows reference counts through RefVector, RefPtr and the autorelease pool. A node from create
 * begins with one reference, which the pool gives up when drained, so the expected counts are that
 * one plus the holders in the test. The sorting test compares sortInPlace with std::stable_sort on
 * the same keys.
 */
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "engine/scene/Node.h"
#include "support/EngineTest.h"

#include <algorithm>
#include <utility>
#include <vector>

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
        // Takes out one of the two entries for a, so its count goes from 1 + 2 to 1 + 1.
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
    // The destructor writes through this pointer, so it must be set before anything can delete the
    // object.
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

namespace {

struct Keyed : engine::Ref {
    Keyed(int k, int a) : key(k), arrival(a) {}
    int key;
    int arrival;
};

} // namespace

TEST(RefVectorSortInPlace, OrdersByTheKeyAndKeepsEqualKeysInArrivalOrder) {
    const std::vector<std::vector<int>> cases = {
        {}, {3}, {1, 2, 3}, {3, 2, 1}, {0, -1, 0, -1, 2, 0}, {5, 5, 5, 5}, {2, -3, 2, 7, -3, 0, 7, 1},
    };
    for (const std::vector<int>& keys : cases) {
        engine::RefVector<Keyed*> v;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            auto* k = new Keyed(keys[i], static_cast<int>(i));
            v.pushBack(k);
            // The vector holds its own reference by now, so this leaves a count of one. Releasing
            // before pushBack would delete the object.
            k->release();
        }
        v.sortInPlace([](const Keyed* a, const Keyed* b) { return a->key < b->key; });
        std::vector<std::pair<int, int>> got;
        for (const Keyed* k : v) got.emplace_back(k->key, k->arrival);
        std::vector<std::pair<int, int>> want;
        for (std::size_t i = 0; i < keys.size(); ++i) want.emplace_back(keys[i], static_cast<int>(i));
        // Compares keys only, so the arrival numbers show whether ties kept their order: keys 0,
        // -1, 0 give (-1,1), (0,0), (0,2).
        std::stable_sort(want.begin(), want.end(), [](auto a, auto b) { return a.first < b.first; });
        EXPECT_EQ(got, want);
        // Sorting may reorder the pointers but must neither gain nor lose a reference.
        for (const Keyed* k : v) EXPECT_EQ(k->getReferenceCount(), 1u);
    }
}
