// The shipped art against what the game asks of it: every sprite frame that the
// code or a layout names is in a sheet, every layout holds the nodes its scene
// looks up, and the sheets stay within the size limits.

#include "headless/SimCommand.h"
#include "support/LogCapture.h"

#include "engine/app/EngineReset.h"
#include "engine/scene/SpriteFrameList.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The folder comes from the build as a macro. framesInCode takes its parent to reach the sources,
// so the Classes folder has to sit beside it, and the value must not end in a separator:
// parent_path would then give the same folder back.
const fs::path kResources = TESSAVO_RESOURCES;
const fs::path kRes = kResources / "res";

// A file that cannot be opened gives an empty string and no error, so callers have to notice the
// emptiness themselves: pngSize answers 0 by 0, a JSON parse is discarded, a frame list stays
// empty. Binary mode keeps PNG bytes unchanged on platforms that translate line ends.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Zero by zero means that no size could be read.
struct SheetSize {
    int width = 0;
    int height = 0;
};

// Width and height from a PNG's header chunk.
SheetSize pngSize(const fs::path& path) {
    const std::string bytes = readFile(path);
    // The signature takes 8 bytes, the length and type of the first chunk another 8, then width
    // and height 4 each, which makes 24. The comparison starts at index 1 because the byte before
    // "PNG" is not a text character.
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {};
    auto be32 = [&](std::size_t at) {
        int value = 0;
        // PNG stores numbers with the high byte first. The cast keeps a byte of 0x80 or more from
        // turning negative and setting the upper bits. For example, the bytes 0, 0, 8, 0 give 8
        // after the third step and 8 * 256 = 2048 after the fourth.
        for (std::size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
        return value;
    };
    return {be32(16), be32(20)};
}

// Each name does three jobs: it names the plist, it names the picture, and without its "material"
// ending it is the prefix that the sheet's frames must carry. Frames of a sheet that is not listed
// here count as absent in every test that uses allFrames.
const std::array<std::string, 9> kSheets{
    "end_material",          "function_material",  "game_material",  "home_material",   "level_info_material",
    "level_select_material", "more_game_material", "state_material", "unlock_material",
};

// What readSheet could gather about one sheet. Parts that could not be read stay empty or zero,
// and the first test turns those into failures.
struct Sheet {
    std::set<std::string> frames;
    SheetSize declared;
    std::string texture;
};

// The sheet's frames and picture as the engine reads them, and the metadata's declared size.
Sheet readSheet(const std::string& sheet) {
    const std::string text = readFile(kRes / "plist" / (sheet + ".plist"));
    Sheet out;
    std::string error;
    // The parser's error text is dropped. A list that does not parse leaves frames and texture
    // empty, which the sheet test reports.
    if (auto list = engine::parseSpriteFrameList(text, error)) {
        out.texture = list->textureFileName;
        for (const engine::SpriteFrameEntry& frame : list->frames) out.frames.insert(frame.name);
    }
    const std::size_t metadata = text.find("<key>metadata</key>");
    // The search starts at the metadata key so that a size key earlier in the text is not taken by
    // mistake. Without metadata it starts at 0, but the result is then ignored by the condition
    // below.
    const std::size_t size = text.find("<key>size</key>", metadata == std::string::npos ? 0 : metadata);
    // Starting at the end of the text when there is no size key makes this search fail too, so no
    // unrelated brace string is read as the size.
    const std::size_t brace = text.find("<string>{", size == std::string::npos ? text.size() : size);
    if (metadata != std::string::npos && brace != std::string::npos) {
        // The text "<string>{1024,512}" sets width 1024 and height 512. If the numbers do not
        // match the pattern, the fields keep their zeros.
        std::sscanf(text.c_str() + brace, "<string>{%d,%d}", &out.declared.width, &out.declared.height);
    }
    return out;
}

// Every frame of every sheet, with the sheet that holds it.
std::map<std::string, std::string> allFrames() {
    std::map<std::string, std::string> frames;
    for (const std::string& sheet : kSheets) {
        // The loop's reference to the frames member keeps the whole temporary Sheet alive until
        // the loop ends. emplace does not overwrite, so a frame name found in two sheets stays
        // with the one listed first in kSheets.
        for (const std::string& frame : readSheet(sheet).frames) frames.emplace(frame, sheet);
    }
    return frames;
}

// The frames the game names, as its rules fix them; the code adds its own below.
std::vector<std::string> namedFrames() {
    std::vector<std::string> names{
        "game_sound_dark_button.png",
        "game_sound_light_button.png",
        "game_sound_dark_slide_button.png",
        "game_sound_light_slide_button.png",
        "game_sound_light_slide_button_arrow.png",
        "game_link_dark_button.png",
        "game_link_light_button.png",
        "game_link_dark_line.png",
        "game_link_light_line.png",
        "game_effect_text_perfect.png",
        "game_effect_text_good.png",
        "game_effect_text_bad.png",
        "game_effect_text_miss.png",
        "function_text_bg.png",
        "function_ready_text.png",
        "function_go_text.png",
        "function_pause_button.png",
        "function_resume_button.png",
        "end_grade_s.png",
        "end_grade_a.png",
        "end_grade_b.png",
        "end_grade_c.png",
        "end_grade_d.png",
        "level_select_frame.png",
        "level_select_frame_shadow.png",
        "level_select_start_button.png",
        "level_select_lock.png",
        "level_select_star.png",
        "level_select_lv_text.png",
        "level_select_grade_slot.png",
        "level_select_grade_s.png",
        "level_select_grade_a.png",
        "level_select_grade_b.png",
        "level_select_grade_c.png",
        "level_select_grade_d.png",
        "level_select_more_songs_text.png",
        "state_hand.png",
        "state_skip_button.png",
        "state_dot.png",
        "state_dot_selected.png",
        "state_1_text.png",
        "state_2_text.png",
        "state_3_text.png",
    };
    // Each entry becomes a full frame name, such as "level_select_image_sd.png" for "sd". A new
    // song card needs its entry here for its picture to be checked by this list.
    for (const char* card : {"sd",    "jasmine", "ls",   "tgwffts",   "sg",         "braveheart", "poy",  "awl", "awm",
                             "ly",    "fh",      "sn",   "butterfly", "snowdreams", "irly",       "giag", "fe",  "gvb",
                             "canon", "alaylm",  "rfiy", "summer",    "sotrs",      "cc",         "cr"}) {
        names.push_back(std::string("level_select_image_") + card + ".png");
    }
    return names;
}

// The string literals ending in ".png" in a source text.
std::vector<std::string> pngLiterals(const std::string& text) {
    std::vector<std::string> found;
    // The percent sign is let in so that patterns such as "state_%d_text.png" are found whole. The
    // cast is needed because isalnum is undefined for negative char values.
    const auto isNameChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '%'; };
    // The closing quote is part of the search text, so ".png" in the middle of a longer string or
    // in a plain comment does not match. Here end is the position of the dot.
    for (std::size_t end = text.find(".png\""); end != std::string::npos; end = text.find(".png\"", end + 1)) {
        std::size_t begin = end;
        while (begin > 0 && isNameChar(text[begin - 1])) --begin;
        // Walking back must have passed at least one name character and stopped right after an
        // opening quote. A bare ".png" used to build a name is therefore skipped, and so is a
        // literal with a folder in it, because the walk stops at the slash.
        if (begin == end || begin == 0 || text[begin - 1] != '"') continue;
        // The length is the name plus the 4 characters of ".png", without the closing quote.
        found.push_back(text.substr(begin, end + 4 - begin));
    }
    return found;
}

