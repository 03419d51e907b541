#include "common/Untility.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(StrSplitTest, RunsOfSeparatorsCountAsOneAndOnlyALeadingOneGivesAnEmptyPiece) {
    using Pieces = std::vector<std::string>;
    const struct {
        const char* text;
        const char* separators;
        Pieces pieces;
    } cases[] = {
        {"a,b", ",", {"a", "b"}},
        {"a,,b", ",", {"a", "b"}},
        {",a", ",", {"", "a"}},
        {",,a", ",", {"", "a"}},
        {"a,", ",", {"a"}},
        {"a,,,", ",", {"a"}},
        {"", ",", {""}},
        {",", ",", {""}},
        {"abc", ",", {"abc"}},
        {"a/b|c", "|/", {"a", "b", "c"}},
        {"a|/|b", "|/", {"a", "b"}},
        {"a b", "", {"a b"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StrSplit(c.text, c.separators), c.pieces)
            << "\"" << c.text << "\" at \"" << c.separators << "\"";
    }
}

} // namespace
