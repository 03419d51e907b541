/*
 * Assembles carousel cards as node trees, starting from a frame and adding the parts at fixed
 * positions and depths inside it. For a song card, the unlocked flag selects the picture's
 * colouring, the button image and whether a grade or a required level is shown. Parts whose image
 * or label cannot be created are left out, and the rest of the card is still built. Parts get
 * names and the level is stored as a tag, so that later code can find them again.
 */
#include "scenes/LevelCard.h"

#include "common/Untility.h"
#include "scenes/TitleMarquee.h"
#include "scenes/UnlockPrice.h"

#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

#include <string>

namespace {

constexpr const char* kFont = "calibri.ttf";
constexpr float kTitleFontSize = 32.0f;
constexpr float kTitleScaleX = 1.1f;
constexpr float kLevelFontSize = 25.0f;
constexpr float kStarStep = 30.0f;
constexpr float kStarY = 30.0f;
const engine::Vec2 kLevelTextPosition{359.0f, 25.0f};
constexpr float kLvY = 28.0f;
constexpr float kBadgeLift = 3.0f;
const engine::Vec2 kShadowPosition{187.0f, 3.0f};
constexpr engine::Size kMoreSongsFill{355.0f, 226.0f};
// Drawing order inside a card: the shadow lies under the picture, text and button lie over it, and
// the badge lies over its slot.
constexpr int kBackZ = 0;
constexpr int kPictureZ = 1;
constexpr int kFrontZ = 2;
constexpr int kBadgeZ = 3;

engine::Node* createCardFrame() {
    engine::Scale9Sprite* card =
        engine::Scale9Sprite::createWithSpriteFrameName("level_select_frame.png", {{25.0f, 25.0f}, {50.0f, 50.0f}});
    // Without the frame image a plain node takes its place. The parts use fixed coordinates, so
    // they still land in the same arrangement, but this node gets no size, shadow or cascading
    // opacity.
    if (!card) return engine::Node::create();
    card->setContentSize(kLevelCardSize);
    card->setAnchorPoint({0.5f, 0.5f});
    // Lets a fade of the card carry over to its children.
    card->setCascadeOpacityEnabled(true);
    engine::Scale9Sprite* shadow = engine::Scale9Sprite::createWithSpriteFrameName("level_select_frame_shadow.png",
                                                                                   {{25.0f, 0.0f}, {50.0f, 66.0f}});
    if (shadow) {
        // The shadow is stretched to the card's width but keeps its own height. Hung by its top
        // edge at y = 3, it reaches down below the card.
        shadow->setContentSize({kLevelCardSize.width, shadow->getContentSize().height});
        shadow->setAnchorPoint({0.5f, 1.0f});
        shadow->setPosition(kShadowPosition);
        card->addChild(shadow, kBackZ);
    }
    return card;
}

// Returns null when no sprite could be made, so callers that adjust the result must check it
// first.
engine::Sprite* addSprite(engine::Node& card, const std::string& frame, const engine::Vec2& position, int z,
                          const std::string& name = "") {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    if (!sprite) return nullptr;
    sprite->setPosition(position);
    sprite->setName(name);
    card.addChild(sprite, z);
    return sprite;
}

void addTitle(engine::Node& card, const std::string& text, const engine::Node* frameTemplate) {
    engine::Label* title = engine::Label::createWithTTF(text, kFont, kTitleFontSize);
    if (!title) return;
    title->setColor(engine::Color3B::white());
    title->setScaleX(kTitleScaleX);
    title->setName(level_card::kTitle);
    // The bounding box includes the scale, so the horizontal stretch must be set before measuring:
    // text 100 units wide counts as 110. A title exactly as wide as the frame still stays put.
    if (title->getBoundingBox().size.width <= kTitleFrameWidth) {
        title->setPosition(kLevelCardTitlePosition);
        card.addChild(title, kFrontZ);
        return;
    }
    engine::Node* marquee = createTitleMarquee(title, frameTemplate);
    if (!marquee) return;
    marquee->setPosition(kLevelCardTitlePosition);
    card.addChild(marquee, kFrontZ);
}

void addStars(engine::Node& card, int stars) {
    // Stars run from the left at x = 30, 60, 90 and so on; a count of zero or less adds none.
    for (int k = 0; k < stars; ++k) {
        addSprite(card, "level_select_star.png", {static_cast<float>(k + 1) * kStarStep, kStarY}, kFrontZ,
                  level_card::kStar);
    }
}

// The number is right-aligned and the "lv" picture is placed against its left edge, so both shift
// with the number of digits. If the number is 24 units wide, its left edge and the picture's right
// edge meet at 359 - 24 = 335. Without a label the picture ends at 359 instead.
void addRequiredLevel(engine::Node& card, int level) {
    engine::Label* text = engine::Label::createWithTTF(std::to_string(unlockPlayerLevel(level)), kFont, kLevelFontSize);
    float leftEdge = kLevelTextPosition.x;
    if (text) {
        text->setColor(engine::Color3B::white());
        text->setAnchorPoint({1.0f, 0.5f});
        text->setPosition(kLevelTextPosition);
        text->setName(level_card::kLevelText);
        card.addChild(text, kFrontZ);
        // Read only after anchor and position are set, because both move the box.
        leftEdge = text->getBoundingBox().origin.x;
    }
    if (engine::Sprite* lv = addSprite(card, "level_select_lv_text.png", {leftEdge, kLvY}, kFrontZ, level_card::kLv)) {
        lv->setAnchorPoint({1.0f, 0.5f});
        lv->setScale(1.0f, 1.1f);
    }
}

void addGrade(engine::Node& card, ScoreGrade grade) {
    addSprite(card, kGradeSlotFrame, kGradeSlotPosition, kFrontZ, level_card::kGradeSlot);
    // An empty name means there is no grade to show, and the slot stays empty.
    const std::string badge = gradeBadgeFrame(grade);
    if (!badge.empty()) {
        addSprite(card, badge, kGradeSlotPosition + engine::Vec2(0.0f, kBadgeLift), kBadgeZ, level_card::kGradeBadge);
    }
}

} // namespace