// Picture names written as literals in the game's sources; "%d" stands for 1 to 3.
std::set<std::string> framesInCode() {
    std::set<std::string> names;
    // Subfolders are searched as well. If the folder does not exist, the iterator throws and the
    // calling test fails, instead of going on with an empty set.
    for (const auto& entry : fs::recursive_directory_iterator(kResources.parent_path() / "Classes")) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        for (const std::string& name : pngLiterals(readFile(entry.path()))) {
            if (name.find("_material.png") != std::string::npos) continue; // a sheet, not a frame
            const std::size_t hole = name.find("%d");
            if (hole == std::string::npos) {
                names.insert(name);
                continue;
            }
            // The two characters "%d" are replaced by one digit, on a fresh copy for each digit.
            // For instance "state_%d_text.png" yields "state_1_text.png", "state_2_text.png" and
            // "state_3_text.png", and all three must then exist as frames.
            for (char k : {'1', '2', '3'}) names.insert(std::string(name).replace(hole, 2, 1, k));
        }
    }
    return names;
}

// These are read directly as JSON for their picture names. The node checks further down have their
// own list in layoutCases, so a new layout has to be entered in both.
const std::array<std::string, 9> kLayouts{
    "GameScene.csb",         "FunctionLayer.csb",        "endScene.csb",  "homeScene.csb",    "LevelSelectScene.csb",
    "unlockDialogLayer.csb", "levelInfoDialogLayer.csb", "helpScene.csb", "loadingScene.csb",
};

