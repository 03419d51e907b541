/*
 * Feeds JSON text to parseArmatureFile() and checks both halves of the result: the optional data
 * and the list of problem lines. A complete fixture has to come through with its values and no
 * problems, while a table of faulty texts shows that the parser names each fault and reads on. In
 * that table only text that is not a JSON object leaves the data empty. The file name is passed
 * beside the text, so the small cases need no file on disk.
 */
#include "engine/animation/ArmatureFileParser.h"

#include "engine/platform/FileUtils.h"
#include "support/EngineTest.h"
#include "support/FixturePath.h"

#include <algorithm>
#include <fstream>
#include <sstream>

using namespace engine;
using testing_support::EngineTest;

namespace {

// Returns the whole file as text; one that cannot be opened gives an empty string rather than an
// error.
std::string readFixture(const std::string& name) {
    std::ifstream in(testing_support::fixturePath(name));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Looks for the piece inside single lines, so a test can name the telling part of a message
// without fixing its full wording.
bool mentions(const std::vector<std::string>& lines, const std::string& piece) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(piece) != std::string::npos; });
}

class ArmatureFileParserTest : public EngineTest {};

TEST_F(ArmatureFileParserTest, AGoodFileGivesBonesMovementsAndKeyFramesWithoutProblems) {
    ArmatureParseResult result =
        parseArmatureFile(readFixture("animations/testEffect.ExportJson"), "testEffect.ExportJson");
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(result.problems.empty()) << result.problems.front();
    ASSERT_TRUE(result.data);
    const ArmatureData& data = *result.data;
    EXPECT_EQ(data.name, "testEffect");
    EXPECT_FLOAT_EQ(data.fps, 60);
    ASSERT_EQ(data.bones.size(), 2u);
    EXPECT_EQ(data.bones[0].displays, (std::vector<std::string>{"ring.png", "ring_bright.png"}));
    EXPECT_EQ(data.bones[0].z, 1);
    // The parent is kept as a name, not an index, and refers to the bone before it.
    EXPECT_EQ(data.bones[1].parent, "ring");
    EXPECT_EQ(data.bones[1].setup.position, Vec2(10, 0));
    EXPECT_FLOAT_EQ(data.bones[1].setup.opacity, 200);

    const MovementData* boom = data.findMovement("boom");
    ASSERT_NE(boom, nullptr);
    EXPECT_EQ(boom->length, 30);
    EXPECT_FALSE(boom->loop);
    ASSERT_EQ(boom->tracks.size(), 1u);
    const auto& keys = boom->tracks[0].keyFrames;
    ASSERT_EQ(keys.size(), 3u);
    // A key frame keeps what it does not name from the one before.
    EXPECT_EQ(keys[1].pose.scale, Vec2(0.5f, 0.5f));
    EXPECT_EQ(keys[1].pose.display, 1);
    EXPECT_EQ(keys[2].pose.display, 1);
    EXPECT_EQ(keys[2].pose.scale, Vec2(2, 1.5f));
    EXPECT_TRUE(data.findMovement("spin")->loop);
    // Without a length a movement lasts to its last key frame.
    EXPECT_EQ(data.findMovement("blink")->length, 6);
    EXPECT_FALSE(data.findMovement("blink")->tracks[0].keyFrames[0].tween);
}

TEST_F(ArmatureFileParserTest, WithoutANameTheArmatureIsNamedAfterItsFile) {
    // Both the folders and the extension are cut off, leaving soundButtonEffect.
    ArmatureParseResult result = parseArmatureFile(R"({"bones": []})", "res/armature/soundButtonEffect.ExportJson");
    ASSERT_TRUE(result.data);
    EXPECT_EQ(result.data->name, "soundButtonEffect");
}

// problem is a fragment that one of the reported lines must contain; stillArmature says whether
// data must be there despite the fault.
struct BadCase {
    const char* text;
    const char* problem;
    bool stillArmature;
};

TEST_F(ArmatureFileParserTest, FaultsAreReportedWithThePlaceAndWhatCanBeReadIsKept) {
    // The large numbers are picked for the type they overflow. 1e400 is beyond a double, while
    // 1e39 fits a double but not a float, whose limit is about 3.4e38. 2147483648 is one more than
    // a 32-bit int holds. 4294967296 and 4294967297 would wrap to 0 and 1 if cut to 32 bits and so
    // pass as valid values. The two key frames at 5 show that equal frames count as not rising.
    const std::vector<BadCase> cases = {
        {"{", "not valid JSON", false},
        {"[]", "not a JSON object", false},
        {R"({"fps": 0})", "\"fps\" should be a number above 0", true},
        {R"({"bones": [{"displays": []}]})", "bone #0: a bone needs a \"name\"", true},
        {R"({"bones": [{"name": "a"}, {"name": "a"}]})", "a second bone \"a\"", true},
        {R"({"bones": [{"name": "a", "parent": "b"}]})", "parent \"b\" is not an earlier bone", true},
        {R"({"bones": [{"name": "a", "opacity": 300}]})", "\"opacity\" should be 0..255", true},
        {R"({"movements": [{"name": "m", "tracks": {"ghost": []}}]})", "track \"ghost\": no such bone", true},
        {R"({"bones": [{"name": "a"}], "movements": [{"name": "m", "tracks": {"a": [{"frame": 5}, {"frame": 5}]}}]})",
         "key frame #1: frames must rise", true},
        {R"({"bones": [{"name": "a"}], "movements": [{"name": "m", "tracks": {"a": [{"scale": 2}]}}]})",
         "key frame #0: needs a \"frame\"", true},
        {R"({"movements": [{"name": "m", "length": -3}]})", "\"length\" should be a whole number", true},
        {R"({"movments": []})", "unknown key \"movments\"", true},
        // Numbers no double or float holds, and whole numbers beyond int.
        {R"({"fps": 1e400})", "\"fps\" should be a number above 0", true},
        {R"({"bones": [{"name": "a", "position": [1e400, 0]}]})", "bone \"a\": \"position\" should be [x, y]", true},
        {R"({"bones": [{"name": "a", "scale": 1e39}]})", "\"scale\" should be a number or [x, y]", true},
        {R"({"bones": [{"name": "a", "rotation": -1e400}]})", "\"rotation\" should be a number", true},
        {R"({"bones": [{"name": "a", "z": 4294967296}]})", "\"z\" should be a whole number", true},
        {R"({"bones": [{"name": "a", "display": 2147483648}]})", "\"display\" should be a whole number", true},
        {R"({"bones": [{"name": "a"}], "movements": [{"name": "m", "tracks": {"a": [{"frame": 4294967297}]}}]})",
         "key frame #0: needs a \"frame\"", true},
        {R"({"movements": [{"name": "m", "length": 1e400}]})", "\"length\" should be a whole number", true},
    };
    for (const BadCase& c : cases) {
        ArmatureParseResult result = parseArmatureFile(c.text, "bad.ExportJson");
        // The file name has to lead into a message, so that a log line tells which file to mend.
        EXPECT_TRUE(mentions(result.problems, std::string("bad.ExportJson: ")));
        EXPECT_TRUE(mentions(result.problems, c.problem)) << c.text;
        // Compared both ways: data where none is expected fails just as missing data does.
        EXPECT_EQ(result.data.has_value(), c.stillArmature) << c.text;
    }
}

} // namespace
