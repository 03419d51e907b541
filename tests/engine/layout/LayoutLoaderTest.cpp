/*
 * Loads layouts from fixture files and from strings, then checks both the node tree and the log.
 * The rule behind the tests is that loading still gives a node when something is wrong: a field
 * that cannot be read keeps its default, the log names the file, the node's path and the reason,
 * and the rest is loaded. Picture frames are registered beforehand because a missing one is logged
 * too, and some tests demand an empty log.
 */
#include "engine/layout/LayoutLoader.h"

#include "engine/platform/FileUtils.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "support/EngineTest.h"
#include "support/FixturePath.h"
#include "support/LogCapture.h"
#include "support/TestFrames.h"

#include <memory>

using namespace engine;
using testing_support::EngineTest;
using testing_support::fixturePath;

namespace {

class LayoutLoaderTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Comes before the resource root and search path are set, since a reset afterwards would
        // undo them.
        FileUtils::resetInstance();
        FileUtils::getInstance().setResourceRoot(fixturePath("layouts"));
        for (const char* frame :
             {"title.png", "btn.png", "btn_down.png", "btn_off.png", "icon.png", "digits.png", "card.png"}) {
            // The size is part of the expectations: a button checked below has the 100 by 40 of
            // its picture.
            testing_support::registerTestFrame(frame, 100, 40);
        }
        testing_support::registerTestFrame("bar.png", 200, 20);
        testing_support::registerTestFrame("track.png", 300, 30);
        FileUtils::getInstance().addSearchPath(TESSAVO_RESOURCES);
        // Capturing starts last, so that nothing logged during the set-up counts against the tests
        // that want an empty log.
        logs = std::make_unique<testing_support::LogCapture>();
    }
    void TearDown() override {
        logs.reset();
        FileUtils::resetInstance();
        EngineTest::TearDown();
    }

    std::unique_ptr<testing_support::LogCapture> logs;
};

TEST_F(LayoutLoaderTest, AGoodLayoutBuildsItsNestedNodesWithEveryCommonField) {
    Node* root = LayoutLoader::load("basic.csb");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getName(), "root");
    Node* bg = root->getChildByName("bg");
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->getTag(), 7);
    EXPECT_EQ(bg->getPosition(), Vec2(640, 360));
    EXPECT_EQ(bg->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(bg->getContentSize(), (Size{1280, 720}));
    EXPECT_FALSE(bg->isCascadeOpacityEnabled());
    EXPECT_TRUE(bg->isCascadeColorEnabled());

    auto* title = bg->getChildByName<Sprite>("title");
    ASSERT_NE(title, nullptr);
    EXPECT_NE(title->getSpriteFrame(), nullptr);
    EXPECT_FLOAT_EQ(title->getScaleX(), 1.5f);
    EXPECT_FLOAT_EQ(title->getScaleY(), 0.5f);
    EXPECT_FLOAT_EQ(title->getRotation(), 30.0f);
    EXPECT_EQ(title->getOpacity(), 128);
    EXPECT_EQ(title->getColor(), (Color3B{255, 128, 0}));
    EXPECT_EQ(title->getLocalZOrder(), 2);

    Node* turned = root->getChildByName("turned");
    ASSERT_NE(turned, nullptr);
    // Only the y part is non-zero, so angles assigned to the wrong axis would show.
    EXPECT_EQ(turned->getRotation3D(), Vec3(0, 45, 0));
    EXPECT_EQ(turned->getColor(), (Color3B{10, 20, 30}));
    // The streamed front() is evaluated only when the check fails, and then the list has at least
    // one line.
    EXPECT_TRUE(logs->lines.empty()) << logs->lines.front();
}

TEST_F(LayoutLoaderTest, ButtonsTakeTheirPicturesStateAndNineSliceSettings) {
    Node* bg = LayoutLoader::load("basic.csb")->getChildByName("bg");
    auto* play = bg->getChildByName<ui::Button>("playButton");
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->getNormalFrameName(), "btn.png");
    EXPECT_EQ(play->getPressedFrameName(), "btn_down.png");
    EXPECT_EQ(play->getDisabledFrameName(), "btn_off.png");
    EXPECT_FALSE(play->isEnabled());
    // The disabled look has to be there straight after loading, without a touch or a frame step to
    // bring it about.
    EXPECT_EQ(play->getDisplayedState(), ui::Button::State::Disabled);
    EXPECT_EQ(play->getContentSize(), (Size{100, 40}));

    auto* wide = bg->getChildByName<ui::Button>("wideButton");
    ASSERT_NE(wide, nullptr);
    EXPECT_TRUE(wide->isScale9Enabled());
    // The insets give the part that stretches: 10 + 80 + 10 is the picture's width of 100, and 10
    // + 20 + 10 its height of 40. With nine-slice on, the button can be 300 wide without
    // stretching its borders.
    EXPECT_EQ(wide->getCapInsets(), (Rect{{10, 10}, {80, 20}}));
    EXPECT_EQ(wide->getContentSize(), (Size{300, 40}));
    EXPECT_FALSE(wide->isVisible());
    EXPECT_EQ(wide->getLocalZOrder(), -1);
}

