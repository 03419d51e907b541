/*
 * Checks the home scene's animations, its settings menu, and what its buttons and the back key set
 * off. Most tests run the scene alone: animations are compared frame by frame with expected
 * curves, and effects are read from the harness trace, which records bridge calls, scene changes,
 * logs and sounds in order. Opening the menu swaps which buttons are enabled, so a test has to
 * open it before it taps an entry. The second group starts the whole game and reaches home through
 * the loading scene.
 */
#include "scenes/Home.h"

#include "support/Keyframes.h"
#include "support/SceneFixture.h"

#include "engine/app/Director.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/Widget.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using testing_support::Keyframes;

constexpr float kFrame = 1.0f / 60.0f;

// ScaleX and Scale are kept apart because the line grows in width only: its x scale runs from 0 to
// 1 while its y scale stays at 1.
enum class Property { Opacity, Y, ScaleX, Scale };

float read(const engine::Node& node, Property property) {
    switch (property) {
    case Property::Opacity:
        return node.getOpacity();
    case Property::Y:
        return node.getPositionY();
    case Property::ScaleX:
        return node.getScaleX();
    case Property::Scale:
        // Read from the y axis, so that a node stretched in x alone still shows its unchanged
        // scale here.
        return node.getScaleY();
    }
    // Reached only for a value outside the enum; without it such a call would run off the end of
    // the function.
    return 0.0f;
}

const char* nameOf(Property property) {
    switch (property) {
    case Property::Opacity:
        return "opacity";
    case Property::Y:
        return "y";
    case Property::ScaleX:
        return "scale x";
    case Property::Scale:
        return "scale";
    }
    return "?";
}

// One property of one node over time, from the moment the change was asked for.
struct Track {
    // The node is looked up by this name again on each checked frame, so a track holds no pointer
    // into the scene.
    const char* node;
    Property property;
    Keyframes curve;
};

class HomeTest : public testing_support::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        run(Home::createScene());
        // Relies on Home being the first child of its scene. The pointer is not owned and is good
        // only until the scene goes, so tests that call SetUp() again get a new one.
        home = dynamic_cast<Home*>(runningScene()->getChildren().front());
        ASSERT_NE(home, nullptr);
    }

    engine::Node* node(const std::string& name) const { return runningScene()->findDescendantByName(name); }
    engine::ui::Widget* widget(const std::string& name) const { return dynamic_cast<engine::ui::Widget*>(node(name)); }
    // Loads the layout a second time to get a node's place as designed, because the running
    // scene's own node may already have been moved by the opening animation.
    float layoutY(const std::string& name) const {
        engine::Node* fresh = engine::LayoutLoader::load("homeScene.csb");
        return fresh->findDescendantByName(name)->getPositionY();
    }

    // Steps `seconds` frame by frame and checks every track on each frame,
    // allowing one frame of phase either way. `elapsed` frames have already
    // passed since the change was asked for.
    void followTracks(const std::vector<Track>& tracks, float seconds, int elapsed = 0) {
        // Adding 0.5 before the cast rounds to the nearest frame. Otherwise a product such as 1.2
        // × 60 that came out slightly below 72 would lose a frame.
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int n = elapsed; n <= frames; ++n) {
            // The first round checks the state as it is, before any step, so frame `elapsed` is
            // covered too.
            if (n > elapsed) step();
            const float t = static_cast<float>(n) * kFrame;
            for (const Track& track : tracks) {
                engine::Node* target = node(track.node);
                ASSERT_NE(target, nullptr) << track.node;
                // The curve's lowest and highest value within 1.5 frames on either side of t.
                // Where a curve jumps, both ends of the jump fall into this span and are accepted.
                auto [low, high] = track.curve.range(t - 1.5f * kFrame, t + 1.5f * kFrame);
                const float actual = read(*target, track.property);
                EXPECT_TRUE(actual >= low - 0.01f && actual <= high + 0.01f)
                    << track.node << " " << nameOf(track.property) << " at " << t << " s is " << actual
                    << ", expected between " << low << " and " << high;
            }
            // Ends at the first frame that does not match, or one wrong curve would fill the
            // output with a message per frame.
            if (HasFailure()) return;
        }
    }

    // A touch of phase `phase` at the centre of `target`, run in this frame.
    void touch(const engine::Node& target, engine::TouchPhase phase) {
        const engine::Size& size = target.getContentSize();
        sim::InputEvent event;
        event.frame = harness->frame();
        event.phase = phase;
        // The centre is given in the node's own space, whose origin is its lower left corner,
        // while input arrives in world coordinates.
        const engine::Vec2 centre = target.convertToWorldSpace({size.width / 2, size.height / 2});
        event.x = centre.x;
        event.y = centre.y;
        harness->queue(event);
        // Just one phase is sent, so a Began leaves the button held until the test sends an Ended
        // itself.
        step();
    }

    void openMenu() {
        tap("settingButton");
        ASSERT_TRUE(home->getIsSettingMenuShown());
        // The last button starts after 0.4 s and moves for 0.4 s, so by 1 s the menu is at rest.
        stepSeconds(1.0f);
    }

    Home* home = nullptr;
};