// Picture names of every node of a layout file, with the node's name.
void collectLayoutPictures(const nlohmann::json& node, std::vector<std::pair<std::string, std::string>>& out) {
    // These are the keys under which a picture name is looked for. A node can add several entries,
    // one for each button state for example. A key that is absent, empty or not a string adds
    // nothing, and a picture stored under another key would go unchecked.
    for (const char* key : {"frame", "normal", "pressed", "disabled", "charMap", "background", "backgroundImage"}) {
        if (node.contains(key) && node[key].is_string() && !node[key].get<std::string>().empty()) {
            out.emplace_back(node.value("name", std::string()), node[key].get<std::string>());
        }
    }
    if (node.contains("children")) {
        // Recursion visits the whole tree and adds to the same list, a parent's pictures before
        // those of its children.
        for (const auto& child : node["children"]) collectLayoutPictures(child, out);
    }
}

TEST(ArtContent, EverySheetHasItsTextureAndFrameListWithTheSizeItDeclares) {
    for (const std::string& sheet : kSheets) {
        SCOPED_TRACE(sheet);
        const Sheet list = readSheet(sheet);
        EXPECT_FALSE(list.frames.empty());
        EXPECT_EQ(list.texture, sheet + ".png");
        const SheetSize actual = pngSize(kRes / "texture" / (sheet + ".png"));
        // The size declared in the plist must equal the real one, which catches a picture that was
        // exported again without its frame list.
        EXPECT_EQ(actual.width, list.declared.width);
        EXPECT_EQ(actual.height, list.declared.height);
        // An unreadable picture gives width 0, and so does a plist whose size was not found. The
        // two would pass as equal above, so this check is what makes that case fail.
        EXPECT_GT(actual.width, 0);
        EXPECT_LE(actual.width, 2048);
        EXPECT_LE(actual.height, 2048);
    }
}

TEST(ArtContent, EachFrameLivesInTheSheetOfItsPrefix) {
    for (const auto& [frame, sheet] : allFrames()) {
        // Dropping the 8 characters of "material" keeps the underscore: "level_select_material"
        // becomes "level_select_".
        const std::string prefix = sheet.substr(0, sheet.size() - std::string("material").size());
        // rfind with position 0 can only match at the very start, so this is a starts-with test.
        EXPECT_EQ(frame.rfind(prefix, 0), 0u) << frame << " is in " << sheet;
        // "level_info_" frames must not fall into the level select sheet and the other way round.
        if (sheet == "level_select_material") {
            EXPECT_NE(frame.rfind("level_info_", 0), 0u) << frame;
        }
    }
}

