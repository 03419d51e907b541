#include "engine/base/PoolAllocator.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

using namespace engine;

namespace {

using IntList = std::vector<int, PoolAllocator<int>>;

TEST(PoolAllocator, ADroppedListsRoomGoesToTheNextListOfItsSize) {
    if (!RefPool::isPooling()) GTEST_SKIP() << "AddressSanitizer builds hand every block to the heap";
    const int* room = nullptr;
    {
        IntList first;
        first.reserve(12);
        room = first.data();
    }
    // Another element type of the same byte size takes the same block.
    std::vector<float, PoolAllocator<float>> second;
    second.reserve(12);
    EXPECT_EQ(static_cast<const void*>(second.data()), static_cast<const void*>(room));
}

TEST(PoolAllocator, ListsKeepTheirElementsThroughGrowthAtEverySize) {
    // Past the largest pooled block the heap serves, and nothing changes.
    IntList values;
    for (int i = 0; i < 5000; ++i) values.push_back(i);
    for (int i = 0; i < 5000; ++i) ASSERT_EQ(values[static_cast<std::size_t>(i)], i);
    std::map<int, int, std::less<int>, PoolAllocator<std::pair<const int, int>>> squares;
    for (int i = 0; i < 100; ++i) squares.emplace(i, i * i);
    squares.erase(50);
    EXPECT_EQ(squares.size(), 99u);
    EXPECT_EQ(squares.at(99), 9801);
}

} // namespace
