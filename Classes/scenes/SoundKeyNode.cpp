/*
 * Builds a note, keeps its basic state and handles its position and pausing. Creation goes through
 * init, which stores the kind, lets initObject reset the state and build the pictures for that
 * kind, and then hands over the event. Later moves all pass through setPosition, where a slide
 * note chooses its direction again.
 */
#include "scenes/SoundKeyNode.h"

#include "engine/base/Create.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "scenes/SoundKeyPictures.h"

#include <utility>

namespace pictures = sound_key_pictures;

float SoundKeyNode::intervalTime = 0.5f;

SoundKeyNode::LinkChild* SoundKeyNode::LinkChild::create() { return engine::createInitialized<LinkChild>(); }

SoundKeyNode* SoundKeyNode::create(SoundOrganization event, SoundKeyType kind) {
    return engine::createInitialized<SoundKeyNode>(std::move(event), kind);
}

void SoundKeyNode::setIntervalTime(float seconds) { intervalTime = seconds; }

float SoundKeyNode::getIntervalTime() { return intervalTime; }

bool SoundKeyNode::init() { return engine::Node::init(); }

bool SoundKeyNode::init(SoundOrganization event, SoundKeyType kind) {
    if (!init()) return false;
    isStagePaused = false;
    soundKeyType = kind;
    initObject();
    // Has to follow initObject: a link note's first button is added there with an empty event and
    // gets the real one here.
    setSoundOrganization(std::move(event));
    return true;
}

void SoundKeyNode::initObject() {
    touchGrade = Bad;
    isActive = false;
    isFirstReport = true;
    touchId = -1;
    stageTime = 0.0f;
    slideAngle = 0.0f;
    touchBeganPos = {0.0f, 0.0f};
    isAutoPlay = false;
    judgedButtons = 0;
    scheduleUpdate();
    switch (soundKeyType) {
    case SoundButton:
        buildTapButton();
        break;
    case SlideButton:
        buildSlideButton();
        break;
    case LinkButton:
        addTail(SoundOrganization());
        break;
    }
}

void SoundKeyNode::buildTapButton() {
    buttonSprite = engine::Sprite::createWithSpriteFrameName(pictures::kTapDark);
    // Scale 0 keeps the button unseen until the note's grow stage.
    buttonSprite->setScale(0.0f);
    addChild(buttonSprite.get(), 0);
}

void SoundKeyNode::buildSlideButton() {
    buttonSprite = engine::Sprite::createWithSpriteFrameName(pictures::kSlideDark);
    // The arrow's tip sticks out on the right: the round part is the centre.
    buttonSprite->setAnchorPoint({0.38f, 0.5f});
    buttonSprite->setScale(0.0f);
    addChild(buttonSprite.get(), 0);
}

void SoundKeyNode::setSoundOrganization(SoundOrganization event) {
    soundOrganization = std::move(event);
    if (isLinkButton() && !linkChildren.empty()) linkChildren.front()->soundOrganization = soundOrganization;
}

void SoundKeyNode::update(float delta) {
    // Time that passes during a pause is dropped, so the stage goes on from where it stopped.
    if (!isStagePaused) stageTime += delta;
}

void SoundKeyNode::setAutoPlaySound() {
    isAutoPlay = true;
    setVisible(false);
}

void SoundKeyNode::pauseThis(bool pause) {
    isStagePaused = pause;
    auto apply = [pause](engine::Node* node) {
        // Null is normal here: a link note has no buttonSprite, and its first button has no line.
        if (!node) return;
        if (pause) {
            node->pause();
        } else {
            node->resume();
        }
    };
    apply(this);
    apply(buttonSprite.get());
    for (LinkChild* child : linkChildren) {
        apply(child->button.get());
        apply(child->line.get());
    }
}

int SoundKeyNode::getLinkButtonNumber() const { return isLinkButton() ? static_cast<int>(linkChildren.size()) : 0; }

std::vector<engine::Vec2> SoundKeyNode::getLinkChildPos() const {
    std::vector<engine::Vec2> positions;
    for (std::size_t i = 1; i < linkChildren.size(); ++i) positions.push_back(getLinkChildWorldPos(i));
    return positions;
}

engine::Vec2 SoundKeyNode::getLinkChildWorldPos(std::size_t index) const {
    // Buttons are placed in the note's own space, so the result moves with the note. The button is
    // not checked for null, so the index must name one that addTail has made.
    return convertToWorldSpace(linkChildren.at(index)->button->getPosition());
}

// A link note is not a rest, whatever its event holds. Neither is an event without main cells, nor
// one with several cells of which one has degree 0; the size test also guards front() against an
// empty list.
bool SoundKeyNode::isEmpty() const {
    if (isLinkButton()) return false;
    const std::vector<SoundCell>& cells = soundOrganization.getMeanSoundCells();
    return cells.size() == 1 && cells.front().getKeySound().degree == 0;
}

void SoundKeyNode::setPosition(const engine::Vec2& position) {
    engine::Node::setPosition(position);
    if (soundKeyType == SlideButton) chooseSlideDirection();
}

void SoundKeyNode::setValueDirection(ValueDirection vd) {
    // Stored before the height, because setPositionY leads to setPosition, and passDirection is
    // then already up to date when a slide note chooses its direction there.
    passDirection = vd.direction;
    setPositionY(vd.value);
}

// The picture points right when unrotated, so an angle of 90 gives the button a rotation of -90
// and the arrow points up.
void SoundKeyNode::setSlideAngle(float angle) {
    if (soundKeyType != SlideButton) return;
    slideAngle = angle;
    // Node rotation turns clockwise; angles here turn counter-clockwise.
    if (buttonSprite) buttonSprite->setRotation(-angle);
}