TEST(ArtContent, EveryFrameTheGameNamesIsInASheet) {
    const auto frames = allFrames();
    std::set<std::string> wanted(framesInCode());
    // An empty scan would leave only the fixed list to check and the test could pass without
    // looking at the code. This name is therefore expected from the scan alone, before the fixed
    // names are merged in.
    EXPECT_TRUE(wanted.count("game_sound_dark_button.png")) << "the source scan finds nothing";
    for (const std::string& name : namedFrames()) wanted.insert(name);
    for (const std::string& name : wanted) EXPECT_TRUE(frames.count(name)) << "no frame " << name;
}

TEST(ArtContent, EveryPictureALayoutNamesIsAFrameOrALoadingPicture) {
    const auto frames = allFrames();
    for (const std::string& file : kLayouts) {
        SCOPED_TRACE(file);
        // The arguments after the text mean no callback, no exceptions and comments allowed.
        // Broken or absent JSON comes back as a discarded value, which the next line has to test
        // before the tree is used.
        const auto layout = nlohmann::json::parse(readFile(kRes / "csb" / file), nullptr, false, true);
        ASSERT_FALSE(layout.is_discarded());
        std::vector<std::pair<std::string, std::string>> pictures;
        collectLayoutPictures(layout["root"], pictures);
        // Finding no picture at all would make the loop below pass without checking anything.
        EXPECT_FALSE(pictures.empty());
        for (const auto& [node, picture] : pictures) {
            // The loading scene shows before any sheet is loaded: its pictures are files.
            const bool loose = file == "loadingScene.csb" && fs::exists(kRes / "texture" / picture);
            EXPECT_TRUE(frames.count(picture) || loose) << node << ": " << picture;
        }
    }
}

// One node as the listing describes it. A node that is listed without a visible entry counts as
// shown.
struct LayoutNode {
    std::string kind;
    bool visible = true;
};

// path -> node, as `tessavo-sim layout` lists it, run in this process.
std::map<std::string, LayoutNode> listLayout(const std::string& file) {
    // The engine is reset before the run so that nothing from an earlier test is left in it, and
    // again afterwards so that the next user does not inherit the loaded layout.
    engine::resetEngine();
    testing_support::LogCapture quiet;
    std::ostringstream out, err;
    // The result of the run is not looked at. A failed run shows up as an empty or short map,
    // which the callers turn into test failures.
    sim::runSim({"layout", file, "--resources", kResources.string()}, out, err);
    engine::resetEngine();
    std::map<std::string, LayoutNode> nodes;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
        const auto entry = nlohmann::json::parse(line, nullptr, false);
        // Lines that are not JSON or have no path are passed over, so other output between the
        // node lines does no harm.
        if (entry.is_discarded() || !entry.contains("path")) continue;
        // If two nodes share a path, the later line replaces the earlier one.
        nodes[entry["path"].get<std::string>()] = {entry.value("kind", std::string()), entry.value("visible", true)};
    }
    return nodes;
}

// One node that a scene relies on. With parents listed first, the test stops at the topmost absent
// node and does not blame one of its children.
struct Expected {
    const char* path; // from the layout root, parents first
    const char* kind; // "" when any node will do
};

struct LayoutCase {
    const char* file;
    std::vector<Expected> nodes;
};

