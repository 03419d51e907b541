/*
 * Checks the list of open dialogs a scene keeps and the back key that closes them from the top. A
 * small host layer opens dialogs into its list, and a released back key either closes the newest
 * one or, with the list empty, runs the host's default. Dialogs and host write what happened to a
 * shared journal, whose order the tests compare. A closing dialog leaves the list at once but
 * stays a child of the host until its animation ends.
 */
#include "scenes/DialogLayers.h"

#include "scenes/BackKey.h"
#include "scenes/BaseDialogLayer.h"
#include "support/EngineTest.h"

#include "engine/actions/IntervalActions.h"
#include "engine/base/Create.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testing_support::EngineTest;

// Points at the running fixture's lines and is null between tests, so the writers check it first.
std::vector<std::string>* journal = nullptr;

// A dialog that notes its closing and takes 0.3 s to go.
class NamedDialog : public BaseDialogLayer {
public:
    static NamedDialog* create(std::string name) {
        auto* dialog = engine::createInitialized<NamedDialog>();
        dialog->setName(std::move(name));
        dialog->shelter = engine::Node::create();
        dialog->addChild(dialog->shelter);
        return dialog;
    }
    void backClick() override {
        if (journal) journal->push_back("close " + getName());
        closeWithAnimation(shelter, nullptr, nullptr);
    }
    engine::Node* shelter = nullptr;
};

// A host scene layer as the level select and results scenes are: a dialog
// list and the back-key rule, with a default that is only noted.
class TestHost : public engine::Layer {
public:
    static TestHost* create() { return engine::createInitialized<TestHost>(); }
    void initDialogLayer(BaseDialogLayer* dialog) { openDialogLayer(*this, dialogLayers, dialog); }
    void onEnterTransitionDidFinish() override {
        engine::Layer::onEnterTransitionDidFinish();
        listenForBackKey(this, [this] {
            if (!closeTopDialogLayer(dialogLayers) && journal) journal->push_back("default");
        });
    }
    DialogLayerList dialogLayers;
};

class DialogLayersTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        journal = &lines;
        engine::Scene* scene = engine::Scene::create();
        host = TestHost::create();
        scene->addChild(host);
        director().runWithScene(scene);
    }
    void TearDown() override {
        // Cleared before the engine goes down, so a dialog closed late cannot write into lines
        // after the fixture is gone.
        journal = nullptr;
        EngineTest::TearDown();
    }
    void releaseBack() {
        // Both events are queued before one step, so press and release arrive within a single
        // frame.
        director().queueKey(engine::KeyCode::Back, true);
        director().queueKey(engine::KeyCode::Back, false);
        step();
    }
    NamedDialog* open(const std::string& name) {
        NamedDialog* dialog = NamedDialog::create(name);
        host->initDialogLayer(dialog);
        return dialog;
    }

    TestHost* host = nullptr;
    std::vector<std::string> lines;
};

TEST_F(DialogLayersTest, OpeningListsTheDialogAndPutsItAboveTheSceneContent) {
    // Content at 500 sits below the dialogs at 999. The two dialogs share 999, so the order they
    // were added decides which is on top, and sortAllChildren must run before the child list shows
    // it.
    host->addChild(engine::Node::create(), 500);
    NamedDialog* first = open("first");
    NamedDialog* second = open("second");
    ASSERT_EQ(host->dialogLayers.size(), 2u);
    EXPECT_EQ(host->dialogLayers.at(0), first);
    EXPECT_EQ(host->dialogLayers.back(), second);
    EXPECT_EQ(first->getParent(), host);
    EXPECT_EQ(first->getLocalZOrder(), 999);
    host->sortAllChildren();
    EXPECT_EQ(host->getChildren().back(), second) << "a later dialog is drawn above an earlier one";
    step(); // drains the release pool of the creation's reference
    EXPECT_EQ(first->getReferenceCount(), 2u) << "held by the list and by its parent";
}

TEST_F(DialogLayersTest, TwoDialogsCloseNewestFirstAndThenTheBackKeyDoesTheScenesDefault) {
    // The references keep both dialogs alive after the host lets them go, so their parent can
    // still be read.
    engine::RefPtr<NamedDialog> first(open("first"));
    engine::RefPtr<NamedDialog> second(open("second"));
    for (int i = 0; i < 3; ++i) {
        releaseBack();
        // Thirty frames are enough for the 0.3 s closing to finish before the next release.
        step(30);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"close second", "close first", "default"}));
    EXPECT_TRUE(host->dialogLayers.empty());
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(second->getParent(), nullptr);
}

TEST_F(DialogLayersTest, ASecondBackDuringAClosingAnimationGoesToTheDialogBelow) {
    open("first");
    engine::RefPtr<NamedDialog> second(open("second"));
    // Each release steps one frame, far less than the 0.3 s animation, so both dialogs are still
    // on the host when the third release reaches the default.
    releaseBack();
    releaseBack();
    EXPECT_EQ(lines, (std::vector<std::string>{"close second", "close first"}));
    EXPECT_EQ(second->getParent(), host) << "the newer one is still fading out";
    releaseBack();
    EXPECT_EQ(lines.back(), "default");
}

TEST_F(DialogLayersTest, PressingBackDoesNothingUntilItIsReleased) {
    open("only");
    director().queueKey(engine::KeyCode::Back, true);
    step(20);
    EXPECT_TRUE(lines.empty());
    director().queueKey(engine::KeyCode::Enter, false);
    step();
    EXPECT_TRUE(lines.empty()) << "other keys are ignored";
    director().queueKey(engine::KeyCode::Back, false);
    step();
    EXPECT_EQ(lines, std::vector<std::string>{"close only"});
}

TEST_F(DialogLayersTest, ClosingADialogTwiceForgetsItOnceAndLeavesTheOthers) {
    NamedDialog* first = open("first");
    NamedDialog* second = open("second");
    // No frame runs in between, so second is still held by the host when the repeated call finds
    // no entry to remove.
    second->closeCallback(second);
    second->closeCallback(second);
    ASSERT_EQ(host->dialogLayers.size(), 1u);
    EXPECT_EQ(host->dialogLayers.back(), first);
}

TEST_F(DialogLayersTest, OpeningNoDialogChangesNothing) {
    host->initDialogLayer(nullptr);
    EXPECT_TRUE(host->dialogLayers.empty());
    EXPECT_FALSE(closeTopDialogLayer(host->dialogLayers));
}

} // namespace
