#include "engine/base/RefPool.h"

#include "engine/actions/InstantActions.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Sprite.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace engine;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

class RefPoolTest : public testing_support::EngineTest {};

TEST_F(RefPoolTest, ADroppedObjectsMemoryGoesToTheNextObjectOfItsSize) {
    if (!kPooled) GTEST_SKIP() << "AddressSanitizer builds hand every block to the heap";
    const void* memory = Sprite::create();
    AutoreleasePool::getInstance().clear();
    EXPECT_EQ(static_cast<const void*>(Sprite::create()), memory);
}

TEST_F(RefPoolTest, ObjectsOfOtherSizesDoNotShareMemory) {
    if (!kPooled) GTEST_SKIP() << "AddressSanitizer builds hand every block to the heap";
    const void* memory = Sprite::create();
    AutoreleasePool::getInstance().clear();
    const std::size_t spare = RefPool::getInstance().getFreeBlockCount();
    EXPECT_NE(static_cast<const void*>(Hide::create()), memory);
    EXPECT_LE(RefPool::getInstance().getFreeBlockCount(), spare);
    EXPECT_EQ(static_cast<const void*>(Sprite::create()), memory);
}

TEST(RefPool, ReservedBlocksWaitForTheNextObjectsOfTheirSize) {
    if (!kPooled) GTEST_SKIP() << "AddressSanitizer builds hand every block to the heap";
    // A size nothing else in the tests uses, so its class starts empty.
    constexpr std::size_t kSize = 2000;
    RefPool& pool = RefPool::getInstance();
    const std::size_t before = pool.getFreeBlockCount();
    pool.reserve(kSize, 4);
    EXPECT_EQ(pool.getFreeBlockCount(), before + 4);
    pool.reserve(kSize, 3); // already spare
    EXPECT_EQ(pool.getFreeBlockCount(), before + 4);
    void* block = pool.allocate(kSize);
    EXPECT_EQ(pool.getFreeBlockCount(), before + 3);
    pool.deallocate(block);
    pool.reserve(100000, 2); // beyond the pooled sizes: nothing set aside
    EXPECT_EQ(pool.getFreeBlockCount(), before + 4);
}

TEST(RefPool, BlocksOfEverySizeAreAlignedAndWhollyUsable) {
    for (std::size_t size : {1u, 15u, 16u, 17u, 100u, 2048u, 2049u, 100000u}) {
        void* block = RefPool::getInstance().allocate(size);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignof(std::max_align_t), 0u) << size;
        static_cast<unsigned char*>(block)[size - 1] = 1;
        RefPool::getInstance().deallocate(block);
    }
}

} // namespace