// The table mirrors the lookups made by the scenes. Renaming or moving a node in a layout, or
// changing its kind, has to be matched here and in the scene that uses it.
std::vector<LayoutCase> layoutCases() {
    return {
        {"loadingScene.csb", {{"bg", ""}, {"bg/loadingBar", "LoadingBar"}}},
        {"GameScene.csb", {{"gameNode", ""}, {"gameNode/scanner", ""}}},
        {"FunctionLayer.csb",
         {{"progressDot", ""},
          {"scoreNumText", "TextAtlas"},
          {"comboNode", ""},
          {"comboNode/numText", "TextAtlas"},
          {"pauseButton", "Button"},
          {"pauseNode", ""},
          {"pauseNode/resumeButton", "Button"},
          {"pauseNode/retryButton", "Button"},
          {"pauseNode/songsButton", "Button"},
          {"pauseNode/homeButton", "Button"},
          {"pauseNode/shelter", ""},
          {"pauseNode/bottomBar", ""}}},
        {"endScene.csb",
         {{"bg", ""},
          {"bg/topShadow", ""},
          {"bg/bottomShadow", ""},
          {"bg/backButton", "Button"},
          {"bg/replayButton", "Button"},
          {"bg/notesBarButton", "Button"},
          {"bg/levelBarButton", "Button"},
          {"bg/notesBarButton/numText", "TextAtlas"},
          {"bg/levelBarButton/numText", "TextAtlas"},
          {"bg/gameCenterNode", ""},
          {"bg/gameCenterNode/gameCenterButton", "Button"},
          {"bg/dataNode", ""},
          {"bg/dataNode/line1", ""},
          {"bg/dataNode/line2", ""},
          {"bg/dataNode/highestComboText", ""},
          {"bg/dataNode/perfectText", ""},
          {"bg/dataNode/goodText", ""},
          {"bg/dataNode/badText", ""},
          {"bg/dataNode/missText", ""},
          {"bg/dataNode/text", ""},
          {"bg/dataNode/scoreNumText", "TextAtlas"},
          {"bg/dataNode/highestComboNumText", "TextAtlas"},
          {"bg/dataNode/perfectNumText", "TextAtlas"},
          {"bg/dataNode/goodNumText", "TextAtlas"},
          {"bg/dataNode/badNumText", "TextAtlas"},
          {"bg/dataNode/missNumText", "TextAtlas"},
          {"bg/dataNode/gradeScore", ""},
          {"bg/dataNode/gradeScore/icon", "Sprite"},
          {"bg/dataNode/newRecord", "Sprite"},
          {"bg/awardNode", ""},
          {"bg/awardNode/awardNumText", "Text"},
          {"bg/awardNode/note", ""},
          {"bg/awardNode/light", ""},
          {"bg/awardNode/levelUp", ""},
          {"bg/unlockBg", ""},
          {"bg/unlockBg/nameText1", "Text"},
          {"bg/unlockBg/nameText2", "Text"},
          {"bg/unlockBg/levelNumText", "TextAtlas"}}},
        {"homeScene.csb",
         {{"bg", ""},
          {"bg/title", ""},
          {"bg/line", ""},
          {"bg/notes", ""},
          {"bg/playButton", "Button"},
          {"bg/settingButton", "Button"},
          {"bg/settingNode", ""},
          {"bg/settingNode/dialog", ""},
          {"bg/settingNode/shelterButton", "Button"},
          {"bg/settingNode/gameCenterButton", "Button"},
          {"bg/settingNode/gameCenterText", ""},
          {"bg/settingNode/rateButton", "Button"},
          {"bg/settingNode/rateText", ""},
          {"bg/settingNode/moreGameButton", "Button"},
          {"bg/settingNode/moreGameText", ""},
          {"bg/settingNode/helpButton", "Button"},
          {"bg/settingNode/helpText", ""}}},
        {"LevelSelectScene.csb",
         {{"bg", ""},
          {"bg/levelsNode", ""},
          {"bg/leftPageButton", "Button"},
          {"bg/rightPageButton", "Button"},
          {"bg/backButton", "Button"},
          {"bg/notesBarButton", "Button"},
          {"bg/levelBarButton", "Button"},
          {"bg/notesBarButton/numText", "TextAtlas"},
          {"bg/levelBarButton/numText", "TextAtlas"},
          {"bg/recordNode", ""},
          {"bg/recordNode/highScoreNumText", "TextAtlas"},
          {"bg/recordNode/comboNumText", "TextAtlas"},
          {"bg/levelNameFrame", "ClippingPanel"}}},
        {"unlockDialogLayer.csb",
         {{"shelter", ""}, {"bg", ""}, {"bg/yesButton", "Button"}, {"bg/noButton", "Button"}, {"bg/text", "Text"}}},
        {"levelInfoDialogLayer.csb",
         {{"closeButton", "Button"},
          {"shelter", ""},
          {"bg", ""},
          {"bg/levelNumText1", "TextAtlas"},
          {"bg/levelNumText2", "Text"},
          {"bg/nextLevelNumText", "Text"},
          {"bg/EXPBar", "ProgressBar"},
          {"bg/EXPPercentNumText", "Text"}}},
        {"helpScene.csb",
         {{"bg", ""},
          {"bg/dotNode", ""},
          {"bg/dotNode/dot1", "Sprite"},
          {"bg/dotNode/dot2", "Sprite"},
          {"bg/dotNode/dot3", "Sprite"},
          {"bg/scanner", ""},
          {"bg/leasonBar", ""},
          {"bg/leasonBar/number", "Sprite"},
          {"bg/pageView", "PageView"},
          {"bg/pageView/page1", ""},
          {"bg/pageView/page2", ""},
          {"bg/pageView/page3", ""},
          {"bg/pageView/page2/hand", ""},
          {"bg/pageView/page3/hand", ""},
          {"bg/backButton", "Button"}}},
    };
}

