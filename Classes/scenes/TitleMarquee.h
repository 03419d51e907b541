#pragma once

namespace engine {
class Label;
class Node;
} // namespace engine

// A song title wider than its frame runs left through a clipping frame for
// ever, followed by a copy of itself half a loop behind.

inline constexpr float kTitleFrameWidth = 320.0f;
inline constexpr float kMarqueeSpeed = 50.0f; // points per second
inline constexpr float kMarqueeGap = 50.0f;   // between the title's end and its copy

// One text's run: where it starts (x of its centre in the frame), its first
// move to the left, then the loop it repeats: a jump right by `loopDistance`
// and a move left by the same over `loopSeconds`.
struct MarqueeRun {
    float startX = 0.0f;
    float firstDistance = 0.0f;
    float firstSeconds = 0.0f;
    float loopDistance = 0.0f;
    float loopSeconds = 0.0f;
};

struct MarqueePlan {
    MarqueeRun title;
    MarqueeRun copy;
};

// The runs for a title `width` points wide.
MarqueePlan planMarquee(float width);

// A frame of kTitleFrameWidth by the title's height, copied from `frameTemplate`
// (a clipping panel; a new one when it is missing), holding `title` and its
// copy on their runs. Anchored at its centre; the caller places it.
engine::Node* createTitleMarquee(engine::Label* title, const engine::Node* frameTemplate);
