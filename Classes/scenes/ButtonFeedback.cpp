/*
 * Plays a click and animates a button as it is pressed and let go. The touch answer picks a press
 * or release action to suit the look, and runFeedback swaps it in under one shared tag. The return
 * value tells the caller when to act, which is on Ended alone.
 */
#include "scenes/ButtonFeedback.h"

#include "services/Manager.h"

#include "engine/actions/IntervalActions.h"
#include "engine/scene/Node.h"

namespace {

// Tags the feedback action so a new press or release replaces the one
// running instead of fighting it; the button's other actions (a pulse) go on.
constexpr int kFeedbackActionTag = 0x7e55;
constexpr float kPressSeconds = 0.05f;
constexpr float kReleaseSeconds = 0.3f;
constexpr std::uint8_t kPressedOpacity = 150;
constexpr float kPressedScale = 0.85f;

void runFeedback(engine::Node& button, engine::Action* action) {
    // The stop comes before the new action takes the same tag and runs; after that the tag could
    // match either.
    button.stopActionByTag(kFeedbackActionTag);
    action->setTag(kFeedbackActionTag);
    button.runAction(action);
}

engine::Action* pressAction(PressLook look) {
    if (look == PressLook::Shrink) return engine::ScaleTo::create(kPressSeconds, kPressedScale);
    return engine::FadeTo::create(kPressSeconds, kPressedOpacity);
}

engine::Action* releaseAction(PressLook look) {
    // The target is a fixed scale of 1, not the scale the button had before the press.
    if (look == PressLook::Shrink) return engine::ScaleTo::create(kReleaseSeconds, 1.0f);
    return engine::FadeIn::create(kReleaseSeconds);
}

} // namespace

bool answerButtonTouch(engine::Ref* sender, engine::ui::TouchEventType type, PressLook look) {
    using engine::ui::TouchEventType;
    auto* button = dynamic_cast<engine::Node*>(sender);
    switch (type) {
    case TouchEventType::Began:
        Manager::playButtonClickEffect();
        if (button) runFeedback(*button, pressAction(look));
        return false;
    case TouchEventType::Moved:
        return false;
    case TouchEventType::Ended:
    // A cancelled touch undoes the look too, or the button would stay dimmed or shrunk.
    case TouchEventType::Cancelled:
        if (button) runFeedback(*button, releaseAction(look));
        return type == TouchEventType::Ended;
    }
    return false;
}
