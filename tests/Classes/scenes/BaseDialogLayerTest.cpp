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
    void backClick() override {
        closeWithAnimation(shelter, bg, bg ? engine::MoveBy::create(0.5f, {0.0f, -720.0f}) : nullptr);
    }

    engine::Node* shelter = nullptr;
    engine::Node* bg = nullptr;
};

class BaseDialogLayerTest : public EngineTest {};

TEST_F(BaseDialogLayerTest, ANewDialogHasNoCloseCallbackAndTheBaseBackClickDoesNothing) {
    engine::Scene* scene = runNewScene();
    auto* dialog = SlidingDialog::create();
    EXPECT_FALSE(dialog->closeCallback);
    scene->addChild(dialog);
    dialog->BaseDialogLayer::backClick();
    step(60);
    EXPECT_EQ(dialog->getParent(), scene);
}

TEST_F(BaseDialogLayerTest, ClosingTellsTheHostAtOnceThenFadesAndRemovesItselfWhenThePanelIsGone) {
    engine::Scene* scene = runNewScene();
    engine::RefPtr<SlidingDialog> dialog(SlidingDialog::create());
    scene->addChild(dialog.get());
    std::vector<BaseDialogLayer*> told;
    dialog->closeCallback = [&told](BaseDialogLayer* closing) { told.push_back(closing); };

    dialog->backClick();
    EXPECT_EQ(told, std::vector<BaseDialogLayer*>{dialog.get()}) << "before any animation runs";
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
    step(15);
    EXPECT_EQ(dialog->getParent(), scene);
    step(5);
    EXPECT_EQ(dialog->getParent(), nullptr);
}

TEST_F(BaseDialogLayerTest, ACloseCallbackThatDropsTheLastOtherReferenceLeavesTheDialogAliveToAnimate) {
    runNewScene();
    auto* dialog = SlidingDialog::create();
    dialog->retain();  // the only reference once the pool drains: a host list's
    step();
    dialog->closeCallback = [](BaseDialogLayer* closing) { closing->release(); };
    dialog->backClick();  // must not touch a destroyed dialog
    step(40);
    SUCCEED();
}

} // namespace