TEST_F(LayoutLoaderTest, ALayoutThatFailsToParseLogsTheFileAndGivesAnEmptyNode) {
    Node* root = LayoutLoader::load("broken.csb");
    ASSERT_NE(root, nullptr);
    // The caller gets a node it can use without a null check, just one with nothing in it.
    EXPECT_EQ(root->getChildrenCount(), 0u);
    EXPECT_TRUE(logs->has({"[layout]", "broken.csb", "not valid JSON"}));
}

TEST_F(LayoutLoaderTest, AMissingLayoutFileLogsItsNameAndGivesAnEmptyNode) {
    Node* root = LayoutLoader::load("nowhere.csb");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getChildrenCount(), 0u);
    EXPECT_TRUE(logs->has({"nowhere.csb", "not found"}));
}

TEST_F(LayoutLoaderTest, AnUnknownKindLoadsAsAPlainNodeKeepingItsFieldsAndChildren) {
    Node* root = LayoutLoader::load("unknownKind.csb");
    Node* volume = root->getChildByName("volume");
    ASSERT_NE(volume, nullptr);
    // The kind from the file is not kept: the node reports the plain kind it was built as.
    EXPECT_EQ(LayoutLoader::kindOf(*volume), "Node");
    EXPECT_EQ(volume->getPosition(), Vec2(100, 50));
    EXPECT_NE(volume->getChildByName<Sprite>("track"), nullptr);
    EXPECT_TRUE(logs->has({"unknownKind.csb", "node \"volume\"", "unknown kind \"Slider\""}));
    // The unknown kind's own fields are not reported one by one.
    EXPECT_FALSE(logs->has({"\"thumb\""}));
}

TEST_F(LayoutLoaderTest, AMissingPictureIsLoggedWithTheFileAndTheNodesPath) {
    LayoutLoader::load("unknownKind.csb");
    // The path joins the names from below the root with slashes. The root's own name is not part
    // of it; messages about the root itself say (root).
    EXPECT_TRUE(logs->has({"unknownKind.csb", "node \"volume/track\"", "missing sprite frame \"slider_track.png\""}));
}

TEST_F(LayoutLoaderTest, AMisspeltKeyOrAWronglyTypedFieldIsLoggedAndTheDefaultKept) {
    Node* after = LayoutLoader::load("unknownKind.csb")->getChildByName("after");
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->getOpacity(), 255);
    // A misspelt key is not matched to the nearest known one, so the position stays at its
    // default.
    EXPECT_EQ(after->getPosition(), Vec2(0, 0));
    EXPECT_TRUE(logs->has({"node \"after\"", "unknown key \"postion\""}));
    EXPECT_TRUE(logs->has({"node \"after\"", "\"opacity\" should be"}));
}

