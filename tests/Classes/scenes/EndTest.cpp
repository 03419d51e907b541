/*
 * Checks the results scene that follows a song: what it stores, what it shows, and when. A test
 * prepares the player's saved state if it needs to, opens the scene with the data of one game, and
 * then steps frames to moments counted from that opening. The result is settled while the scene is
 * built, and the display catches up later: figures from 0.7 s, grade at 2.4, level at 3.5, notes
 * at 6.0. Sounds and scene changes are read back from the harness trace.
 */
#include "scenes/End.h"

#include "scenes/BaseDialogLayer.h"
#include "scenes/LevelInfoDialogLayer.h"
#include "services/Manager.h"
#include "support/SceneFixture.h"

#include "engine/app/Director.h"
#include "engine/base/Create.h"
#include "engine/bridge/RecordingJavaBridge.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kFps = 60;

// Song 2, 240 of 300: an A on a song never scored, earning 10 notes and
// about 12.6 EXP at level 1.
constexpr EndData kAGame{2, 300, 240, 12, 3, 2, 1, 0};
// 30 of 300: a D.
constexpr EndData kDGame{2, 300, 30, 4, 1, 0, 1, 9};

// Adding half a frame rounds to the nearest, so a product that falls just short of a whole number
// keeps its frame: 3.55 s is 213 frames, not 212.
int frames(float seconds) { return static_cast<int>(seconds * static_cast<float>(kFps) + 0.5f); }

// A dialog that only notes that it was asked to close, then goes.
class ClosingDialog : public BaseDialogLayer {
public:
    static ClosingDialog* create() { return engine::createInitialized<ClosingDialog>(); }
    void backClick() override {
        ++closes;
        closeWithAnimation(nullptr, nullptr, nullptr);
    }
    int closes = 0;
};

class EndTest : public testing_support::SceneFixture {
protected:
    // The harness hands the game its frame clock, so the counters below
    // follow the stepped frames and never the wall clock.

    // Builds the results of `game` and runs them; times count from here.
    void open(const EndData& game) {
        // Must come before createScene, because the game is settled while the scene is built.
        Manager::setEndData(game);
        run(End::createScene());
        end = dynamic_cast<End*>(runningScene()->getChildren().front());
        ASSERT_NE(end, nullptr);
        // Time 0 is the frame on which run returned, so frames spent on starting the scene do not
        // count.
        startFrame = harness->frame();
    }

    // Steps until `seconds` have passed since the scene was opened.
    void stepTo(float seconds) {
        // The target is absolute and a moment already past steps nothing, so calls must name
        // rising times. After stepTo(2.95), stepTo(3.3) runs 198 - 177 = 21 frames.
        const int target = startFrame + frames(seconds);
        if (harness->frame() < target) step(target - harness->frame());
    }
    float elapsed() const { return static_cast<float>(harness->frame() - startFrame) / kFps; }

    // Searches afresh at each call, so it gives null once a node has removed itself. It is also
    // null when opening failed, as the assertion in open returns from open alone.
    engine::Node* node(const std::string& name) const { return end ? end->findDescendantByName(name) : nullptr; }
    // Both bars have a child called numText, so the search starts from the bar instead of the
    // scene.
    engine::Node* barLabel(const std::string& bar) const {
        engine::Node* button = node(bar);
        return button ? button->getChildByName("numText") : nullptr;
    }
    // A null label fails both casts and gives the placeholder text, which makes a comparison fail
    // instead of crashing.
    static std::string textOf(const engine::Node* label) {
        if (auto* atlas = dynamic_cast<const engine::ui::TextAtlas*>(label)) return atlas->getString();
        if (auto* text = dynamic_cast<const engine::ui::Text*>(label)) return text->getString();
        return "(no label)";
    }
    std::string text(const std::string& name) const { return textOf(node(name)); }