TEST_F(HomeTest, TheOpeningAnimationBringsEachPartInOnItsTimetable) {
    // The title is moved during the animation, so its resting height comes from the layout.
    const float titleY = layoutY("title");
    // Keyframes::change takes the start value, end value, start time and duration, so the line's
    // (0, 1, 1.0, 1.0) stays at 0 until 1 s and reaches 1 at 2 s. The play button fades in, rests
    // for a second and then swings between 255 and 130 from the second second on. The title has
    // two keys at 2 s: it drops 100 at once and rises back by 3 s.
    const std::vector<Track> tracks = {
        {"notes", Property::Opacity, Keyframes::change(0, 255, 0.0f, 1.0f)},
        {"settingButton", Property::Opacity, Keyframes::change(0, 255, 0.0f, 1.0f)},
        {"playButton", Property::Opacity, {{0, 0}, {1, 255}, {2, 255}, {3, 130}, {4, 255}, {5, 130}}},
        {"playButton", Property::Scale, {{1, 1.0f}, {2, 1.1f}, {3, 0.95f}, {4, 1.1f}, {5, 0.95f}}},
        {"line", Property::ScaleX, Keyframes::change(0, 1, 1.0f, 1.0f)},
        {"line", Property::Scale, Keyframes::change(1, 1, 0.0f, 1.0f)},
        {"title", Property::Opacity, Keyframes::change(0, 255, 2.0f, 1.0f)},
        {"title", Property::Y, {{2, titleY}, {2, titleY - 100}, {3, titleY}}},
    };
    followTracks(tracks, 5.0f);
}

TEST_F(HomeTest, TheMenuStartsHiddenWithItsButtonsRaisedAndDisabled) {
    ASSERT_NE(node("settingNode"), nullptr);
    EXPECT_FALSE(node("settingNode")->isVisible());
    EXPECT_FALSE(home->getIsSettingMenuShown());
    for (const char* name : {"gameCenterButton", "rateButton", "moreGameButton", "helpButton"}) {
        // Hidden is the higher of the two menu positions, so the buttons come down when the menu
        // opens.
        EXPECT_FLOAT_EQ(node(name)->getPositionY(), Home::kMenuButtonHiddenY) << name;
        EXPECT_EQ(node(name)->getOpacity(), 0) << name;
        EXPECT_FALSE(widget(name)->isEnabled()) << name;
    }
    EXPECT_FALSE(widget("shelterButton")->isEnabled());
    for (const char* name : {"dialog", "shelterButton", "gameCenterText", "rateText", "moreGameText", "helpText"}) {
        EXPECT_EQ(node(name)->getOpacity(), 0) << name;
    }
}