TEST_F(LayoutLoaderTest, EveryWidgetKindLoadsWithItsOwnSettings) {
    Node* root = LayoutLoader::load("allWidgets.csb");
    // Since unknown keys and missing pictures are logged, an empty log also shows that the loader
    // knew every key in this file and found its pictures.
    EXPECT_TRUE(logs->lines.empty()) << logs->lines.front();
    auto* shelter = root->getChildByName<ui::ClippingPanel>("shelter");
    ASSERT_NE(shelter, nullptr);
    EXPECT_TRUE(shelter->isTouchEnabled());
    EXPECT_FALSE(shelter->isClippingEnabled());
    EXPECT_EQ(shelter->getBackgroundColorOpacity(), 160);

    Node* bg = root->getChildByName("bg");
    auto* start = bg->getChildByName<ui::Button>("startButton");
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->getTag(), 3);
    EXPECT_FALSE(start->isSwallowTouches());
    EXPECT_EQ(start->getDisabledFrameName(), "");

    auto* title = bg->getChildByName<ui::Text>("title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "SECRET GARDEN");
    EXPECT_FLOAT_EQ(title->getFontSize(), 32);
    EXPECT_EQ(title->getTextHorizontalAlignment(), TextHAlignment::Center);
    // The exact width depends on the font, so the test asks only that the text was measured.
    EXPECT_GT(title->getContentSize().width, 0);

    auto* number = bg->getChildByName<ui::TextAtlas>("numText");
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->getString(), "000345");
    // The six characters share a width of 120, which makes 20 for each. The leading zeros count,
    // as the value is kept as text.
    EXPECT_EQ(number->getContentSize(), (Size{120, 30}));
    EXPECT_EQ(number->getAnchorPoint(), Vec2(0, 0.5f));

    auto* loading = bg->getChildByName<ui::LoadingBar>("loadingBar");
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(LayoutLoader::kindOf(*loading), "LoadingBar");
    EXPECT_FLOAT_EQ(loading->getPercent(), 30);
    EXPECT_EQ(loading->getDirection(), ui::LoadingBar::Direction::Right);

    auto* exp = bg->getChildByName<ui::ProgressBar>("EXPBar");
    ASSERT_NE(exp, nullptr);
    EXPECT_EQ(exp->getBackgroundTextureName(), "track.png");
    EXPECT_FLOAT_EQ(exp->getPercent(), 99.9f);

    auto* frame = bg->getChildByName<ui::ImageView>("frame");
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isScale9Enabled());
    EXPECT_EQ(frame->getContentSize(), (Size{374, 341}));

    auto* template_ = bg->getChildByName<ui::ClippingPanel>("levelNameFrame");
    ASSERT_NE(template_, nullptr);
    EXPECT_TRUE(template_->isClippingEnabled());
    EXPECT_EQ(template_->getBackgroundImageName(), "card.png");

    auto* pages = bg->getChildByName<ui::PageView>("pageView");
    ASSERT_NE(pages, nullptr);
    ASSERT_EQ(pages->getPageCount(), 3u);
    // Pages are counted from 0, so page 1 is the second one. A page is also an ordinary child that
    // can be found by name.
    EXPECT_EQ(pages->getPage(1), pages->getChildByName("page2"));
    EXPECT_EQ(pages->getCurrentPageIndex(), 1);
    EXPECT_FLOAT_EQ(pages->getSwipeThreshold(), 300);
    EXPECT_FLOAT_EQ(pages->getScrollDuration(), 0.25f);
    EXPECT_NE(pages->getChildByName("page2")->getChildByName("hand"), nullptr);
}

TEST_F(LayoutLoaderTest, WidgetSettingsOutOfTheirRangeAreLoggedAndSkipped) {
    // Each case is a whole root node with one bad setting, paired with part of the expected
    // message. In the first, the single child makes one page, so 0 is the only valid index and 4
    // is refused.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"kind": "PageView", "currentPage": 4, "children": [{}]})", "\"currentPage\" 4 is not one of its 1 pages"},
        {R"({"kind": "LoadingBar", "direction": "up"})", "\"direction\" should be"},
        {R"({"kind": "Text", "text": "x"})", "a Text needs a \"font\""},
        {R"({"kind": "TextAtlas", "charMap": "digits.png", "itemWidth": 0, "itemHeight": 3})", "should be above 0"},
        {R"({"kind": "TextAtlas", "charMap": "nowhere.png", "itemWidth": 2, "itemHeight": 3})",
         "missing character map"},
        {R"({"kind": "TextAtlas", "charMap": "digits.png", "itemWidth": 2, "itemHeight": 3, "startChar": "01"})",
         "\"startChar\" should be one character"},
        {R"({"kind": "ClippingPanel", "backgroundOpacity": -1})", "\"backgroundOpacity\" should be 0..255"},
        {R"({"kind": "Button", "normal": "nowhere.png"})", "missing sprite frame \"nowhere.png\" (normal)"},
    };
    for (const auto& [node, logged] : cases) {
        // Emptied for each case, so that a message left by an earlier one cannot satisfy the
        // check.
        logs->lines.clear();
        EXPECT_NE(LayoutLoader::loadFromString("{\"root\": " + node + "}", "w.csb"), nullptr) << node;
        EXPECT_TRUE(logs->has({"w.csb", "(root)", logged})) << node;
    }
}

struct BadText {
    const char* text;
    const char* logged;
};

TEST_F(LayoutLoaderTest, TextsThatAreNoLayoutNeverCrashAndSayWhatIsWrong) {
    // The cases work inwards, from text that is no JSON, through a wrong top level or root, to
    // single bad fields. An entry without a usable name is called by its index, so the 7 in the
    // list of children is reported as #0.
    const std::vector<BadText> cases = {
        {"", "not valid JSON"},
        {"[1, 2]", "no \"root\" node"},
        {"{\"root\": 5}", "not a JSON object"},
        {"{\"root\": {\"children\": 3}}", "\"children\" should be a list"},
        {"{\"root\": {\"children\": [7, {\"name\": \"ok\"}]}}", "node \"#0\": not a JSON object"},
        {"{\"root\": {\"kind\": 4}}", "\"kind\" should be a string"},
        {"{\"root\": {\"size\": [-1, 2]}}", "\"size\" should be"},
        {"{\"root\": {\"opacity\": 300}}", "\"opacity\" should be 0..255"},
        {"{\"root\": {\"color\": \"#12345\"}}", "\"color\" should be"},
    };
    for (const BadText& c : cases) {
        logs->lines.clear();
        Node* root = LayoutLoader::loadFromString(c.text, "bad.csb");
        EXPECT_NE(root, nullptr) << c.text;
        EXPECT_TRUE(logs->has({"bad.csb", c.logged})) << c.text;
    }
}

