/*
 * Checks the order in which a dialog closes: its host is told first, then the shelter fades and
 * the panel moves, and at the end the dialog leaves its parent. SlidingDialog hands its two nodes
 * and a half-second move to closeWithAnimation, and the tests advance the engine by frames to look
 * at the stages in between. The frame counts fit 60 frames a second. The tests differ mainly in
 * who holds a reference to the dialog, since that decides whether it outlives its callback.
 */
#include "scenes/BaseDialogLayer.h"

#include "support/EngineTest.h"

#include "engine/actions/IntervalActions.h"
#include "engine/base/Create.h"
#include "engine/base/RefPtr.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using testing_support::EngineTest;

// A dialog with the usual two nodes whose panel drops away over 0.5 s.
class SlidingDialog : public BaseDialogLayer {
public:
    // Passing false leaves shelter and bg null, which is the case of a dialog that has nothing to
    // animate.
    static SlidingDialog* create(bool withNodes = true) {
        auto* dialog = engine::createInitialized<SlidingDialog>();
        if (!dialog) return nullptr;
        if (withNodes) {
            dialog->shelter = engine::Node::create();
            dialog->bg = engine::Node::create();
            dialog->addChild(dialog->shelter);
            dialog->addChild(dialog->bg);
        }
        return dialog;
    }
    ~SlidingDialog() override {
        // The counter belongs to the test and must outlive the dialog.
        if (destroyed) ++*destroyed;
    }
    void backClick() override {
        // Without a panel there is no movement either, so all three arguments are null in that
        // case.
        closeWithAnimation(shelter, bg, bg ? engine::MoveBy::create(0.5f, {0.0f, -720.0f}) : nullptr);
    }

    // Plain pointers: the nodes are kept alive as children of the dialog, not by these fields.
    engine::Node* shelter = nullptr;
    engine::Node* bg = nullptr;
    int* destroyed = nullptr; // counts the destructor's runs when set
};

class BaseDialogLayerTest : public EngineTest {};

TEST_F(BaseDialogLayerTest, ANewDialogHasNoCloseCallbackAndTheBaseBackClickDoesNothing) {
    engine::Scene* scene = runNewScene();
    auto* dialog = SlidingDialog::create();
    EXPECT_FALSE(dialog->closeCallback);
    scene->addChild(dialog);
    // The qualified call goes past the override in SlidingDialog and runs the base version.
    dialog->BaseDialogLayer::backClick();
    step(60);
    EXPECT_EQ(dialog->getParent(), scene);
}

TEST_F(BaseDialogLayerTest, ClosingTellsTheHostAtOnceThenFadesAndRemovesItselfWhenThePanelIsGone) {
    engine::Scene* scene = runNewScene();
    // This extra reference keeps the dialog alive after the scene has dropped it, so that its
    // parent can still be read at the end.
    engine::RefPtr<SlidingDialog> dialog(SlidingDialog::create());
    scene->addChild(dialog.get());
    std::vector<BaseDialogLayer*> told;
    dialog->closeCallback = [&told](BaseDialogLayer* closing) { told.push_back(closing); };

    dialog->backClick();
    EXPECT_EQ(told, std::vector<BaseDialogLayer*>{dialog.get()}) << "before any animation runs";
    // 9 frames are 0.15 s, half of the shelter's 0.3 s. The next 12 make 0.35 s, when the shelter
    // is done but the panel is not, and the last 10 make about 0.52 s, just past the panel's 0.5
    // s.
    step(9);
    EXPECT_GT(dialog->shelter->getOpacity(), 0);
    EXPECT_LT(dialog->shelter->getOpacity(), 255);
    step(12);
    EXPECT_EQ(dialog->shelter->getOpacity(), 0) << "the shelter fades out over 0.3 s";
    EXPECT_EQ(dialog->getParent(), scene) << "still there while the panel moves";
    step(10);
    EXPECT_EQ(dialog->getParent(), nullptr) << "gone once the panel's 0.5 s are over";
    EXPECT_EQ(told.size(), 1u);
}

TEST_F(BaseDialogLayerTest, ADialogNeverOpenedByAHostStillClosesAndGoes) {
    engine::Scene* scene = runNewScene();
    engine::RefPtr<SlidingDialog> dialog(SlidingDialog::create());
    scene->addChild(dialog.get());
    dialog->backClick();
    step(35);
    EXPECT_EQ(dialog->getParent(), nullptr);
}

TEST_F(BaseDialogLayerTest, ADialogWithoutShelterOrPanelGoesOnceTheShelterTimeHasPassed) {
    engine::Scene* scene = runNewScene();
    engine::RefPtr<SlidingDialog> dialog(SlidingDialog::create(false));
    scene->addChild(dialog.get());
    dialog->backClick();
    // 15 frames are 0.25 s, still within the shelter's 0.3 s. Another 5 make about 0.33 s and pass
    // it.
    step(15);
    EXPECT_EQ(dialog->getParent(), scene);
    step(5);
    EXPECT_EQ(dialog->getParent(), nullptr);
}

TEST_F(BaseDialogLayerTest, ACloseCallbackThatDropsTheHostListsReferenceLeavesTheDialogToAnimateAndThenGo) {
    engine::Scene* scene = runNewScene();
    int destroyed = 0;
    auto* dialog = SlidingDialog::create();
    dialog->destroyed = &destroyed;
    scene->addChild(dialog);
    dialog->retain(); // the host list's reference; the scene holds the other
    // One frame lets the pool give up the reference from creation, so just the list's and the
    // scene's remain when the callback releases one.
    step();
    std::vector<BaseDialogLayer*> told;
    dialog->closeCallback = [&told](BaseDialogLayer* closing) {
        told.push_back(closing);
        closing->release();
    };

    dialog->backClick();
    step(9);

    // The checks below read the dialog, so the test has to stop here if it is already freed.
    ASSERT_EQ(destroyed, 0);
    EXPECT_EQ(told.size(), 1u);
    EXPECT_EQ(dialog->getParent(), scene);
    EXPECT_GT(dialog->shelter->getOpacity(), 0) << "still fading";
    EXPECT_LT(dialog->shelter->getOpacity(), 255);
    step(40);
    EXPECT_EQ(destroyed, 1) << "removed and freed once its panel has gone";
    EXPECT_EQ(told.size(), 1u);
}

TEST_F(BaseDialogLayerTest, ADialogWhoseOnlyReferenceTheCallbackDropsIsFreedOnceAfterTellingTheHost) {
    runNewScene();
    int destroyed = 0;
    auto* dialog = SlidingDialog::create();
    dialog->destroyed = &destroyed;
    dialog->retain(); // the only reference once the pool drains: a host list's
    step();
    int told = 0;
    dialog->closeCallback = [&told](BaseDialogLayer* closing) {
        ++told;
        closing->release();
    };

    dialog->backClick(); // the close must not touch the dialog after its last reference went
    EXPECT_EQ(told, 1);
    EXPECT_EQ(destroyed, 1);
    step(40);
    // The later frames must neither free the dialog again nor run an action left over from it.
    EXPECT_EQ(destroyed, 1);
}

} // namespace
