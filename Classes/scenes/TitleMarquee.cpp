/*
 * Works out two runs from the title's width, then puts the title and a clone of it into a clipping
 * frame and starts one action on each. planMarquee does the arithmetic alone, and runAlong turns
 * its numbers into moves. Both texts move at the same speed over the same loop length, which keeps
 * the gap between them constant.
 */
#include "scenes/TitleMarquee.h"

#include "engine/actions/IntervalActions.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/ui/ClippingPanel.h"
#include "engine/ui/CloneTree.h"

namespace {

engine::Action* runAlong(const MarqueeRun& run) {
    // The two moves cancel out, so a text ends each loop where it began it and doesn't drift.
    auto* loop = engine::Sequence::create({
        engine::MoveBy::create(0.0f, {run.loopDistance, 0.0f}),
        engine::MoveBy::create(run.loopSeconds, {-run.loopDistance, 0.0f}),
    });
    // RepeatForever never finishes, so it has to be the last step of the sequence.
    return engine::Sequence::create({
        engine::MoveBy::create(run.firstSeconds, {-run.firstDistance, 0.0f}),
        engine::RepeatForever::create(loop),
    });
}

engine::Node* frameFrom(const engine::Node* frameTemplate) {
    engine::Node* frame = frameTemplate ? engine::ui::cloneTree(*frameTemplate) : nullptr;
    if (frame) return frame;
    engine::log("LevelSelect", "no title frame to copy; long titles run in a plain clipping panel");
    return engine::ui::ClippingPanel::create();
}

} // namespace

MarqueePlan planMarquee(float width) {
    // Both texts cross the same stretch, 160 + t/2 down to 160 - t/2.
    const float loop = 2.0f * width + 2.0f * kMarqueeGap;
    const float loopSeconds = loop / kMarqueeSpeed;
    const float centre = kTitleFrameWidth / 2.0f;
    MarqueePlan plan;
    // For width 400 the loop is 900 points in 18 s: the title starts at 160, reaches -290 after 9
    // s, jumps to 610 and runs to -290 again. The copy starts at 610.
    plan.title = {centre, loop / 2.0f, loopSeconds / 2.0f, loop, loopSeconds};
    plan.copy = {centre + width + kMarqueeGap, loop, loopSeconds, loop, loopSeconds};
    return plan;
}

engine::Node* createTitleMarquee(engine::Label* title, const engine::Node* frameTemplate) {
    engine::Node* frame = frameFrom(frameTemplate);
    if (!frame || !title) return frame;
    const engine::Size size = title->getBoundingBox().size;
    if (auto* panel = dynamic_cast<engine::ui::ClippingPanel*>(frame)) {
        panel->setClippingEnabled(true);
        // The carousel is dragged across the titles.
        panel->setTouchEnabled(false);
    }
    // The template may be hidden in its layout; the copies show.
    frame->setVisible(true);
    frame->setCascadeOpacityEnabled(true);
    frame->setContentSize({kTitleFrameWidth, size.height});
    frame->setAnchorPoint({0.5f, 0.5f});

    const MarqueePlan plan = planMarquee(size.width);
    engine::Node* copy = title->clone();
    title->setPosition(plan.title.startX, size.height / 2.0f);
    frame->addChild(title);
    title->runAction(runAlong(plan.title));
    if (copy) {
        copy->setPosition(plan.copy.startX, size.height / 2.0f);
        frame->addChild(copy);
        copy->runAction(runAlong(plan.copy));
    }
    return frame;
}