TEST_F(HomeTest, TheMenuOpensOneEntryAfterAnother) {
    stepSeconds(1.0f);
    // Uses the harness's tap and a single step instead of the fixture's tap(), so that the tracks
    // below begin within a frame of the moment the menu opens.
    ASSERT_TRUE(harness->tap("settingButton"));
    step(); // the touch goes down; it lifts, and the menu opens, on the next frame
    const float open = Home::kMenuButtonOpenY;
    const float hidden = Home::kMenuButtonHiddenY;
    std::vector<Track> tracks = {{"dialog", Property::Opacity, Keyframes::change(0, 255, 0.0f, 0.2f)}};
    const char* buttons[] = {"gameCenterButton", "rateButton", "moreGameButton", "helpButton"};
    const char* captions[] = {"gameCenterText", "rateText", "moreGameText", "helpText"};
    for (int i = 0; i < 4; ++i) {
        // The waits are 0.1, 0.2, 0.3 and 0.4 s. The help button therefore moves from 0.4 to 0.8 s
        // and its caption fades in from 0.5 to 0.7 s, all within the 1.2 s followed.
        const float wait = 0.1f * static_cast<float>(i + 1);
        tracks.push_back({buttons[i], Property::Y, Keyframes::change(hidden, open, wait, 0.4f)});
        tracks.push_back({buttons[i], Property::Opacity, Keyframes::change(0, 255, wait, 0.4f)});
        tracks.push_back({captions[i], Property::Opacity, Keyframes::change(0, 255, wait + 0.1f, 0.2f)});
    }
    followTracks(tracks, 1.2f);
    EXPECT_TRUE(node("settingNode")->isVisible());
    EXPECT_EQ(node("shelterButton")->getOpacity(), 0) << "the shelter has no animation of its own";
}

TEST_F(HomeTest, TheMenuClosesInTheSameOrderAndHidesAfterPoint8Seconds) {
    openMenu();
    ASSERT_TRUE(harness->tap("shelterButton"));
    step(); // down; the lift on the next frame closes the menu
    const float open = Home::kMenuButtonOpenY;
    const float hidden = Home::kMenuButtonHiddenY;
    std::vector<Track> tracks = {{"dialog", Property::Opacity, Keyframes::change(255, 0, 0.0f, 0.5f)}};
    const char* buttons[] = {"gameCenterButton", "rateButton", "moreGameButton", "helpButton"};
    const char* captions[] = {"gameCenterText", "rateText", "moreGameText", "helpText"};
    for (int i = 0; i < 4; ++i) {
        // Closing has no initial wait: the first button leaves at once and the last one moves from
        // 0.3 to 0.7 s. The menu node may be hidden only after that, at 0.8 s.
        const float wait = 0.1f * static_cast<float>(i);
        tracks.push_back({buttons[i], Property::Y, Keyframes::change(open, hidden, wait, 0.4f)});
        tracks.push_back({buttons[i], Property::Opacity, Keyframes::change(255, 0, wait, 0.4f)});
        tracks.push_back({captions[i], Property::Opacity, Keyframes::change(255, 0, wait + 0.1f, 0.2f)});
    }
    // Ends at 0.75 s, between the last movement and the hiding, so that the next step of 0.1 s
    // crosses the moment the node is hidden.
    followTracks(tracks, 0.75f);
    EXPECT_FALSE(home->getIsSettingMenuShown());
    EXPECT_TRUE(node("settingNode")->isVisible()) << "still visible at 0.75 s";
    stepSeconds(0.1f);
    EXPECT_FALSE(node("settingNode")->isVisible()) << "hidden by 0.85 s";
}

TEST_F(HomeTest, OpeningOrClosingSwapsWhichButtonsListen) {
    struct Case {
        bool show;
        bool mainButtons;
        bool menuButtons;
    };
    // Opens a second time after closing, so that a button left in the wrong state by the first
    // round trip would show. No frame is stepped, because the buttons have to switch at once and
    // not when the animation ends.
    for (const Case& c : {Case{true, false, true}, Case{false, true, false}, Case{true, false, true}}) {
        home->showSettingMenu(c.show);
        EXPECT_EQ(home->getIsSettingMenuShown(), c.show);
        for (const char* name : {"playButton", "settingButton"}) {
            EXPECT_EQ(widget(name)->isEnabled(), c.mainButtons) << name << " with the menu " << c.show;
        }
        for (const char* name : {"shelterButton", "gameCenterButton", "rateButton", "moreGameButton", "helpButton"}) {
            EXPECT_EQ(widget(name)->isEnabled(), c.menuButtons) << name << " with the menu " << c.show;
        }
    }
}

