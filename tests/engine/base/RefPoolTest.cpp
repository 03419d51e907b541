/*
 * Checks that RefPool gives released blocks to later requests of the same size, and how it treats
 * odd sizes and several threads. The tests compare block addresses and getFreeBlockCount, which
 * counts the spare blocks of the calling thread, so the order of allocating, releasing and
 * counting matters. The pool is shared by all tests; they therefore compare with a count taken
 * beforehand or use a size of their own.
 */
#include "engine/base/RefPool.h"

#include "engine/actions/InstantActions.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Sprite.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

using namespace engine;

namespace {

class RefPoolTest : public testing_support::EngineTest {};

TEST_F(RefPoolTest, ADroppedObjectsMemoryGoesToTheNextObjectOfItsSize) {
    if (!RefPool::isPooling()) GTEST_SKIP() << "AddressSanitizer builds hand every block to the heap";
    const void* memory = Sprite::create();
    // The new sprite is held only by the autorelease pool, so clearing it deletes the sprite and
    // frees its block. From here on memory is just an address to compare.
    AutoreleasePool::getInstance().clear();
    EXPECT_EQ(static_cast<const void*>(Sprite::create()), memory);
}

TEST_F(RefPoolTest, ObjectsOfOtherSizesDoNotShareMemory) {
    if (!RefPool::isPooling()) GTEST_SKIP() << "AddressSanitizer builds hand every block to the heap";
    const void* memory = Sprite::create();
    AutoreleasePool::getInstance().clear();
    const std::size_t spare = RefPool::getInstance().getFreeBlockCount();
    EXPECT_NE(static_cast<const void*>(Hide::create()), memory);
    // Hide may use up a spare block of its own size or get a new one; in neither case may the
    // count rise.
    EXPECT_LE(RefPool::getInstance().getFreeBlockCount(), spare);
    EXPECT_EQ(static_cast<const void*>(Sprite::create()), memory);
}

TEST(RefPool, ReservedBlocksWaitForTheNextObjectsOfTheirSize) {
    if (!RefPool::isPooling()) GTEST_SKIP() << "AddressSanitizer builds hand every block to the heap";
    // A size nothing else in the tests uses, so its class starts empty.
    constexpr std::size_t kSize = 2000;
    RefPool& pool = RefPool::getInstance();
    const std::size_t before = pool.getFreeBlockCount();
    pool.reserve(kSize, 4);
    EXPECT_EQ(pool.getFreeBlockCount(), before + 4);
    // The number is a level to reach, not an amount to add: with 4 spare, asking for 3 changes
    // nothing.
    pool.reserve(kSize, 3); // already spare
    EXPECT_EQ(pool.getFreeBlockCount(), before + 4);
    void* block = pool.allocate(kSize);
    EXPECT_EQ(pool.getFreeBlockCount(), before + 3);
    pool.deallocate(block);
    pool.reserve(100000, 2); // beyond the pooled sizes: nothing set aside
    EXPECT_EQ(pool.getFreeBlockCount(), before + 4);
}

TEST(RefPool, BlocksOfEverySizeAreAlignedAndWhollyUsable) {
    // The sizes lie on both sides of 16 and of 2048, with one far beyond. Writing at size - 1
    // touches the last byte asked for.
    for (std::size_t size : {1u, 15u, 16u, 17u, 100u, 2048u, 2049u, 100000u}) {
        void* block = RefPool::getInstance().allocate(size);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignof(std::max_align_t), 0u) << size;
        static_cast<unsigned char*>(block)[size - 1] = 1;
        RefPool::getInstance().deallocate(block);
    }
}

TEST(RefPool, BlocksMadeOnALoaderThreadServeTheThreadThatReleasesThem) {
    if (!RefPool::isPooling()) GTEST_SKIP() << "AddressSanitizer builds hand every block to the heap";
    constexpr std::size_t kSize = 1900; // a size nothing else in the tests uses
    RefPool& pool = RefPool::getInstance();
    std::vector<void*> made(8, nullptr);
    std::thread loader([&] {
        for (void*& block : made) block = pool.allocate(kSize);
    });
    loader.join();
    // Counted on this thread after the loader has ended, so the rise of eight comes only from the
    // releases below.
    const std::size_t before = pool.getFreeBlockCount();
    for (void* block : made) pool.deallocate(block);
    EXPECT_EQ(pool.getFreeBlockCount(), before + made.size());
    void* next = pool.allocate(kSize);
    // The block released last is the first to be handed out again.
    EXPECT_EQ(next, made.back());
    pool.deallocate(next);
}

TEST(RefPool, ThreadsMakeAndReleaseAtOnceEachWithItsOwnSpareBlocks) {
    // Every thread fills its blocks with its own byte and checks them before
    // releasing: a block handed to two threads at once shows as a wrong byte
    // (and as a race to ThreadSanitizer).
    RefPool& pool = RefPool::getInstance();
    const std::size_t mainSpare = pool.getFreeBlockCount();
    // Each round takes four blocks, and every third round checks and releases the twelve held, so
    // blocks are reused while other threads work. 200 rounds are 66 times three plus two, which
    // leaves eight blocks for the loop at the end.
    auto churn = [&pool](unsigned char mark, std::size_t& keptAtTheEnd) {
        std::vector<std::pair<void*, std::size_t>> live;
        bool intact = true;
        for (int round = 0; round < 200; ++round) {
            for (std::size_t size : {24u, 100u, 250u, 700u}) {
                void* block = pool.allocate(size);
                std::memset(block, mark, size);
                live.emplace_back(block, size);
            }
            if (round % 3 == 2) {
                for (auto& [block, size] : live) {
                    const auto* bytes = static_cast<const unsigned char*>(block);
                    intact = intact && bytes[0] == mark && bytes[size - 1] == mark;
                    pool.deallocate(block);
                }
                live.clear();
            }
        }
        for (auto& [block, size] : live) pool.deallocate(block);
        // Has to be read on the worker itself, as the count is that of the calling thread.
        keptAtTheEnd = pool.getFreeBlockCount();
        return intact;
    };
    constexpr int kThreads = 4;
    std::vector<std::thread> threads;
    std::vector<std::size_t> kept(kThreads, 0);
    // Uses char because vector<bool> packs its flags into shared words, and threads writing
    // neighbouring flags would race.
    std::vector<char> intact(kThreads, 0);
    for (int t = 0; t < kThreads; ++t) {
        // t is captured by value because the loop changes it while threads start. The marks run
        // from 1 to 4, different for each thread.
        threads.emplace_back([&, t] {
            intact[static_cast<std::size_t>(t)] =
                churn(static_cast<unsigned char>(t + 1), kept[static_cast<std::size_t>(t)]);
        });
    }
    for (std::thread& thread : threads) thread.join();
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_TRUE(intact[static_cast<std::size_t>(t)]) << "thread " << t;
        if (RefPool::isPooling()) {
            EXPECT_GT(kept[static_cast<std::size_t>(t)], 0u) << "thread " << t << " kept nothing";
        }
    }
    // What the ended threads kept went back to the heap, not to this thread.
    EXPECT_EQ(pool.getFreeBlockCount(), mainSpare);
}

} // namespace
