#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Types.h"

namespace engine {

// Waits; does nothing else.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    DelayTime* clone() const override;

protected:
    void update(float) override {}

public:
    explicit DelayTime(float duration) : ActionInterval(duration) {}
};

// Moves from where the target is at start by a fixed offset.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    MoveBy* clone() const override;

public:
    MoveBy(float duration, const Vec2& delta) : ActionInterval(duration), delta_(delta) {}

protected:
    void update(float t) override;
    Vec2 delta_;
    Vec2 start_{0.0f, 0.0f};
};

// Moves to a fixed position.
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;
    MoveTo* clone() const override;

public:
    MoveTo(float duration, const Vec2& position) : MoveBy(duration, {0, 0}), end_(position) {}

private:
    Vec2 end_;
};

// Scales to fixed factors.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    ScaleTo* clone() const override;

public:
    ScaleTo(float duration, float sx, float sy) : ActionInterval(duration), endX_(sx), endY_(sy) {}

protected:
    void update(float t) override;
    float endX_, endY_;
    float startX_ = 1.0f, startY_ = 1.0f;
};

// Multiplies the scale at start by fixed factors.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float scale);
    static ScaleBy* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    ScaleBy* clone() const override;

public:
    ScaleBy(float duration, float sx, float sy) : ScaleTo(duration, sx, sy), byX_(sx), byY_(sy) {}

private:
    float byX_, byY_;
};

// Turns to fixed angles (degrees, clockwise on screen), linearly, without
// wrapping: from 350 to 10 it turns back through 180.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    static RotateTo* create(float duration, const Vec3& degrees3D);
    void startWithTarget(Node* target) override;
    RotateTo* clone() const override;

public:
    RotateTo(float duration, const Vec3& end, bool is3D) : ActionInterval(duration), end_(end), is3D_(is3D) {}

protected:
    void update(float t) override;
    Vec3 end_;
    bool is3D_;
    Vec3 start_{0, 0, 0};
};

// Turns by fixed angles from where the target is at start.
class RotateBy : public RotateTo {
public:
    static RotateBy* create(float duration, float degrees);
    static RotateBy* create(float duration, const Vec3& degrees3D);
    void startWithTarget(Node* target) override;
    RotateBy* clone() const override;

public:
    RotateBy(float duration, const Vec3& by, bool is3D) : RotateTo(duration, by, is3D), by_(by) {}

private:
    Vec3 by_;
};

// Fades the target's own opacity to a fixed value.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, std::uint8_t opacity);
    void startWithTarget(Node* target) override;
    FadeTo* clone() const override;

public:
    FadeTo(float duration, std::uint8_t opacity) : ActionInterval(duration), end_(opacity) {}

protected:
    void update(float t) override;
    std::uint8_t end_;
    std::uint8_t start_ = 255;
};

// Fades to full opacity.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override;

public:
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

// Fades to transparent.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override;

public:
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

// Tints the target's own colour to a fixed value.
class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, std::uint8_t r, std::uint8_t g, std::uint8_t b);
    void startWithTarget(Node* target) override;
    TintTo* clone() const override;

public:
    TintTo(float duration, Color3B color) : ActionInterval(duration), end_(color) {}

private:
    void update(float t) override;
    Color3B end_;
    Color3B start_;
};

} // namespace engine
