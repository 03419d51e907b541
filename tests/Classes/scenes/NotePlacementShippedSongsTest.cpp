/*
 * Plays the shipped songs under three seeds with nobody hitting a note, and measures each newly
 * placed note against the other live notes and their link buttons.
 */
#include "scenes/NotePlacement.h"

#include "support/ShippedSong.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using testing_support::everySongWithSeeds;
using testing_support::ShippedSong;
using testing_support::SongSeed;

float distance(engine::Vec2 a, engine::Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

class NotePlacementShippedSongsTest : public ::testing::TestWithParam<SongSeed> {};

// Left unplayed, every note stays on the field its whole life: the field is
// as crowded as it gets.
TEST_P(NotePlacementShippedSongsTest, EveryPlacedNoteKeeps140PixelsFromEveryLiveNoteUnlessAutoPlayed) {
    ShippedSong song(GetParam().level, GetParam().seed);
    int checked = 0;
    // Only fresh notes are measured, each against the field as it stands on that frame, so a pair
    // is checked when its later note arrives.
    const bool ended = song.play(false, [&](const Game& game, const std::vector<const ShippedSong::Made*>& fresh) {
        for (const ShippedSong::Made* made : fresh) {
            const SoundKeyNode* placed = made->note.get();
            // Rests take no place on the field, and auto-played notes are the ones allowed to
            // stand too close.
            if (placed->isEmpty() || placed->isAutoPlay) continue;
            ++checked;
            for (const SoundKeyNode* other : game.getKeyNodes()) {
                if (other == placed || other->isEmpty()) continue;
                // A failure here returns from the lambda alone, so the song still plays on to its
                // end.
                ASSERT_GE(distance(other->getPosition(), placed->getPosition()), NotePlacement::kMinDistance)
                    << "frame " << made->frame << ": a note at (" << placed->getPositionX() << ", "
                    << placed->getPositionY() << ") by one at (" << other->getPositionX() << ", "
                    << other->getPositionY() << ")";
                for (engine::Vec2 button : other->getLinkChildPos()) {
                    ASSERT_GE(distance(button, placed->getPosition()), NotePlacement::kMinDistance)
                        << "frame " << made->frame << ": by a link button";
                }
            }
        }
    });
    ASSERT_TRUE(ended);
    // Guards against a pass in which nearly all notes were skipped above.
    EXPECT_GT(checked, 50);
}

INSTANTIATE_TEST_SUITE_P(Songs, NotePlacementShippedSongsTest, ::testing::ValuesIn(everySongWithSeeds({1, 2, 3})),
                         [](const auto& p) { return testing_support::songSeedName(p.param); });

} // namespace
