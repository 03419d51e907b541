/*
 * Builds a translucent black strip with a centred label, adds it to the running scene and leaves
 * the rest to one action sequence, so the caller has nothing to keep or clean up. Each call adds a
 * strip of its own and does not replace an earlier one.
 */
#include "scenes/ProgressNotice.h"

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/actions/Sequence.h"
#include "engine/app/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"

#include <limits>

namespace {

constexpr const char* kFont = "calibri.ttf";
constexpr float kFontSize = 26.0f;
constexpr float kHeight = 48.0f;
constexpr float kFadeSeconds = 0.5f;

} // namespace

void showProgressNotice(const std::string& text) {
    auto& director = engine::Director::getInstance();
    engine::Scene* scene = director.getRunningScene();
    if (scene == nullptr) return;
    const engine::Size visible = director.getVisibleSize();
    const engine::Vec2 origin = director.getVisibleOrigin();
    engine::LayerColor* strip = engine::LayerColor::create(engine::Color4B{0, 0, 0, 190}, visible.width, kHeight);
    strip->setName(kProgressNoticeName);
    strip->setPosition(origin.x, origin.y + visible.height - kHeight);
    // The fade runs on the strip alone; cascading passes its opacity on to the label, which would
    // otherwise stay fully lit until the removal.
    strip->setCascadeOpacityEnabled(true);
    engine::Label* label = engine::Label::createWithTTF(text, kFont, kFontSize);
    label->setPosition(visible.width / 2, kHeight / 2);
    strip->addChild(label);
    // Above every layer a scene or its dialogs use.
    scene->addChild(strip, std::numeric_limits<int>::max());
    // The removal comes last, after 5 seconds of rest and half a second of fading.
    strip->runAction(engine::Sequence::create({engine::DelayTime::create(kProgressNoticeSeconds),
                                               engine::FadeOut::create(kFadeSeconds), engine::RemoveSelf::create()}));
}
