/*
 * Opens and closes the pause menu and answers the touches on its buttons. A tap runs from
 * buttonTouch, which handles the look, to act, which picks the action: show or hide the menu, or
 * leave for another scene. showPauseMenu first settles which buttons respond and stops running
 * animations; openMenu then pauses play at once, while closeMenu normally lets play resume after
 * its animation. That pending resume is an action on pauseNode, so reopening can still cancel it.
 */
#include "scenes/FunctionLayer.h"

#include "scenes/LayoutNodes.h"
#include "services/JniManager.h"
#include "services/Manager.h"

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/ui/Button.h"

namespace {

constexpr const char* kTag = "FunctionLayer";
constexpr const char* kPauseFrame = "function_pause_button.png";
constexpr const char* kResumeFrame = "function_resume_button.png";
constexpr float kShadeSeconds = 0.2f;
constexpr std::uint8_t kBottomBarOpacity = 204;
constexpr float kButtonSeconds = 0.3f;
constexpr float kButtonStagger = 0.1f;
// Play resumes when the closing animation has finished.
constexpr float kResumeDelay = 0.8f;
// Tags the pending resume of a closing, so that reopening can cancel it.
constexpr int kClosingTag = 0x9a05e;
constexpr float kPressSeconds = 0.05f;
constexpr float kReleaseSeconds = 0.3f;
constexpr std::uint8_t kPressedOpacity = 150;

void stopActionsOf(engine::Node* node) {
    if (node) node->stopAllActions();
}

void runOn(engine::Node* node, engine::Action* action) {
    if (node) node->runAction(action);
}

void showPicture(engine::ui::Button* button, const char* frame) {
    if (button) button->loadTextures(frame, frame, frame);
}

// Waits, then fades and moves together over kButtonSeconds. The x is read when the action is
// built, so the button must already stand in its column; only y changes.
engine::Action* slideTo(const engine::Node& button, float wait, float y, bool fadeIn) {
    engine::Action* fade = fadeIn ? static_cast<engine::Action*>(engine::FadeIn::create(kButtonSeconds))
                                  : engine::FadeOut::create(kButtonSeconds);
    return engine::Sequence::create({
        engine::DelayTime::create(wait),
        engine::Spawn::create({fade, engine::MoveTo::create(kButtonSeconds, {button.getPositionX(), y})}),
    });
}

} // namespace

std::array<engine::ui::Button*, 4> FunctionLayer::menuButtons() const {
    return {resumeButton, retryButton, songsButton, homeButton};
}

engine::Node* FunctionLayer::menuChild(const char* name) const { return findLayoutNode(pauseNode, name, kTag); }

void FunctionLayer::setMenuClosedAtOnce() {
    if (pauseNode) pauseNode->setVisible(false);
    for (engine::Node* shade : {menuChild("shelter"), menuChild("bottomBar")}) {
        if (shade) shade->setOpacity(0);
    }
    for (engine::ui::Button* button : menuButtons()) {
        if (!button) continue;
        button->setPositionY(kMenuButtonHiddenY);
        button->setOpacity(0);
        button->setEnabled(false);
    }
}

void FunctionLayer::showPauseMenu(bool show) {
    if (!isStarted) return;
    if (pauseButton) pauseButton->setEnabled(!show);
    for (engine::ui::Button* button : menuButtons()) {
        if (button) button->setEnabled(show);
    }
    // Halts whatever an earlier opening, closing or release look left running; otherwise two fades
    // or moves would pull on the same node at once.
    stopActionsOf(menuChild("shelter"));
    stopActionsOf(menuChild("bottomBar"));
    for (engine::ui::Button* button : menuButtons()) stopActionsOf(button);
    if (show) {
        openMenu();
    } else {
        closeMenu();
    }
}

