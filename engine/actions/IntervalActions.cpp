/*
 * Changes a node's position, scale, rotation, opacity or colour over time by blending from a start
 * value towards an end value. startWithTarget() reads the node's current state, and update() then
 * sets the blended value from that start rather than adding to the last one, so rounding does not
 * pile up over frames. The relative forms work out their end from the state found at start.
 * clone() passes on the settings given to create(), so a copy can start on another node.
 */
#include "engine/actions/IntervalActions.h"

#include "engine/scene/Node.h"

#include <cmath>

namespace engine {
namespace {

float lerp(float a, float b, float t) { return a + (b - a) * t; }

std::uint8_t lerpByte(std::uint8_t a, std::uint8_t b, float t) {
    // Rounded, not truncated: from 0 to 255 at t = 0.5 gives 127.5 and so 128. With t in [0, 1]
    // the result stays within a byte.
    return static_cast<std::uint8_t>(std::lround(lerp(a, b, t)));
}

} // namespace

DelayTime* DelayTime::create(float duration) { return makeAction<DelayTime>(duration); }
DelayTime* DelayTime::clone() const { return create(getDuration()); }

MoveBy* MoveBy::create(float duration, const Vec2& delta) { return makeAction<MoveBy>(duration, delta); }
void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at each start, so the same action run again moves the node on by another delta_. The
    // target must not be null here.
    start_ = target->getPosition();
}
void MoveBy::update(float t) {
    if (target_) target_->setPosition(start_ + delta_ * t);
}
MoveBy* MoveBy::clone() const { return create(getDuration(), delta_); }

MoveTo* MoveTo::create(float duration, const Vec2& position) { return makeAction<MoveTo>(duration, position); }
void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // The base start has to come first, as it sets start_. Going from x = 100 to x = 40 makes
    // delta_ -60, and MoveBy::update() gives 70 halfway.
    delta_ = end_ - start_;
}
MoveTo* MoveTo::clone() const { return create(getDuration(), end_); }

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }
ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return makeAction<ScaleTo>(duration, scaleX, scaleY);
}
void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}
void ScaleTo::update(float t) {
    if (target_) target_->setScale(lerp(startX_, endX_, t), lerp(startY_, endY_, t));
}
ScaleTo* ScaleTo::clone() const { return create(getDuration(), endX_, endY_); }

ScaleBy* ScaleBy::create(float duration, float scale) { return create(duration, scale, scale); }
ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    return makeAction<ScaleBy>(duration, scaleX, scaleY);
}
void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // The factors multiply the scale found at start: 2 by 1.5 ends at 3, and ScaleTo::update()
    // passes 2.5 halfway.
    endX_ = startX_ * byX_;
    endY_ = startY_ * byY_;
}
// Copies the factors rather than the end values, which depend on the node this action was last
// started on.
ScaleBy* ScaleBy::clone() const { return create(getDuration(), byX_, byY_); }

RotateTo* RotateTo::create(float duration, float degrees) {
    return makeAction<RotateTo>(duration, Vec3(0, 0, degrees), false);
}
RotateTo* RotateTo::create(float duration, const Vec3& degrees3D) {
    return makeAction<RotateTo>(duration, degrees3D, true);
}
void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation3D();
}
void RotateTo::update(float t) {
    if (!target_) return;
    if (is3D_) {
        // Plain interpolation that looks for no shorter way round: from 350 to 10 the angle falls
        // through 180.
        target_->setRotation3D(start_ + (end_ - start_) * t);
    } else {
        target_->setRotation(lerp(start_.z, end_.z, t));
    }
}
// Picks the overload that sets the same is3D_, so the copy of a flat rotation still goes through
// setRotation().
RotateTo* RotateTo::clone() const { return is3D_ ? create(getDuration(), end_) : create(getDuration(), end_.z); }

RotateBy* RotateBy::create(float duration, float degrees) {
    return makeAction<RotateBy>(duration, Vec3(0, 0, degrees), false);
}
RotateBy* RotateBy::create(float duration, const Vec3& degrees3D) {
    return makeAction<RotateBy>(duration, degrees3D, true);
}
void RotateBy::startWithTarget(Node* target) {
    RotateTo::startWithTarget(target);
    // The sum is not wrapped at a full turn: 350 by 20 ends at 370, so the angle keeps rising
    // instead of running back to 10.
    end_ = start_ + by_;
}
RotateBy* RotateBy::clone() const { return is3D_ ? create(getDuration(), by_) : create(getDuration(), by_.z); }

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) { return makeAction<FadeTo>(duration, opacity); }
void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}
void FadeTo::update(float t) {
    if (target_) target_->setOpacity(lerpByte(start_, end_, t));
}
FadeTo* FadeTo::clone() const { return create(getDuration(), end_); }

FadeIn* FadeIn::create(float duration) { return makeAction<FadeIn>(duration); }
FadeIn* FadeIn::clone() const { return create(getDuration()); }
FadeOut* FadeOut::create(float duration) { return makeAction<FadeOut>(duration); }
FadeOut* FadeOut::clone() const { return create(getDuration()); }

TintTo* TintTo::create(float duration, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return makeAction<TintTo>(duration, Color3B{r, g, b});
}
void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}
void TintTo::update(float t) {
    if (!target_) return;
    target_->setColor({lerpByte(start_.r, end_.r, t), lerpByte(start_.g, end_.g, t), lerpByte(start_.b, end_.b, t)});
}
TintTo* TintTo::clone() const { return create(getDuration(), end_.r, end_.g, end_.b); }

} // namespace engine