    // The moment (seconds since opening) each play of a sound file began.
    std::vector<float> soundTimes(const std::string& file) const {
        std::vector<float> times;
        for (const auto& entry : harness->traced("sound")) {
            // Part of the file name is enough, such as end_award_notes.
            if (entry["file"].get<std::string>().find(file) == std::string::npos) continue;
            times.push_back(static_cast<float>(entry["frame"].get<int>() - startFrame) / kFps);
        }
        return times;
    }
    // The scene asked for after opening: the name of the scene that came, or
    // the number of one the router could not build yet; none if neither.
    std::optional<std::string> requestedScene() const {
        for (const auto& entry : harness->trace()) {
            if (entry["frame"].get<int>() < startFrame) continue;
            if (entry["ev"] == "scene" && entry["scene"] != "End") return entry["scene"].get<std::string>();
            if (entry["ev"] == "log") {
                const std::string line = entry["text"].get<std::string>();
                if (line.rfind("scene ", 0) == 0 && line.find("not available") != std::string::npos) {
                    // Takes the word after "scene ": a line that begins "scene 2 not available"
                    // gives "2".
                    return line.substr(6, line.find(' ', 6) - 6);
                }
            }
        }
        return std::nullopt;
    }
    bool logged(const std::string& piece) const {
        for (const auto& entry : harness->traced("log")) {
            if (entry["text"].get<std::string>().find(piece) != std::string::npos) return true;
        }
        return false;
    }

    End* end = nullptr;
    int startFrame = 0;
};

void expectNear(const std::vector<float>& times, const std::vector<float>& expected, const char* what) {
    // Comparing the counts first also catches a sound played twice or not at all, and keeps the
    // index in range below. Each time may then be off by 2.5 frames, about 0.042 s.
    ASSERT_EQ(times.size(), expected.size()) << what;
    for (std::size_t i = 0; i < times.size(); ++i) {
        EXPECT_NEAR(times[i], expected[i], 2.5f / kFps) << what << " #" << i;
    }
}

TEST_F(EndTest, TheGameIsSettledAndStoredBeforeTheFirstFrame) {
    open(kAGame);
    // No frame has been stepped yet. The award of 10 is already in the saved balance, 50 + 10 =
    // 60, while the bar waits for its own moment to show it.
    EXPECT_EQ(Manager::getRecord(2), Record(ScoreGrade::A, 240, 12, 80));
    EXPECT_EQ(Manager::getNotesNumber(), 60);
    EXPECT_EQ(end->getResult().grade, ScoreGrade::A);
    EXPECT_EQ(bridgeMethods(), std::vector<std::string>{"commitScore"});
    EXPECT_EQ(textOf(barLabel("notesBarButton")), "50") << "the bar shows the balance before the game";
    EXPECT_EQ(textOf(barLabel("levelBarButton")), "1");
}

TEST_F(EndTest, TwentyFourNodesStartTransparentAndTheFiguresStartFilled) {
    open(kAGame);
    for (const char* name : {"topShadow",
                             "bottomShadow",
                             "gameCenterNode",
                             "levelBarButton",
                             "notesBarButton",
                             "backButton",
                             "replayButton",
                             "line1",
                             "newRecord",
                             "scoreNumText",
                             "highestComboNumText",
                             "perfectNumText",
                             "goodNumText",
                             "badNumText",
                             "missNumText",
                             "highestComboText",
                             "perfectText",
                             "goodText",
                             "badText",
                             "missText",
                             "line2",
                             "icon",
                             "text",
                             "gradeScore"}) {
        ASSERT_NE(node(name), nullptr) << name;
        EXPECT_EQ(node(name)->getOpacity(), 0) << name;
    }
    EXPECT_EQ(node("icon")->getLocalZOrder(), 2);
    EXPECT_EQ(node("newRecord")->getLocalZOrder(), 2);
    EXPECT_FLOAT_EQ(node("line2")->getScaleX(), 0.0f);
    // The score starts at 0 while the combo and perfect figures already hold their final values.
    // All are transparent, so the difference does not show before the counting.
    EXPECT_EQ(text("scoreNumText"), "0");
    EXPECT_EQ(text("highestComboNumText"), "12");
    EXPECT_EQ(text("perfectNumText"), "3");
    EXPECT_EQ(text("missNumText"), "0");
}

