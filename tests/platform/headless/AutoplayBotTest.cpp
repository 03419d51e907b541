#include "headless/AutoplayBot.h"

#include "support/ShippedSong.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testing_support::everySongWithSeeds;
using testing_support::ShippedSong;
using testing_support::SongSeed;

// The frame the results should come on: the last note's time in the chart
// (the sum of the sound delays before it, from the first note) and 3 s.
double idealEndFrame(const std::vector<ShippedSong::Made>& made) {
    double seconds = 0.0;
    for (std::size_t i = 0; i + 1 < made.size(); ++i) seconds += static_cast<double>(made[i].soundDelay);
    return made.front().frame + (seconds + 3.0) * 60.0;
}

class AutoplayBotSongsTest : public ::testing::TestWithParam<SongSeed> {};

TEST_P(AutoplayBotSongsTest, TheBotPlaysEveryNoteOfTheSongPerfectlyAndTheResultsComeOnTime) {
    ShippedSong song(GetParam().level, GetParam().seed);
    ASSERT_TRUE(song.play(true)) << "the results scene came";
    const EndData end = Manager::getEndData();
    EXPECT_EQ(end.level, GetParam().level);
    EXPECT_GT(end.perfectNum, 0);
    EXPECT_EQ(end.goodNum, 0);
    EXPECT_EQ(end.badNum, 0);
    EXPECT_EQ(end.missNum, 0);
    ASSERT_FALSE(song.made().empty());
    EXPECT_NEAR(song.endFrame(), idealEndFrame(song.made()), 1.0);
}

INSTANTIATE_TEST_SUITE_P(Songs, AutoplayBotSongsTest, ::testing::ValuesIn(everySongWithSeeds({1, 7, 23})),
                         [](const auto& p) { return testing_support::songSeedName(p.param); });

} // namespace