TEST_F(HomeTest, ReopeningWhileClosingCarriesOnFromWhereTheButtonsAre) {
    openMenu();
    home->showSettingMenu(false);
    // The first button closes without waiting and needs 0.4 s, so at 0.3 s it is still on its way.
    stepSeconds(0.3f);
    const float midway = node("gameCenterButton")->getPositionY();
    ASSERT_GT(midway, Home::kMenuButtonOpenY);
    ASSERT_LT(midway, Home::kMenuButtonHiddenY);
    home->showSettingMenu(true);
    // Half of the first button's opening wait of 0.1 s. A jump back to either end position would
    // show here.
    stepSeconds(0.05f);
    EXPECT_NEAR(node("gameCenterButton")->getPositionY(), midway, 0.01f) << "waits 0.1 s where it was";
    // The first closing would have hidden the menu at 0.8 s, which is 0.5 s after the reopening,
    // so this wait runs well past it.
    stepSeconds(1.0f);
    EXPECT_TRUE(node("settingNode")->isVisible()) << "the pending hide was stopped";
    for (const char* name : {"gameCenterButton", "rateButton", "moreGameButton", "helpButton"}) {
        EXPECT_FLOAT_EQ(node(name)->getPositionY(), Home::kMenuButtonOpenY) << name;
        EXPECT_EQ(node(name)->getOpacity(), 255) << name;
    }
}

