/*
 * Opens the player level dialog on a bare host layer and checks its texts, its experience bar and
 * its way in and out. Progress is written to Manager before the dialog is opened, and stepped time
 * then moves the panel. Closing has two stages, which the tests check apart: the dialog leaves the
 * list of open dialogs at once, but stays a child of the host until its exit has run. A second
 * fixture repeats opening and closing without a layout.
 */
#include "scenes/LevelInfoDialogLayer.h"

#include "scenes/DialogLayers.h"
#include "services/Manager.h"

#include "support/LogCapture.h"
#include "support/MenuSceneFixture.h"

#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"

#include <gtest/gtest.h>

namespace {

class LevelInfoDialogLayerTest : public testing_support::MenuSceneFixture {
protected:
    void SetUp() override {
        MenuSceneFixture::SetUp();
        engine::Scene* scene = engine::Scene::create();
        host = engine::Layer::create();
        scene->addChild(host);
        run(scene);
    }
    // The dialog gets its parent and its entry in dialogLayers from openDialogLayer, so values in
    // Manager must be set before this call.
    LevelInfoDialogLayer* open() {
        LevelInfoDialogLayer* dialog = LevelInfoDialogLayer::create();
        openDialogLayer(*host, dialogLayers, dialog);
        return dialog;
    }
    engine::Node* node(const std::string& name) const { return host->findDescendantByName(name); }
    // Accepts both text widgets. A missing node or one of another type gives a readable "(no
    // name)" string, so the comparison fails with a message and no null pointer is used.
    std::string textOf(const std::string& name) const {
        if (auto* text = dynamic_cast<engine::ui::Text*>(node(name))) return text->getString();
        if (auto* atlas = dynamic_cast<engine::ui::TextAtlas*>(node(name))) return atlas->getString();
        return "(no " + name + ")";
    }

    engine::Layer* host = nullptr;
    DialogLayerList dialogLayers;
};

TEST_F(LevelInfoDialogLayerTest, PlayerLevelSevenReadsSevenLv7AndLv8) {
    Manager::setPlayerLevel(7);
    open();
    EXPECT_EQ(textOf("levelNumText1"), "7");
    EXPECT_EQ(textOf("levelNumText2"), "LV.7");
    EXPECT_EQ(textOf("nextLevelNumText"), "LV.8");
}

// The text drops the fraction, 99.9 to 99, so it doesn't claim 100% early, while the bar keeps the
// exact value.
TEST_F(LevelInfoDialogLayerTest, ExperienceOf99Point9ReadsNinetyNinePercentOnAnAlmostFullBar) {
    Manager::setEXP(99.9f);
    open();
    EXPECT_EQ(textOf("EXPPercentNumText"), "99%");
    auto* bar = dynamic_cast<engine::ui::LoadingBar*>(node("EXPBar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->getPercent(), 99.9f);
}

TEST_F(LevelInfoDialogLayerTest, ThePanelDropsInFromTheTopAndLeavesThroughTheBottom) {
    // Holds a reference because the dialog and its panel are still read after the host has let go
    // of them.
    engine::RefPtr<LevelInfoDialogLayer> dialog(open());
    engine::Node* bg = node("bg");
    const float halfHeight = bg->getBoundingBox().size.height / 2.0f;
    // The panel starts half its height above the 720 point top edge, and it ends at minus half its
    // height, just below the bottom edge.
    EXPECT_FLOAT_EQ(bg->getPositionY(), 720.0f + halfHeight);
    EXPECT_EQ(node("shelter")->getOpacity(), 0);
    stepSeconds(0.5f);
    EXPECT_FLOAT_EQ(bg->getPositionX(), 640.0f);
    EXPECT_FLOAT_EQ(bg->getPositionY(), 360.0f);
    EXPECT_EQ(node("shelter")->getOpacity(), 255);

    tapNode(*node("closeButton"));
    EXPECT_TRUE(dialogLayers.empty());
    // A quarter of a second falls within the exit; the further 0.3 seconds take it past the end.
    stepSeconds(0.25f);
    EXPECT_LT(bg->getPositionY(), 360.0f);
    EXPECT_EQ(dialog->getParent(), host) << "still on its way out";
    stepSeconds(0.3f);
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_FLOAT_EQ(bg->getPositionY(), -halfHeight);
}

// Neither the layout nor the sprite sheets: every lookup misses.
class LevelInfoDialogLayerWithoutLayoutTest : public testing_support::SceneFixture {};

TEST_F(LevelInfoDialogLayerWithoutLayoutTest, TheDialogSaysWhatIsMissingAndStillClosesAndGoes) {
    // Must exist before the dialog is created to catch what the lookups report.
    testing_support::LogCapture log;
    engine::Scene* scene = engine::Scene::create();
    engine::Layer* host = engine::Layer::create();
    scene->addChild(host);
    run(scene);
    DialogLayerList dialogLayers;
    engine::RefPtr<LevelInfoDialogLayer> dialog(LevelInfoDialogLayer::create());
    ASSERT_TRUE(dialog);
    openDialogLayer(*host, dialogLayers, dialog.get());
    EXPECT_TRUE(log.has({"LevelInfoDialogLayer", "EXPBar", "missing"}));
    // Called directly, since without a layout there is no close button to tap.
    dialog->backClick();
    EXPECT_TRUE(dialogLayers.empty());
    stepSeconds(0.5f);
    EXPECT_EQ(dialog->getParent(), nullptr);
}

} // namespace