TEST_F(EndTest, TheFiguresCountUpFrom0AfterPoint7SecondsAndEndOnTheirValues) {
    open(kAGame);
    // Counting starts at 0.7, so this is half of 0.65 s in, where the score should be near 120.
    // The wide range leaves room for frame rounding.
    stepTo(0.7f + 0.325f);
    const int midway = std::atoi(text("scoreNumText").c_str());
    EXPECT_GT(midway, 60);
    EXPECT_LT(midway, 180) << "half way through its 0.65 s";
    stepTo(2.0f);
    EXPECT_EQ(text("scoreNumText"), "240");
    EXPECT_EQ(text("highestComboNumText"), "12");
    EXPECT_EQ(text("perfectNumText"), "3");
    EXPECT_EQ(text("goodNumText"), "2");
    EXPECT_EQ(text("badNumText"), "1");
    EXPECT_EQ(text("missNumText"), "0");
    EXPECT_EQ(node("scoreNumText")->getOpacity(), 255);
}

TEST_F(EndTest, AScoreOf0AndAMissCountOf0Show0Throughout) {
    open(EndData{2, 300, 0, 0, 0, 0, 0, 0});
    // Each of 150 frames is checked, so a wrong number shown for a single frame while counting
    // would be caught.
    for (int frame = 0; frame < frames(2.5f); ++frame) {
        step();
        ASSERT_EQ(text("scoreNumText"), "0") << "at " << elapsed() << " s";
        ASSERT_EQ(text("missNumText"), "0") << "at " << elapsed() << " s";
    }
}

TEST_F(EndTest, TheShadowsButtonsAndCaptionsFadeInOnTheirTimetable) {
    open(kAGame);
    // The samples fall half way through a fade, where opacity is about 127 of 255, or outside it.
    // The shadow is full before the buttons reach their middle, and line2 widens only after them.
    stepTo(0.4f);
    EXPECT_NEAR(node("topShadow")->getOpacity(), 127, 8);
    EXPECT_EQ(node("backButton")->getOpacity(), 0);
    stepTo(0.85f);
    EXPECT_EQ(node("topShadow")->getOpacity(), 255);
    EXPECT_NEAR(node("backButton")->getOpacity(), 127, 12);
    EXPECT_NEAR(node("perfectText")->getOpacity(), 127, 12);
    EXPECT_EQ(node("line2")->getOpacity(), 0);
    stepTo(1.65f);
    EXPECT_NEAR(node("line2")->getScaleX(), 0.5f, 0.08f);
    EXPECT_NEAR(node("gradeScore")->getOpacity(), 127, 12);
    stepTo(1.9f);
    for (const char* name : {"backButton", "replayButton", "levelBarButton", "notesBarButton", "gameCenterNode",
                             "line1", "missText", "line2", "gradeScore", "text"}) {
        EXPECT_EQ(node(name)->getOpacity(), 255) << name;
    }
    EXPECT_FLOAT_EQ(node("line2")->getScaleX(), 1.0f);
}

TEST_F(EndTest, TheGradePictureShrinksFrom3AndIsStampedAt2Point4) {
    open(kAGame);
    auto* icon = dynamic_cast<engine::Sprite*>(node("icon"));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getSpriteFrameName(), "end_grade_a.png");
    // Two frames in, a linear shrink from 3 to 1 over 0.4 s gives 3 - 2 * 0.033 / 0.4, about 2.83,
    // so 2.75 is a close lower bound. Half way, at 2.2, the scale is 2.
    stepTo(2.0f + 2.0f / kFps);
    EXPECT_GE(icon->getOpacity(), 150);
    EXPECT_GT(icon->getScale(), 2.75f);
    stepTo(2.2f);
    EXPECT_NEAR(icon->getScale(), 2.0f, 0.15f);
    stepTo(2.45f);
    EXPECT_FLOAT_EQ(icon->getScale(), 1.0f);
    EXPECT_EQ(icon->getOpacity(), 255);
    engine::Node* stamp = node("iconStamp");
    ASSERT_NE(stamp, nullptr);
    EXPECT_EQ(stamp->getParent(), node("gradeScore"));
    EXPECT_GT(stamp->getScale(), 1.0f);
    stepTo(3.0f);
    EXPECT_EQ(node("iconStamp"), nullptr) << "the stamp removes itself after 0.4 s";
    expectNear(soundTimes("end_score_appear"), {0.7f}, "score sound");
    expectNear(soundTimes("end_grade_appear"), {2.4f}, "grade sound");
}