TEST(ArtContent, EveryLayoutHoldsTheNodesItsSceneLooksUp) {
    for (const LayoutCase& layout : layoutCases()) {
        SCOPED_TRACE(layout.file);
        const auto nodes = listLayout(layout.file);
        ASSERT_FALSE(nodes.empty()) << "tessavo-sim layout listed nothing";
        for (const Expected& expected : layout.nodes) {
            auto it = nodes.find(expected.path);
            // This has to be an ASSERT, since the iterator is dereferenced below. It ends the
            // whole test, so later layouts are not checked in that run.
            ASSERT_NE(it, nodes.end()) << "no node " << expected.path;
            // Looking at the first character tells an empty kind from a filled one. With "" the
            // node only has to exist.
            if (*expected.kind) {
                EXPECT_EQ(it->second.kind, expected.kind) << expected.path;
            }
        }
    }
}

// These nodes must already be hidden in the layout file itself, so that nothing shows before a
// scene decides to reveal it. levelUp has an entry beside its parent awardNode because its own
// flag has to be off too.
TEST(ArtContent, NodesTheScenesRevealStartHidden) {
    const std::vector<std::pair<const char*, const char*>> hidden{
        {"FunctionLayer.csb", "comboNode"}, {"endScene.csb", "bg/dataNode/newRecord"},
        {"endScene.csb", "bg/awardNode"},   {"endScene.csb", "bg/awardNode/levelUp"},
        {"endScene.csb", "bg/unlockBg"},
    };
    for (const auto& [file, path] : hidden) {
        const auto nodes = listLayout(file);
        auto it = nodes.find(path);
        ASSERT_NE(it, nodes.end()) << file << ": " << path;
        EXPECT_FALSE(it->second.visible) << file << ": " << path;
    }
}

