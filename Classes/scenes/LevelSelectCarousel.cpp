// The carousel of the level select scene: focusing a card, the record area
// that follows the focus, and the drag.
#include "scenes/LevelSelect.h"

#include "scenes/CarouselPlacement.h"
#include "scenes/LabelText.h"
#include "scenes/LevelCard.h"
#include "services/Manager.h"

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/ui/Widget.h"

#include <string>

namespace {

constexpr const char* kTag = "LevelSelect";
constexpr float kScrollSeconds = 0.5f;
constexpr float kPageTurnDistance = 80.0f;
// Only the band between the bars moves the carousel.
constexpr float kDragBottom = 110.0f;
constexpr float kDragTop = 610.0f;
constexpr float kDragLeft = 0.0f;
constexpr float kDragRight = 1280.0f;

void setEnabled(engine::ui::Widget* button, bool enabled) {
    if (button) button->setEnabled(enabled);
}

// The card is hidden only after the fade has ended, and only if it ended at 0. A card fading to a
// partial opacity stays visible.
engine::Action* fadeAndHideWhenGone(engine::Node& card, float seconds, std::uint8_t opacity) {
    engine::Node* target = &card;
    return engine::Sequence::create({
        engine::FadeTo::create(seconds, opacity),
        engine::CallFunc::create([target] {
            if (target->getOpacity() == 0) target->setVisible(false);
        }),
    });
}

} // namespace

void LevelSelect::scrollToPage(int page, bool immediately) {
    const PageRequest request = clampPageRequest(page);
    setEnabled(leftPageButton, request.leftEnabled);
    setEnabled(rightPageButton, request.rightEnabled);
    // Must come before currentPage is overwritten, or the comparison could never differ. A request
    // clamped back to the current page, such as -1 on page 0, stays silent.
    if (request.page != currentPage) Manager::playButtonClickEffect();
    currentPage = request.page;
    const float seconds = immediately ? 0.0f : kScrollSeconds;
    showRecordOf(currentPage, seconds);
    for (int i = 0; i < static_cast<int>(levelCards.size()); ++i) placeCardFor(i, currentPage, seconds);
}

void LevelSelect::showRecordOf(int page, float seconds) {
    if (!recordNode) return;
    recordNode->stopAllActions();
    const Record record = Manager::getRecord(page + 1);
    // Without a grade the texts are left alone, so the previous song's numbers remain readable
    // while the area fades out.
    if (record.scoreGrade == ScoreGrade::None) {
        recordNode->runAction(engine::FadeOut::create(seconds));
        return;
    }
    recordNode->runAction(engine::FadeIn::create(seconds));
    setLabelText(highScoreNumText, std::to_string(record.maxScore), kTag);
    setLabelText(comboNumText, std::to_string(record.combo), kTag);
}

void LevelSelect::placeCardFor(int index, int page, float seconds) {
    engine::Node* card = levelCards[static_cast<std::size_t>(index)];
    const CardPlacement place = placeCard(index, page);
    // The last card is the one for more songs, so no song button is looked up on it.
    auto* button =
        index < kCarouselCardCount - 1 ? card->getChildByName<engine::ui::Widget>(level_card::kButton) : nullptr;
    card->setLocalZOrder(place.zOrder);
    // Ends the movement of an earlier scroll, which would otherwise pull the card toward its old
    // place. The button's own actions are separate and keep running.
    card->stopAllActions();
    if (card->getOpacity() != place.opacity) {
        // A card hidden after an earlier fade has to be made visible again first, or its fade-in
        // would not be seen. If it is heading for 0, the action hides it at the end.
        card->setVisible(true);
        card->runAction(fadeAndHideWhenGone(*card, seconds, place.opacity));
    }
    if (place.focused) {
        if (button) {
            button->setEnabled(true);
            button->runAction(engine::FadeIn::create(seconds));
        }
    } else if (button) {
        // Only the focused card's button takes touches, so a tap on a turned card cannot start or
        // unlock its song.
        button->setEnabled(false);
        // A lock stays in sight on a turned card; a start button does not.
        if (Manager::getIsUnlockLevel(index + 1)) button->runAction(engine::FadeOut::create(seconds));
    }
    // A spawn runs its parts side by side, so the card moves, turns and scales in the same time
    // span. The target y of 0 is relative to levelsNode.
    card->runAction(engine::Spawn::create({
        engine::MoveTo::create(seconds, {place.x, 0.0f}),
        engine::RotateTo::create(seconds, engine::Vec3(0.0f, place.turnY, 0.0f)),
        engine::ScaleTo::create(seconds, place.scale),
    }));
}

bool LevelSelect::touchBegan(const engine::Touch& touch, engine::Event&) {
    const engine::Vec2 at = touch.getLocation();
    // The edges belong to the band: y = 110 starts a drag, y = 109 does not. Returning false also
    // keeps this touch's later moves and its end from arriving here.
    if (at.x < kDragLeft || at.x > kDragRight || at.y < kDragBottom || at.y > kDragTop) return false;
    moveDistance = {0.0f, 0.0f};
    return true;
}

void LevelSelect::touchMoved(const engine::Touch& touch, engine::Event&) {
    const engine::Vec2 delta = touch.getDelta();
    moveDistance += delta;
    for (engine::Node* card : levelCards) card->setPositionX(card->getPositionX() + delta.x);
    // Three moves of 30 add up to 90, which is more than 80, so the carousel goes back one page.
    // The count restarts at 0 and the extra 10 is dropped; exactly 80 does not turn a page. A long
    // drag can turn several pages.
    if (moveDistance.x > kPageTurnDistance) {
        moveDistance = {0.0f, 0.0f};
        scrollToPage(currentPage - 1, false);
    } else if (moveDistance.x < -kPageTurnDistance) {
        moveDistance = {0.0f, 0.0f};
        scrollToPage(currentPage + 1, false);
    }
}

void LevelSelect::touchEnded(const engine::Touch&, engine::Event&) {
    moveDistance = {0.0f, 0.0f};
    // Asking for the current page again makes no click, but sends the cards from their dragged
    // positions back to their places in 0.5 s.
    scrollToPage(currentPage, false);
}