TEST_F(HomeTest, EachButtonDoesItsOwnThingOnRelease) {
    // What one button has to cause. A button calls the Java bridge, leaves for another scene, or
    // does both, as the play button does.
    struct Case {
        const char* button;
        std::vector<std::string> bridge;
        const char* route; // the scene's class name, "" for none
        int routeId;       // its identifier, logged while the scene is not built yet
        bool menuOpen;     // needs the menu open first
    };
    const Case cases[] = {
        {"gameCenterButton", {"showLeaderboard"}, "", 0, true},
        {"rateButton", {"showRate"}, "", 0, true},
        {"moreGameButton", {"showMoreGame"}, "", 0, true},
        {"helpButton", {}, "Help", 3, true},
        {"playButton", {"showAdsInLevelSelect"}, "LevelSelect", 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        TearDown();
        SetUp();
        if (c.menuOpen) openMenu();
        // Taken after the menu has been opened, so that entries from opening it are not counted as
        // the tapped button's work.
        const std::size_t before = harness->trace().size();
        tap(c.button);
        std::vector<std::string> methods;
        std::string routed;
        // For a scene that is not built yet, this log line takes the place of a scene entry. The
        // number in it tells the routes apart, 3 for Help and 2 for LevelSelect.
        const std::string unavailable = "scene " + std::to_string(c.routeId) + " is not available";
        for (std::size_t i = before; i < harness->trace().size(); ++i) {
            const auto& entry = harness->trace()[i];
            if (entry["ev"] == "bridge") methods.push_back(entry["method"].get<std::string>());
            if (entry["ev"] == "scene") routed = entry["scene"].get<std::string>();
            if (entry["ev"] == "log" && entry["text"].get<std::string>().find(unavailable) != std::string::npos) {
                routed = c.route;
            }
            // Entries are in the order in which they happened. With the play button, a route seen
            // while `methods` is still empty means that the scene changed before the ads call. A
            // button with no bridge call can never fail here.
            if (!routed.empty() && methods.size() < c.bridge.size()) ADD_FAILURE() << "routed before the Java call";
        }
        EXPECT_EQ(methods, c.bridge);
        EXPECT_EQ(routed, c.route);
    }
}

TEST_F(HomeTest, ThePlayButtonWorksWhileItIsStillFadingIn) {
    // One frame into a fade of 1 s the opacity is about 4 of 255, yet the button has to react.
    step();
    tap("playButton");
    EXPECT_EQ(bridgeMethods(), std::vector<std::string>{"showAdsInLevelSelect"});
}

TEST_F(HomeTest, AHeldButtonDimsTo150AndComesBackOverPoint3SecondsAfterRelease) {
    // The button fades in during the first second. Its opacity must have settled, or the dimming
    // could not be told from the fade.
    stepSeconds(1.5f);
    engine::Node* button = node("settingButton");
    ASSERT_EQ(button->getOpacity(), 255);
    const std::size_t before = soundFiles().size();
    touch(*button, engine::TouchPhase::Began);
    EXPECT_GT(soundFiles().size(), before) << "the press plays the next click note";
    stepSeconds(0.1f);
    EXPECT_EQ(button->getOpacity(), 150);
    const std::size_t pressed = soundFiles().size();
    touch(*button, engine::TouchPhase::Ended);
    // Halfway through the 0.3 s return, at roughly 150 + 105 / 2 = 202. The next wait takes it to
    // 0.35 s, past the end.
    stepSeconds(0.15f);
    EXPECT_GT(button->getOpacity(), 150);
    EXPECT_LT(button->getOpacity(), 255);
    stepSeconds(0.2f);
    EXPECT_EQ(button->getOpacity(), 255);
    EXPECT_EQ(soundFiles().size(), pressed) << "the release plays nothing";
}

TEST_F(HomeTest, SuccessivePressesPlaySuccessiveNotesOfTheClickTune) {
    stepSeconds(1.0f);
    // The order keeps the pressed button enabled each time: the entries and the shelter come while
    // the menu is open, the settings button while it is closed.
    const char* presses[] = {"settingButton",  "shelterButton", "settingButton", "rateButton",
                             "moreGameButton", "shelterButton", "settingButton", "gameCenterButton"};
    for (const char* name : presses) {
        tap(name);
        // A full second lets the menu finish opening or closing before the next tap.
        stepSeconds(1.0f);
    }
    const std::vector<std::string> played = soundFiles();

    // The expected tune is played by the same code: the state is reset to the first note and the
    // effect called once per press. The sounds of the real presses have to be copied before this,
    // as the new ones are added to the same trace.
    Manager::resetProcessState();
    Manager::initButtonClickEffect();
    const std::size_t before = soundFiles().size();
    for (std::size_t i = 0; i < std::size(presses); ++i) Manager::playButtonClickEffect();
    const std::vector<std::string> all = soundFiles();
    const std::vector<std::string> tune(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
    EXPECT_EQ(played, tune);
    // Two empty lists would also be equal, so this asks for at least one sound per press.
    EXPECT_GE(tune.size(), std::size(presses));
}

TEST_F(HomeTest, BackClosesTheOpenMenuAndThenGoesToTheJavaSide) {
    openMenu();
    pressBack();
    EXPECT_FALSE(home->getIsSettingMenuShown());
    EXPECT_TRUE(bridgeMethods().empty());
    // Lets the closing end first, so that the second press meets a menu that is gone and not one
    // on its way out.
    stepSeconds(1.0f);
    pressBack();
    EXPECT_EQ(bridgeMethods(), std::vector<std::string>{"backClick"});
}

TEST_F(HomeTest, HoldingBackDoesNothingUntilItIsLetGo) {
    openMenu();
    harness->queue(backKey(true));
    // Half a second of holding. The action belongs to the release, so a long press must not
    // trigger it early or repeat it.
    step(30);
    EXPECT_TRUE(home->getIsSettingMenuShown());
    harness->queue(backKey(false));
    step();
    EXPECT_FALSE(home->getIsSettingMenuShown());
}

TEST_F(HomeTest, WhileTheMenuIsOpenATouchOnThePlayButtonOnlyClosesTheMenu) {
    openMenu();
    tap("playButton");
    EXPECT_FALSE(home->getIsSettingMenuShown());
    // The play button is disabled while the menu is open, so no ads call may come from a touch at
    // its place.
    EXPECT_TRUE(bridgeMethods().empty());
}

TEST_F(HomeTest, AHomeWithoutItsLayoutSaysSoAndStillAnswersTheBackKey) {
    TearDown();
    // A harness with default options replaces the one from SetUp(), so the layout is not found.
    // The old scene is gone by now, and `home` must not be used in the rest of this test.
    harness = std::make_unique<sim::GameHarness>();
    run(Home::createScene());
    // Two seconds, in which the opening animation would play. It has to cope with nodes that are
    // not there.
    step(120);
    EXPECT_EQ(harness->runningSceneName(), "Home");
    bool missingLogged = false;
    for (const auto& entry : harness->traced("log")) {
        if (entry["text"].get<std::string>().find("playButton") != std::string::npos) missingLogged = true;
    }
    EXPECT_TRUE(missingLogged);
    // The back key does not depend on any node, so it is still the way out.
    pressBack();
    EXPECT_EQ(bridgeMethods(), std::vector<std::string>{"backClick"});
}

} // namespace

namespace {

// The home scene as the game reaches it: launched through the loading scene
// with the game's own layout and pictures.
class HomeInTheGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness = std::make_unique<sim::GameHarness>(testing_support::resourceOptions());
        harness->launch();
        // Allows up to 600 frames, or 10 s, for loading. Stopping SetUp() here keeps the tests
        // from running against another scene.
        ASSERT_TRUE(harness->stepUntilScene("Home", 600));
        // 90 frames are 1.5 s, by which time the settings button has finished its fade of 1 s.
        harness->step(90);
    }
    void tapAndWait(const char* name) {
        ASSERT_TRUE(harness->tap(name)) << name;
        // One second outlasts the menu's opening and closing, both about 0.8 s, so taps can follow
        // each other directly.
        harness->step(60);
    }
    void releaseBack() {
        sim::InputEvent key;
        // Press and release share a frame and run in the order in which they are queued. Back acts
        // on the release, so the press alone would do nothing.
        key.frame = harness->frame();
        key.kind = sim::InputEvent::Kind::Key;
        key.pressed = true;
        harness->queue(key);
        key.pressed = false;
        harness->queue(key);
        harness->step(60);
    }
    // Looked up on each call, because this scene was created by the game and the test keeps no
    // pointer to it. Null when another scene is running.
    Home* home() const {
        return dynamic_cast<Home*>(engine::Director::getInstance().getRunningScene()->getChildren().front());
    }
    // Collects one text field from the entries of a kind since the harness was created, including
    // launch and loading. An empty or exact result therefore also says that nothing came before
    // the test's own taps.
    std::vector<std::string> traced(const char* kind, const char* field) const {
        std::vector<std::string> out;
        for (const auto& entry : harness->traced(kind)) out.push_back(entry[field].get<std::string>());
        return out;
    }
    std::unique_ptr<sim::GameHarness> harness;
};

