// Building the chain of a link note, one button at a time.

#include "scenes/SoundKeyNode.h"

#include "common/Untility.h"
#include "engine/app/Director.h"
#include "engine/base/Random.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "scenes/SoundKeyPictures.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace pictures = sound_key_pictures;

namespace {

constexpr std::size_t kMaxButtons = 5;
constexpr int kPlaceTries = 500;
constexpr float kButtonGap = 100.0f; // least distance between two buttons of a chain
constexpr float kSideBorder = 80.0f;
constexpr float kLineEndGap = 33.0f; // the line stops short of each button

} // namespace

bool SoundKeyNode::addTail(SoundOrganization event) {
    if (!isLinkButton() || linkChildren.size() >= kMaxButtons) return false;
    engine::RefPtr<LinkChild> tail(LinkChild::create());
    tail->soundOrganization = std::move(event);
    tail->button = engine::Sprite::createWithSpriteFrameName(pictures::kLinkDarkButton);
    tail->button->setVisible(false);
    if (!linkChildren.empty()) {
        const LinkChild& last = *linkChildren.back();
        ValueDirection target{last.button->getPositionY() + kButtonGap, passDirection};
        if (scannerPosCallback) {
            target = scannerPosCallback(timeUntilNextLinkPerfect());
            // A chain never crosses a turn of the scanner.
            if (target.direction != passDirection) return false;
        }
        const std::optional<engine::Vec2> place =
            findTailPosition(last.button->getPosition(), target.value - getPositionY());
        if (!place) return false;
        tail->button->setPosition(*place);
        joinWithLine(*tail, last);
    }
    addChild(tail->button.get(), 0);
    linkChildren.pushBack(tail.get());
    return true;
}

// From now until the perfect moment of a button appended now.
float SoundKeyNode::timeUntilNextLinkPerfect() const {
    float t = getLifeTime();
    for (const LinkChild* child : linkChildren) {
        const int number = child->soundOrganization.getMeanSoundNumber();
        if (number != 0) t += intervalTime / static_cast<float>(number);
    }
    return t;
}

// A place at height `tailY` (note space), between m and sqrt(2) m from
// `last` before the side clamp, and clear of every button of the chain.
std::optional<engine::Vec2> SoundKeyNode::findTailPosition(const engine::Vec2& last, float tailY) const {
    const float width = engine::Director::getInstance().getVisibleSize().width;
    const float dy = std::fabs(tailY - last.y);
    const float m = std::max(dy, kButtonGap);
    engine::Random& random = engine::Random::getInstance();
    for (int attempt = 0; attempt < kPlaceTries; ++attempt) {
        const float r = random.uniformFloat(m, std::sqrt(2.0f) * m);
        float dx = std::sqrt(r * r - dy * dy);
        if (random.uniformInt(0, 1) == 1) dx = -dx;
        engine::Vec2 candidate(last.x + dx, tailY);
        const float screenX = candidate.x + getPositionX();
        if (screenX < kSideBorder) candidate.x = kSideBorder - getPositionX();
        if (screenX > width - kSideBorder) candidate.x = width - kSideBorder - getPositionX();
        const bool crowded = std::any_of(linkChildren.begin(), linkChildren.end(), [&](const LinkChild* child) {
            const engine::Vec2 offset = candidate - child->button->getPosition();
            return std::sqrt(offset.x * offset.x + offset.y * offset.y) < kButtonGap;
        });
        if (!crowded) return candidate;
    }
    return std::nullopt;
}

void SoundKeyNode::joinWithLine(LinkChild& tail, const LinkChild& last) {
    const engine::Vec2 from = last.button->getPosition();
    const engine::Vec2 to = tail.button->getPosition();
    const engine::Vec2 offset = to - from;
    const float angle = GetAngleForVec2(offset);
    const float distance = std::sqrt(offset.x * offset.x + offset.y * offset.y);

    engine::Scale9Sprite* line =
        engine::Scale9Sprite::createWithSpriteFrameName(pictures::kLinkDarkLine, pictures::kLinkLineCapInsets);
    line->setAnchorPoint({0.0f, 0.5f});
    // The last button turns to point at the new one.
    line->setRotation(-angle);
    last.button->setRotation(-angle);
    tail.button->setRotation(-angle);
    addChild(line, -1);
    line->setPosition(from + GetVec2ForAngleAndDistance(angle, kLineEndGap));
    line->setContentSize({distance - 2.0f * kLineEndGap, line->getContentSize().height});
    line->setVisible(false);
    tail.line = line;
}