// The note removes the effect when a movement completes: each must be a short
// burst that has faded out by then, drawn from frames of the sheets.
TEST(ArtContent, TheHitEffectHasAShortFadingBurstForEachNoteKind) {
    const auto effect =
        nlohmann::json::parse(readFile(kRes / "armature" / "soundButtonEffect.ExportJson"), nullptr, false, true);
    ASSERT_FALSE(effect.is_discarded());
    const auto frames = allFrames();
    for (const auto& bone : effect["bones"]) {
        for (const auto& display : bone["displays"]) {
            EXPECT_TRUE(frames.count(display.get<std::string>())) << display;
        }
    }
    // This is a double so that the divisions below keep their fraction. A file without fps counts
    // as 60 frames a second.
    const double fps = effect.value("fps", 60.0);
    for (const char* name : {"boom", "boom2", "boom3"}) {
        SCOPED_TRACE(name);
        const nlohmann::json* movement = nullptr;
        for (const auto& m : effect["movements"]) {
            // The pointer refers into the parsed effect, which has to outlive it. If a name occurs
            // twice, the last movement is the one checked.
            if (m.value("name", std::string()) == name) movement = &m;
        }
        ASSERT_NE(movement, nullptr);
        EXPECT_FALSE(movement->value("loop", false));
        const int length = movement->value("length", 0);
        // Length is counted in frames. At 60 fps the bounds allow 18 to 30 frames, since 18 / 60
        // is 0.3 and 30 / 60 is 0.5. A movement without a length counts as 0 and fails here.
        EXPECT_GE(length / fps, 0.3);
        EXPECT_LE(length / fps, 0.5);
        ASSERT_FALSE((*movement)["tracks"].empty());
        for (const auto& [bone, keys] : (*movement)["tracks"].items()) {
            ASSERT_FALSE(keys.empty()) << bone;
            // The last key must lie within the movement, otherwise the movement would end before
            // the fade reaches it.
            EXPECT_LE(keys.back().value("frame", 0), length) << bone;
            // A last key without an opacity counts as fully opaque and fails, so the fade to 0 has
            // to be written out in the file.
            EXPECT_EQ(keys.back().value("opacity", 255.0), 0.0) << bone << " still shows when the movement ends";
        }
    }
}

// Notes compare their own positions with screen positions.
TEST(ArtContent, TheGameNodeStandsAtTheOriginWithoutScale) {
    const auto layout = nlohmann::json::parse(readFile(kRes / "csb" / "GameScene.csb"), nullptr, false, true);
    ASSERT_FALSE(layout.is_discarded());
    const nlohmann::json* gameNode = nullptr;
    ASSERT_TRUE(layout["root"].contains("children"));
    for (const auto& child : layout["root"]["children"]) {
        if (child.value("name", std::string()) == "gameNode") gameNode = &child;
    }
    ASSERT_NE(gameNode, nullptr);
    // A position that is not written counts as the origin. JSON numbers compare by value, so 0.0
    // in the file equals 0 here.
    EXPECT_EQ(gameNode->value("position", nlohmann::json::array({0, 0})), nlohmann::json::array({0, 0}));
    // Only a single number equal to 1, or no scale at all, passes. A pair such as [1, 1] is an
    // array and would not be equal.
    EXPECT_EQ(gameNode->value("scale", nlohmann::json(1)), nlohmann::json(1));
    // The anchor is only checked when the node has a size as well. With both present it must be
    // the lower corner, 0 and 0.
    EXPECT_FALSE(gameNode->contains("anchor") && gameNode->contains("size") &&
                 (*gameNode)["anchor"] != nlohmann::json::array({0, 0}));
}

TEST(ArtContent, AllArtTogetherStaysUnderTwelveMegabytes) {
    std::uintmax_t total = 0;
    for (const char* folder : {"texture", "plist", "csb", "armature", "fonts"}) {
        // A folder that is not there adds nothing, whereas the iterator below would throw on it.
        if (!fs::exists(kRes / folder)) continue;
        // Only the files directly in each folder are added up, not those in subfolders.
        for (const auto& entry : fs::directory_iterator(kRes / folder)) total += entry.file_size();
    }
    EXPECT_LT(total, 12u * 1024 * 1024);
}

TEST(ArtContent, TheFontIsShippedWithItsLicence) {
    // file_size throws when the font is absent, which fails the test too. The lower bound catches
    // an empty or cut-off file.
    EXPECT_GT(fs::file_size(kRes / "fonts" / "calibri.ttf"), 100000u);
    // An absent licence file reads as an empty string, so the phrase is not found and the check
    // fails.
    EXPECT_NE(readFile(kRes / "fonts" / "calibri.ttf.LICENSE").find("SIL Open Font License"), std::string::npos);
}

} // namespace