TEST_F(EndTest, ABetterScoreThanAnEarlierOneStampsTheNewRecordBadgeAt3Point6) {
    // Stored before opening, because the scene compares with the old record while it is built: 240
    // beats 180.
    Manager::setRecord(2, Record(ScoreGrade::B, 180, 9, 60));
    open(kAGame);
    ASSERT_TRUE(end->getResult().newRecordBadge);
    stepTo(2.95f);
    EXPECT_FALSE(node("newRecord")->isVisible());
    stepTo(3.3f);
    EXPECT_TRUE(node("newRecord")->isVisible());
    EXPECT_NEAR(node("newRecord")->getScale(), 2.0f, 0.15f);
    stepTo(3.65f);
    EXPECT_FLOAT_EQ(node("newRecord")->getScale(), 1.0f);
    EXPECT_NE(node("newRecordStamp"), nullptr);
    expectNear(soundTimes("end_new_record"), {3.6f}, "record sound");
}

TEST_F(EndTest, AFirstResultOfASongShowsNoBadge) {
    open(kAGame);
    stepTo(5.0f);
    EXPECT_FALSE(node("newRecord")->isVisible());
    EXPECT_TRUE(soundTimes("end_new_record").empty());
}

TEST_F(EndTest, TheAwardPopsAt3AndFliesIntoTheNotesBarWhichChangesOnlyAt6) {
    open(kAGame);
    engine::Node* award = node("awardNode");
    ASSERT_NE(award, nullptr);
    // The panel is flagged visible from the start although it pops at 3.0; the flag tells only
    // that there is an award.
    EXPECT_TRUE(award->isVisible());
    EXPECT_EQ(text("awardNumText"), "+10");
    stepTo(3.25f);
    EXPECT_NEAR(award->getScale(), 0.5f, 0.05f);
    stepTo(3.55f);
    EXPECT_FLOAT_EQ(award->getScale(), 1.0f);
    stepTo(5.95f);
    EXPECT_EQ(textOf(barLabel("notesBarButton")), "50");
    EXPECT_LT(node("awardNumText")->getScale(), 0.6f) << "shrinking on its way to the bar";
    stepTo(6.05f);
    EXPECT_EQ(textOf(barLabel("notesBarButton")), "60");
    stepTo(6.35f);
    EXPECT_EQ(node("awardNumText")->getOpacity(), 0);
    EXPECT_EQ(node("note")->getScale(), 0.0f);
    stepTo(7.05f);
    EXPECT_EQ(node("awardNode"), nullptr) << "the panel removes itself at 7.0";
    expectNear(soundTimes("end_award_notes"), {3.0f}, "award sound");
}

TEST_F(EndTest, TheFlyingAwardEndsOverTheNotesBarLabel) {
    open(kAGame);
    engine::Node* label = barLabel("notesBarButton");
    // The label's position is relative to its parent, so the parent converts it to world space.
    // The award's label lies inside awardNode, whose own position is added before the two are
    // compared.
    const engine::Vec2 bar = label->getParent()->convertToWorldSpace(label->getPosition());
    stepTo(6.1f);
    const engine::Vec2 flown = node("awardNumText")->getPosition() + node("awardNode")->getPosition();
    EXPECT_NEAR(flown.x, bar.x, 0.5f);
    EXPECT_NEAR(flown.y, bar.y, 0.5f);
}