struct OutOfRange {
    const char* node;
    const char* logged;
};

// Numbers a double or a float cannot hold used to abort the game (the JSON
// library throws) or convert with undefined results.
TEST_F(LayoutLoaderTest, NumbersBeyondTheirRangeLeaveOnlyTheirFieldAtItsDefault) {
    // The numbers fail at different limits. 1e400 is too large even for a double, while 1e39 fits
    // a double but no float. 4294967297 is 2^32 + 1 and would turn into tag 1 if cut to 32 bits,
    // -2147483649 is one below the smallest int, and 256 is one more than a colour part can hold.
    const std::vector<OutOfRange> cases = {
        {R"({"name": "n", "position": [1e400, 0]})", "\"position\" should be [x, y]"},
        {R"({"name": "n", "position": [0, -1e400], "tag": 3})", "\"position\" should be [x, y]"},
        {R"({"name": "n", "scale": 1e39})", "\"scale\" should be a number or [x, y]"},
        {R"({"name": "n", "rotation": [0, 0, 1e400]})", "\"rotation\" should be"},
        {R"({"name": "n", "tag": 4294967297})", "\"tag\" should be a whole number within int range"},
        {R"({"name": "n", "z": -2147483649})", "\"z\" should be a whole number within int range"},
        {R"({"name": "n", "opacity": 18446744073709551615})", "\"opacity\" should be"},
        {R"({"name": "n", "color": [256, 0, 1e400]})", "\"color\" should be"},
        {R"({"name": "n", "kind": "PageView", "swipeThreshold": 1e400})", "\"swipeThreshold\" should be a number"},
    };
    for (const auto& [node, logged] : cases) {
        logs->lines.clear();
        // The conversion to std::string is needed because a literal and a const char* cannot be
        // joined with +.
        Node* root = LayoutLoader::loadFromString("{\"root\": " + std::string(node) + "}", "w.csb");
        ASSERT_NE(root, nullptr) << node;
        // The name stands in the same object as the bad number, so reading it shows that the node
        // was not thrown away as a whole. The checks after it are the defaults, the same for every
        // case.
        EXPECT_EQ(root->getName(), "n") << node;
        EXPECT_EQ(root->getPosition(), Vec2(0, 0)) << node;
        EXPECT_EQ(root->getScaleX(), 1.0f) << node;
        EXPECT_EQ(root->getLocalZOrder(), 0) << node;
        EXPECT_EQ(root->getOpacity(), 255) << node;
        EXPECT_TRUE(logs->has({"w.csb", "node \"(root)\"", logged})) << node;
    }
}

TEST_F(LayoutLoaderTest, ManyOverflowingNumbersStillLoadTheRestOfTheFile) {
    std::string children;
    // Two overflowing numbers in each of 20 children make 40, which has to stay within the number
    // of overflows the parser puts up with before it refuses a whole text.
    for (int i = 0; i < 20; ++i) children += std::string(i ? "," : "") + R"({"position": [1e999, 2e999]})";
    Node* root = LayoutLoader::loadFromString(R"({"root": {"name": "r", "children": [)" + children + "]}}", "many.csb");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getName(), "r");
    EXPECT_EQ(root->getChildrenCount(), 20u);
    // The last child is reported too, so reading went on to the end of the list.
    EXPECT_TRUE(logs->has({"many.csb", "node \"#19\"", "\"position\""}));
}

TEST_F(LayoutLoaderTest, NestingBeyondTheLimitIsCutOffInsteadOfExhaustingTheStack) {
    std::string text = "{\"root\": ";
    // Opens 200 nodes, each the only child of the one before, and the second loop closes as many.
    // The text is valid JSON, so only its depth can be objected to.
    for (int i = 0; i < 200; ++i) text += "{\"children\": [";
    text += "{}";
    for (int i = 0; i < 200; ++i) text += "]}";
    text += "}";
    // Only what lies below the limit is dropped; the outer nodes are still returned.
    EXPECT_NE(LayoutLoader::loadFromString(text, "deep.csb"), nullptr);
    EXPECT_TRUE(logs->has({"deep.csb", "nested deeper than"}));
}

} // namespace
