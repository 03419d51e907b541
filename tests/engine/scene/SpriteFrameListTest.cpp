/*
 * Feeds property-list text straight to the frame-list parser, with no cache or texture involved,
 * and checks the list and the error text it gives back. The error string serves two outcomes: with
 * no list it holds the reason for the refusal, and with a list it names the frames that were
 * skipped. One bad frame therefore costs only itself, while text that is not XML or has no frames
 * costs the whole list.
 */
#include "engine/scene/SpriteFrameList.h"

#include "support/FixturePath.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

// Four entries, three of them usable. The first is untrimmed, the second is rotated with a
// negative, fractional offset, and the third gives the same facts under other key names such as
// textureRect and spriteOffset. The last has a rectangle with a position but no size, so it must
// be dropped.
constexpr const char* kSheet = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple Computer//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
    <key>frames</key>
    <dict>
        <key>game_link_dark_line.png</key>
        <dict>
            <key>frame</key><string>{{2,4},{71,59}}</string>
            <key>offset</key><string>{0,0}</string>
            <key>rotated</key><false/>
            <key>sourceColorRect</key><string>{{0,0},{71,59}}</string>
            <key>sourceSize</key><string>{71,59}</string>
        </dict>
        <key>level_select_frame.png</key>
        <dict>
            <key>frame</key><string>{{80,4},{100,60}}</string>
            <key>offset</key><string>{-1.5,2}</string>
            <key>rotated</key><true/>
            <key>sourceSize</key><string>{104,66}</string>
        </dict>
        <key>later_format.png</key>
        <dict>
            <key>textureRect</key><string>{{1,200},{10,12}}</string>
            <key>spriteOffset</key><string>{1,-1}</string>
            <key>textureRotated</key><true/>
            <key>spriteSourceSize</key><string>{12,14}</string>
        </dict>
        <key>broken.png</key>
        <dict>
            <key>frame</key><string>{{1,2}}</string>
        </dict>
    </dict>
    <key>metadata</key>
    <dict>
        <key>format</key><integer>2</integer>
        <key>textureFileName</key><string>game.png</string>
        <key>size</key><string>{256,256}</string>
    </dict>
</dict>
</plist>
)";

TEST(SpriteFrameListTest, FramesAreReadWithTheirRectanglesRotationOffsetsAndSourceSizes) {
    std::string error;
    std::optional<engine::SpriteFrameList> list = engine::parseSpriteFrameList(kSheet, error);
    ASSERT_TRUE(list) << error;
    EXPECT_EQ(list->textureFileName, "game.png");
    // Stops the test on a wrong count, since the loop below indexes the frames by number.
    ASSERT_EQ(list->frames.size(), 3u);
    // In the order of the text, because frames are compared by position and not looked up by name.
    const struct {
        const char* name;
        engine::Rect rect;
        bool rotated;
        engine::Vec2 offset;
        engine::Size sourceSize;
    } expected[] = {
        {"game_link_dark_line.png", {{2, 4}, {71, 59}}, false, {0, 0}, {71, 59}},
        {"level_select_frame.png", {{80, 4}, {100, 60}}, true, {-1.5f, 2}, {104, 66}},
        {"later_format.png", {{1, 200}, {10, 12}}, true, {1, -1}, {12, 14}},
    };
    // The expected numbers, -1.5 included, have exact float values, so plain equality is enough.
    for (std::size_t i = 0; i < 3; ++i) {
        const engine::SpriteFrameEntry& frame = list->frames[i];
        EXPECT_EQ(frame.name, expected[i].name);
        EXPECT_EQ(frame.rect, expected[i].rect) << frame.name;
        EXPECT_EQ(frame.rotated, expected[i].rotated) << frame.name;
        EXPECT_EQ(frame.offset, expected[i].offset) << frame.name;
        EXPECT_EQ(frame.sourceSize, expected[i].sourceSize) << frame.name;
    }
    // The parse succeeded, yet the error text is not empty: a caller must judge success by the
    // returned list and not by this string.
    EXPECT_NE(error.find("broken.png"), std::string::npos) << "a bad frame is skipped and named";
}

TEST(SpriteFrameListTest, TextThatIsNotAFrameListIsRefusedWithAReason) {
    // The reason is a fragment to be found somewhere in the error, so the full wording may change.
    // The last case is well-formed XML that has metadata but no frames, which separates a wrong
    // structure from broken text.
    const struct {
        const char* what;
        const char* text;
        const char* reason;
    } cases[] = {
        {"not XML", "{ \"frames\": [] }", "not XML"},
        {"truncated", "<plist><dict><key>frames</key><dict>", "not XML"},
        {"no frames", "<plist version=\"1.0\"><dict><key>metadata</key><dict/></dict></plist>", "frames"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(engine::parseSpriteFrameList(c.text, error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
}

// Holds a std::string and not a pointer, because the fuzzer's input is raw file bytes and could
// contain a zero that would cut a C string short.
struct NamelessCase {
    const char* what;
    std::string text;
};

// Found by the frame-list fuzz target: a key with markup inside reads as no
// name, and such a frame was registered under "".
TEST(SpriteFrameListTest, AFrameWithoutANameIsSkippedAndReported) {
    // Binary mode keeps the bytes as they were found.
    std::ifstream in(testing_support::fixturePath("plist") + "/frameWithoutName.plist", std::ios::binary);
    const std::string found{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // A missing fixture would read as an empty string; stopping here tells that apart from a
    // parser failure.
    ASSERT_FALSE(found.empty());
    const std::vector<NamelessCase> cases = {
        {"the fuzzer's input", found},
        {"an empty key",
         "<plist><dict><key>frames</key><dict><key></key><dict><key>frame</key>"
         "<string>{{0,0},{4,4}}</string></dict><key>a.png</key><dict><key>frame</key>"
         "<string>{{0,0},{2,2}}</string></dict></dict></dict></plist>"},
    };
    for (const NamelessCase& c : cases) {
        std::string error;
        const auto list = engine::parseSpriteFrameList(c.text, error);
        // A nameless frame does not refuse the list. In the second case a.png follows the empty
        // key and is well formed.
        ASSERT_TRUE(list) << c.what << ": " << error;
        for (const engine::SpriteFrameEntry& frame : list->frames) EXPECT_FALSE(frame.name.empty()) << c.what;
        EXPECT_NE(error.find("a frame without a name"), std::string::npos) << c.what << ": " << error;
    }
}

} // namespace