TEST_F(EndTest, ADShowsNoAwardNoLevelUpNoUnlockAndTheBarsKeepTheirValues) {
    // Set near the level's end, so that even a small gain of EXP would show on the level bar.
    Manager::setEXP(99.9f);
    open(kDGame);
    EXPECT_EQ(end->getResult().grade, ScoreGrade::D);
    EXPECT_EQ(dynamic_cast<engine::Sprite*>(node("icon"))->getSpriteFrameName(), "end_grade_d.png");
    // Samples every 6 frames, 0.1 s, over ten seconds. Without an award or unlock the two panels
    // stay in the tree hidden, so each lookup still finds them.
    for (int frame = 0; frame < frames(10.0f); frame += 6) {
        step(6);
        ASSERT_FALSE(node("awardNode")->isVisible()) << "at " << elapsed() << " s";
        ASSERT_FALSE(node("unlockBg")->isVisible()) << "at " << elapsed() << " s";
        ASSERT_EQ(textOf(barLabel("notesBarButton")), "50") << "at " << elapsed() << " s";
        ASSERT_EQ(textOf(barLabel("levelBarButton")), "1") << "at " << elapsed() << " s";
    }
    EXPECT_TRUE(soundTimes("end_award_notes").empty());
}

TEST_F(EndTest, ALevelUpRaisesTheLevelBarAt3Point5AddsTenToTheAwardAndSlidesTheUnlockedSongsThrough) {
    // 95 plus the game's 12.6 or so is enough to leave level 1; level 2 unlocks songs 4 and 5.
    Manager::setEXP(95.0f);
    open(kAGame);
    ASSERT_TRUE(end->getResult().levelRose());
    engine::Node* panel = node("unlockBg");
    const float halfHeight = panel->getContentSize().height / 2.0f;
    EXPECT_EQ(text("nameText1"), "1. " + Manager::getMusicBasic(4).musicName);
    EXPECT_EQ(text("nameText2"), "2. " + Manager::getMusicBasic(5).musicName);
    // Without this an empty song name would let the comparison above pass.
    EXPECT_NE(Manager::getMusicBasic(4).musicName, "");
    EXPECT_EQ(text("levelNumText"), "2");
    EXPECT_TRUE(panel->isVisible());
    // The centre lies half a height above 720, so the lower edge touches the top of the screen and
    // nothing shows yet.
    EXPECT_FLOAT_EQ(panel->getPositionY(), 720.0f + halfHeight);

    stepTo(3.45f);
    EXPECT_EQ(textOf(barLabel("levelBarButton")), "1");
    EXPECT_EQ(text("awardNumText"), "+10");
    EXPECT_FALSE(node("levelUp")->isVisible() && node("levelUp")->getOpacity() > 0);
    stepTo(3.55f);
    EXPECT_EQ(textOf(barLabel("levelBarButton")), "2");
    stepTo(3.75f);
    EXPECT_GT(node("levelUp")->getOpacity(), 0);
    // Skips the plus sign before reading the number. The award counts from 10 to 20 after 3.5, so
    // a sample at 3.75 lies strictly between.
    const int counting = std::atoi(text("awardNumText").c_str() + 1);
    EXPECT_GT(counting, 10);
    EXPECT_LT(counting, 20);
    stepTo(4.1f);
    EXPECT_EQ(text("awardNumText"), "+20");
    stepTo(4.55f);
    EXPECT_NEAR(node("levelUp")->getPositionY(), 96.0f + 100.0f, 0.5f);

    stepTo(5.95f);
    EXPECT_FLOAT_EQ(panel->getPositionY(), 720.0f + halfHeight) << "waits until 6.0";
    stepTo(6.05f);
    // 50 before the game, 10 for the grade and 10 for the new level make 70.
    EXPECT_EQ(textOf(barLabel("notesBarButton")), "70");
    stepTo(6.55f);
    EXPECT_FLOAT_EQ(panel->getPositionY(), 360.0f);
    EXPECT_FLOAT_EQ(panel->getPositionX(), 640.0f);
    stepTo(8.45f);
    EXPECT_FLOAT_EQ(panel->getPositionY(), 360.0f);
    stepTo(8.75f);
    EXPECT_LT(panel->getPositionY(), 360.0f);
    stepTo(9.05f);
    // Looked up by name, as the pointer in panel must not be used once the node has removed
    // itself.
    EXPECT_EQ(node("unlockBg"), nullptr) << "gone below the bottom edge at 9.0";
}

