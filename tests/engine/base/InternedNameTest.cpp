/*
 * Checks that interning keeps one lasting string for each distinct text: equal names share an
 * address however they were built, and references taken early still hold after a thousand more
 * names have come in.
 */
#include "engine/base/InternedName.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {

TEST(InternedName, TheSameNameFromAnySourceIsOneLastingString) {
    const std::string built = std::string("game_sound_") + "dark_button.png";
    const std::string& first = internName("game_sound_dark_button.png");
    const std::string& second = internName(built);
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(first, built);
}

TEST(InternedName, OtherNamesStayApartAndKeepTheirText) {
    const std::string& dark = internName("dark.png");
    const std::string& light = internName("light.png");
    // Many more names make the table grow; the first ones must not move.
    for (int i = 0; i < 1000; ++i) internName("name" + std::to_string(i));
    EXPECT_NE(&dark, &light);
    EXPECT_EQ(dark, "dark.png");
    // Asking again after the growth must find the old entry, not make a new copy.
    EXPECT_EQ(&internName("light.png"), &light);
    EXPECT_TRUE(internName("").empty());
}

} // namespace
