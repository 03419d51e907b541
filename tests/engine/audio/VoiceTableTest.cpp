/*
 * Checks the bookkeeping that assigns voices to channels: start puts a voice on a channel and
 * returns its id, and pickChannel asks a caller's predicate which channels are busy. If none is
 * free, the order of the starts decides which voice gives way.
 */
#include "engine/audio/VoiceTable.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using engine::VoiceTable;

const auto allBusy = [](int) { return true; };

TEST(VoiceTableTest, ANewVoiceTakesTheFirstFreeChannel) {
    VoiceTable table(4);
    table.start(0);
    table.start(1);

    EXPECT_EQ(table.pickChannel([](int channel) { return channel < 2; }), 2);
}

TEST(VoiceTableTest, WhenEveryChannelIsBusyTheOldestVoiceGivesWay) {
    VoiceTable table(3);
    table.start(2); // oldest
    table.start(0);
    table.start(1);
    EXPECT_EQ(table.pickChannel(allBusy), 2);

    table.start(2); // the stolen channel is now the newest
    EXPECT_EQ(table.pickChannel(allBusy), 0);
}

TEST(VoiceTableTest, AVoiceLosesItsChannelOnceANewerVoiceTakesIt) {
    VoiceTable table(1);
    const unsigned old = table.start(0);
    const unsigned newer = table.start(0);

    EXPECT_EQ(table.channelOf(old), -1);
    EXPECT_EQ(table.channelOf(newer), 0);
    // Zero is not a voice's id, so looking it up finds no channel.
    EXPECT_EQ(table.channelOf(0), -1);
}

TEST(VoiceTableTest, IdsAreDistinctAndNeverZero) {
    VoiceTable table(2);
    std::set<unsigned> ids;
    // Restarting the same two channels must still give a new id each time.
    for (int i = 0; i < 100; ++i) ids.insert(table.start(i % 2));

    EXPECT_EQ(ids.size(), 100u);
    EXPECT_EQ(ids.count(0u), 0u);
}

TEST(VoiceTableTest, AnEmptyTableHasNoChannelToGive) { EXPECT_EQ(VoiceTable(0).pickChannel(allBusy), -1); }

} // namespace