TEST_F(EndTest, ALevelUpTo13ShowsTheLevelUpButNoUnlockPanel) {
    // Level 12 close to its end and a full score of 300 out of 300 make the level rise, this time
    // to one that brings no unlocked songs.
    Manager::setPlayerLevel(12);
    Manager::setEXP(99.0f);
    open(EndData{25, 300, 300, 30, 30, 0, 0, 0});
    ASSERT_TRUE(end->getResult().levelRose());
    EXPECT_EQ(textOf(barLabel("levelBarButton")), "12");
    stepTo(3.8f);
    EXPECT_EQ(textOf(barLabel("levelBarButton")), "13");
    EXPECT_GT(node("levelUp")->getOpacity(), 0);
    for (int frame = frames(3.8f); frame < frames(9.5f); frame += 6) {
        step(6);
        ASSERT_FALSE(node("unlockBg")->isVisible()) << "at " << elapsed() << " s";
    }
}

TEST_F(EndTest, EachButtonDoesItsOwnThingOnRelease) {
    struct Case {
        const char* button;
        std::optional<std::string> scene; // the scene asked for, by name or number
        std::vector<std::string> bridge;  // calls to the Java side after opening
    };
    const Case cases[] = {
        {"backButton", "LevelSelect", {}},
        {"replayButton", "Game", {}},
        {"gameCenterButton", std::nullopt, {"showLeaderboard"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Each case gets a fresh harness. The fixture has already been set up once, so it is torn
        // down first, and the last one is left for the normal TearDown.
        TearDown();
        SetUp();
        open(kDGame);
        // Drops the calls made while opening, so only those of the tap are compared.
        harness->bridge().clear();
        const std::size_t before = soundFiles().size();
        tap(c.button);
        EXPECT_GT(soundFiles().size(), before) << "the press plays the next click note";
        std::vector<std::string> calls;
        for (const auto& call : harness->bridge().getCalls()) calls.push_back(call.method);
        EXPECT_EQ(calls, c.bridge);
        const std::optional<std::string> scene = requestedScene();
        if (!c.scene) {
            EXPECT_EQ(scene, std::nullopt);
        } else {
            // A scene that cannot be built yet is reported by its number, so either form passes.
            const std::string number = *c.scene == "LevelSelect" ? "2" : "1";
            EXPECT_TRUE(scene == *c.scene || scene == number) << scene.value_or("no scene");
        }
    }
}

TEST_F(EndTest, BackAndReplayShrinkWhileHeldTheOthersDim) {
    open(kDGame);
    // Waits for the buttons to finish fading in, since a fade would disturb the opacities compared
    // below.
    stepTo(1.5f);
    struct Case {
        const char* button;
        float scale;
        int opacity;
    };
    for (const Case& c : {Case{"backButton", 0.85f, 255}, Case{"replayButton", 0.85f, 255},
                          Case{"levelBarButton", 1.0f, 150}, Case{"gameCenterButton", 1.0f, 150}}) {
        engine::Node* button = node(c.button);
        ASSERT_NE(button, nullptr) << c.button;
        const engine::Size& size = button->getContentSize();
        const engine::Vec2 centre = button->convertToWorldSpace({size.width / 2, size.height / 2});
        engine::Director::getInstance().queueTouch(engine::TouchPhase::Began, 0, centre);
        step(6);
        EXPECT_FLOAT_EQ(button->getScale(), c.scale) << c.button;
        EXPECT_EQ(button->getOpacity(), c.opacity) << c.button;
        // Cancelling instead of ending the touch lets the button spring back without a click, so
        // the scene stays open for the next case.
        engine::Director::getInstance().queueTouch(engine::TouchPhase::Cancelled, 0, centre);
        step(20);
        EXPECT_FLOAT_EQ(button->getScale(), 1.0f) << c.button;
        EXPECT_EQ(button->getOpacity(), 255) << c.button;
    }
}

TEST_F(EndTest, TheLevelBarOpensTheLevelDialogAndBackClosesItNotTheScene) {
    open(kDGame);
    tap("levelBarButton");
    ASSERT_EQ(end->getDialogLayers().size(), 1u);
    BaseDialogLayer* dialog = end->getDialogLayers().back();
    EXPECT_NE(dynamic_cast<LevelInfoDialogLayer*>(dialog), nullptr);
    EXPECT_EQ(dialog->getParent(), end);
    EXPECT_EQ(dialog->getLocalZOrder(), 999);
    stepTo(1.0f);
    pressBack();
    EXPECT_TRUE(end->getDialogLayers().empty());
    EXPECT_EQ(requestedScene(), std::nullopt);
    EXPECT_EQ(harness->runningSceneName(), "End");
}

TEST_F(EndTest, BackWithADialogOpenClosesTheDialogAndThenLeavesForTheSongList) {
    open(kDGame);
    ClosingDialog* dialog = ClosingDialog::create();
    end->initDialogLayer(dialog);
    ASSERT_EQ(end->getDialogLayers().size(), 1u);
    EXPECT_EQ(dialog->getParent(), end);
    EXPECT_EQ(dialog->getLocalZOrder(), 999);
    // The first press is used up by the dialog, so no scene is asked for; the second finds the
    // list empty and leaves.
    pressBack();
    EXPECT_EQ(dialog->closes, 1);
    EXPECT_TRUE(end->getDialogLayers().empty());
    EXPECT_EQ(requestedScene(), std::nullopt);
    pressBack();
    const std::optional<std::string> scene = requestedScene();
    EXPECT_TRUE(scene == "LevelSelect" || scene == "2") << scene.value_or("no scene");
}

TEST_F(EndTest, TheRouterBuildsTheResultsSceneForEnd) {
    Manager::setEndData(kAGame);
    Manager::goScene(TsvSceneManage::End);
    EXPECT_EQ(harness->runningSceneName(), "End");
}

TEST_F(EndTest, TheGameLayoutHasEveryNodeTheSceneLooksUp) {
    // The file lookup is reset and pointed at the game's resources before open, because the scene
    // loads its layout while it is built and logs the nodes it cannot find.
    engine::FileUtils::resetInstance();
    auto& files = engine::FileUtils::getInstance();
    files.setResourceRoot(TESSAVO_RESOURCES);
    files.addSearchPath("res/csb");
    files.addSearchPath("res/txt");
    open(kAGame);
    for (const auto& entry : harness->traced("log")) {
        const std::string line = entry["text"].get<std::string>();
        EXPECT_EQ(line.find("layout node"), std::string::npos) << line;
    }
    EXPECT_NE(node("unlockBg"), nullptr);
}

TEST_F(EndTest, AResultsSceneWithoutItsLayoutSaysSoStoresTheGameAndStillAnswersTheBackKey) {
    TearDown();
    // A new harness without the rest of SetUp leaves the scene without its layout, so node lookups
    // fail and are logged.
    harness = std::make_unique<sim::GameHarness>();
    open(kAGame);
    EXPECT_TRUE(logged("scoreNumText"));
    EXPECT_EQ(Manager::getNotesNumber(), 60);
    // Runs past the end of the timetable at 9.0, which has to cope with the missing nodes.
    step(frames(10.0f));
    pressBack();
    const std::optional<std::string> scene = requestedScene();
    EXPECT_TRUE(scene == "LevelSelect" || scene == "2") << scene.value_or("no scene");
}

} // namespace
