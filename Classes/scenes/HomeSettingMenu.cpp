// The settings menu of the home scene: its buttons drop in one after another
// and rise away in the same order.
#include "scenes/Home.h"

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/ui/Widget.h"

namespace {

constexpr float kButtonMoveSeconds = 0.4f;
constexpr float kCaptionFadeSeconds = 0.2f;
constexpr float kCascadeStep = 0.1f;
constexpr float kDialogOpenSeconds = 0.2f;
constexpr float kDialogCloseSeconds = 0.5f;
// Must outlast the slowest closing motion. The last button waits 0.3 s and moves for 0.4 s, ending
// at 0.7 s; the last caption ends at 0.6 s and the dialog at 0.5 s. Raise this value when
// lengthening the cascade.
constexpr float kHideAfterSeconds = 0.8f;

// Seconds before row `index` (0 = leaderboard) starts.
struct RowWaits {
    float button;
    float caption;
};

// Each caption starts one step after its button. Row 0 waits 0.1 s and 0.2 s, row 3 waits 0.4 s
// and 0.5 s, so the last button arrives at 0.8 s.
RowWaits openWaits(std::size_t index) {
    const float i = static_cast<float>(index);
    return {kCascadeStep * (i + 1.0f), kCascadeStep * (i + 2.0f)};
}

// One step earlier than when opening, so row 0 leaves without delay.
RowWaits closeWaits(std::size_t index) {
    const float i = static_cast<float>(index);
    return {kCascadeStep * i, kCascadeStep * (i + 1.0f)};
}

engine::Action* after(float wait, engine::Action* action) {
    return engine::Sequence::create({engine::DelayTime::create(wait), action});
}

// Keeps the button's present x and moves to an absolute y, so a slide that was cut short can be
// continued or reversed from where it stopped.
engine::Action* slideTo(const engine::Node& button, float y, engine::Action* fade) {
    return engine::Spawn::create({fade, engine::MoveTo::create(kButtonMoveSeconds, {button.getPositionX(), y})});
}

} // namespace

void Home::showSettingMenu(bool show) {
    isSettingMenuShown = show;
    setMenuEnabled(show);
    // Old actions must go before new ones start. Otherwise the delayed hide of an unfinished close
    // could make a freshly reopened menu vanish.
    stopMenuActions();
    if (show) {
        openMenuAnimation();
    } else {
        closeMenuAnimation();
    }
}

// Takes effect at once, not when the animation ends: menu buttons respond while still sliding in
// and stop responding as soon as they begin to leave. The title screen's own two buttons get the
// opposite state.
void Home::setMenuEnabled(bool open) {
    if (settingButton) settingButton->setEnabled(!open);
    if (playButton) playButton->setEnabled(!open);
    if (shelterButton) shelterButton->setEnabled(open);
    for (const MenuRow& row : menuRows()) {
        if (row.button) row.button->setEnabled(open);
    }
}

// Stops every action on these nodes, whoever started it. The play button is left out, so its pulse
// carries on behind the menu.
void Home::stopMenuActions() {
    for (engine::Node* node : {settingNode, static_cast<engine::Node*>(shelterButton), dialog}) {
        if (node) node->stopAllActions();
    }
    for (const MenuRow& row : menuRows()) {
        if (row.button) row.button->stopAllActions();
        if (row.caption) row.caption->stopAllActions();
    }
}

void Home::openMenuAnimation() {
    if (settingNode) settingNode->setVisible(true);
    if (dialog) dialog->runAction(engine::FadeIn::create(kDialogOpenSeconds));
    const auto rows = menuRows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const RowWaits wait = openWaits(i);
        if (engine::ui::Widget* button = rows[i].button) {
            auto* fade = engine::FadeIn::create(kButtonMoveSeconds);
            button->runAction(after(wait.button, slideTo(*button, kMenuButtonOpenY, fade)));
        }
        if (rows[i].caption) {
            rows[i].caption->runAction(after(wait.caption, engine::FadeIn::create(kCaptionFadeSeconds)));
        }
    }
}

void Home::closeMenuAnimation() {
    if (dialog) dialog->runAction(engine::FadeOut::create(kDialogCloseSeconds));
    const auto rows = menuRows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const RowWaits wait = closeWaits(i);
        if (engine::ui::Widget* button = rows[i].button) {
            auto* fade = engine::FadeOut::create(kButtonMoveSeconds);
            button->runAction(after(wait.button, slideTo(*button, kMenuButtonHiddenY, fade)));
        }
        if (rows[i].caption) {
            rows[i].caption->runAction(after(wait.caption, engine::FadeOut::create(kCaptionFadeSeconds)));
        }
    }
    // The container is hidden last, since hiding it at once would cut off the fades of its
    // children.
    if (settingNode) settingNode->runAction(after(kHideAfterSeconds, engine::Hide::create()));
}