void FunctionLayer::openMenu() {
    JniManager().showAdsInPause();
    pauseGame();
    // A closing still under way must not hide the menu and resume play later.
    if (pauseNode) {
        pauseNode->stopActionByTag(kClosingTag);
        pauseNode->setVisible(true);
    }
    showPicture(pauseButton, kResumeFrame);
    runOn(menuChild("shelter"), engine::FadeIn::create(kShadeSeconds));
    runOn(menuChild("bottomBar"), engine::FadeTo::create(kShadeSeconds, kBottomBarOpacity));
    // The buttons start at 0.1, 0.2, 0.3 and 0.4 s, so the last arrives at 0.7 s. A missing button
    // still uses up its turn, which keeps the others' timing.
    float wait = kButtonStagger;
    for (engine::ui::Button* button : menuButtons()) {
        if (button) button->runAction(slideTo(*button, wait, kMenuButtonShownY, true));
        wait += kButtonStagger;
    }
}

void FunctionLayer::closeMenu() {
    showPicture(pauseButton, kPauseFrame);
    runOn(menuChild("shelter"), engine::FadeOut::create(kShadeSeconds));
    runOn(menuChild("bottomBar"), engine::FadeOut::create(kShadeSeconds));
    // Here the first button leaves at once and the last at 0.3 s, arriving at 0.6 s, which is
    // inside the 0.8 s of kResumeDelay. If the slide or the stagger grows, that delay must grow
    // too, or the menu is hidden in mid-slide.
    float wait = 0.0f;
    for (engine::ui::Button* button : menuButtons()) {
        if (button) button->runAction(slideTo(*button, wait, kMenuButtonHiddenY, false));
        wait += kButtonStagger;
    }
    // The delayed resume needs a node to run on; without one, play goes on immediately rather than
    // staying paused.
    if (!pauseNode) {
        resumeGame();
        return;
    }
    engine::Action* resume = engine::Sequence::create({
        engine::DelayTime::create(kResumeDelay),
        engine::Hide::create(),
        engine::CallFunc::create([this] { resumeGame(); }),
    });
    resume->setTag(kClosingTag);
    // The back key during a closing asks for another closing, because the game still counts as
    // paused. Dropping the earlier pending resume keeps it to one, 0.8 s after the latest request.
    pauseNode->stopActionByTag(kClosingTag);
    pauseNode->runAction(resume);
}

void FunctionLayer::pauseGame() {
    if (pauseCallback) pauseCallback(true);
    // The game's own pausing does not reach the HUD's dot, so it is halted here to stay in step
    // with the song.
    if (progressDot) progressDot->pause();
}

void FunctionLayer::resumeGame() {
    if (pauseCallback) pauseCallback(false);
    if (progressDot) progressDot->resume();
}

void FunctionLayer::buttonTouch(engine::Ref* sender, engine::ui::TouchEventType type) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    switch (type) {
    case engine::ui::TouchEventType::Began:
        // Pausing and resuming are silent; the other buttons play the click melody.
        if (sender != pauseButton && sender != resumeButton) Manager::playButtonClickEffect();
        runOn(button, engine::FadeTo::create(kPressSeconds, kPressedOpacity));
        break;
    case engine::ui::TouchEventType::Moved:
        break;
    case engine::ui::TouchEventType::Ended:
        // The release look first: opening or closing the menu then replaces
        // it on the menu's own buttons with their slide.
        runOn(button, engine::FadeIn::create(kReleaseSeconds));
        act(sender);
        break;
    case engine::ui::TouchEventType::Cancelled:
        runOn(button, engine::FadeIn::create(kReleaseSeconds));
        break;
    }
}

void FunctionLayer::act(engine::Ref* sender) {
    // A button missing from the layout is a null member and would compare equal to a null sender,
    // so null is turned away first.
    if (!sender) return;
    if (sender == pauseButton) {
        showPauseMenu(true);
    } else if (sender == resumeButton) {
        showPauseMenu(false);
    } else if (sender == retryButton) {
        Manager::goScene(TsvSceneManage::Game);
    } else if (sender == songsButton) {
        Manager::goScene(TsvSceneManage::LevelSelect);
    } else if (sender == homeButton) {
        Manager::goScene(TsvSceneManage::Home);
    }
}