std::string gradeBadgeFrame(ScoreGrade grade) {
    switch (grade) {
    case ScoreGrade::None:
        return "";
    case ScoreGrade::D:
        return "level_select_grade_d.png";
    case ScoreGrade::C:
        return "level_select_grade_c.png";
    case ScoreGrade::B:
        return "level_select_grade_b.png";
    case ScoreGrade::A:
        return "level_select_grade_a.png";
    case ScoreGrade::S:
        return "level_select_grade_s.png";
    }
    // Reached only by a value outside the enumeration, which is then treated like None.
    return "";
}

engine::Node* createLevelCard(const LevelCardContent& content, const engine::ui::Widget::TouchCallback& onButton,
                              const engine::Node* titleFrameTemplate) {
    engine::Node* card = createCardFrame();
    if (!card) return nullptr;
    card->setTag(content.level);

    engine::Sprite* picture = addSprite(*card, content.picture, kLevelCardCentre, kPictureZ, level_card::kImage);
    if (picture && !content.unlocked) spriteToGrey(picture);

    // The same image serves all three button states, so pressing or disabling the button does not
    // swap its picture.
    const char* buttonFrame = content.unlocked ? kStartButtonFrame : kLockButtonFrame;
    if (engine::ui::Button* button = engine::ui::Button::create(buttonFrame, buttonFrame, buttonFrame)) {
        // The callback is shared by the cards, and this tag lets it tell from the sender which
        // level was touched.
        button->setTag(content.level);
        button->setName(level_card::kButton);
        button->setAnchorPoint({0.5f, 0.5f});
        button->setPosition(kLevelCardCentre);
        button->addTouchEventListener(onButton);
        card->addChild(button, kFrontZ);
    }

    addTitle(*card, content.title, titleFrameTemplate);
    addStars(*card, content.stars);
    if (content.unlocked) {
        addGrade(*card, content.grade);
    } else {
        addRequiredLevel(*card, content.level);
    }
    return card;
}

engine::Node* createMoreSongsCard() {
    engine::Node* card = createCardFrame();
    if (!card) return nullptr;
    if (engine::LayerColor* fill =
            engine::LayerColor::create({50, 50, 50, 255}, kMoreSongsFill.width, kMoreSongsFill.height)) {
        // The fill is placed by its lower left corner, so half its size is subtracted to centre
        // it: 187 - 177.5 = 9.5 and 170.5 - 113 = 57.5.
        fill->setPosition(kLevelCardCentre.x - kMoreSongsFill.width / 2.0f,
                          kLevelCardCentre.y - kMoreSongsFill.height / 2.0f);
        card->addChild(fill, kPictureZ);
    }
    addSprite(*card, "level_select_more_songs_text.png", kLevelCardCentre, kFrontZ);
    return card;
}