TEST_F(HomeInTheGameTest, TheMenuButtonsOfTheGamesLayoutCallTheJavaSideAndTheShelterClosesTheMenu) {
    tapAndWait("settingButton");
    ASSERT_TRUE(home()->getIsSettingMenuShown());
    tapAndWait("gameCenterButton");
    // An entry leaves the menu open, so the next one can be tapped straight away; the shelter is
    // what closes it.
    tapAndWait("rateButton");
    tapAndWait("moreGameButton");
    tapAndWait("shelterButton");
    EXPECT_FALSE(home()->getIsSettingMenuShown());
    EXPECT_EQ(traced("bridge", "method"), (std::vector<std::string>{"showLeaderboard", "showRate", "showMoreGame"}));
}

TEST_F(HomeInTheGameTest, SuccessivePressesCarryTheClickTuneOn) {
    const char* presses[] = {"settingButton", "rateButton", "shelterButton", "settingButton", "gameCenterButton"};
    for (const char* name : presses) tapAndWait(name);
    // Holds each sound since launch. Being equal to the tune below means that loading plays
    // nothing and that the first press begins with the first note.
    const std::vector<std::string> played = traced("sound", "file");

    Manager::resetProcessState();
    Manager::initButtonClickEffect();
    const std::size_t before = harness->traced("sound").size();
    // One call per press, so the length of the expected part follows the list above when presses
    // are added.
    for (std::size_t i = 0; i < std::size(presses); ++i) Manager::playButtonClickEffect();
    const std::vector<std::string> all = traced("sound", "file");
    EXPECT_EQ(played, std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()));
}

TEST_F(HomeInTheGameTest, BackWithTheMenuOpenClosesItAndTheNextBackGoesToTheJavaSide) {
    tapAndWait("settingButton");
    releaseBack();
    EXPECT_FALSE(home()->getIsSettingMenuShown());
    // The first back is used up by the menu; the call to the Java side must wait for the second.
    EXPECT_TRUE(traced("bridge", "method").empty());
    releaseBack();
    EXPECT_EQ(traced("bridge", "method"), std::vector<std::string>{"backClick"});
}

} // namespace
