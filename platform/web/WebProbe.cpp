/*
 * Hands the running game's state to JavaScript as text and lets the page press back. The probe
 * combines the loop's timings and scene name with the song's counts and tappable notes when the
 * scene's first child is a Game; the locate call gives a pressable node's centre in the same
 * canvas fractions. Each function that returns text keeps it in its own static string, so the
 * pointer holds until that function is called again and the text must be copied before then.
 */
#include "platform/web/WebProbe.h"

#include "platform/web/WebLoop.h"

#include "scenes/FunctionLayer.h"
#include "scenes/Game.h"
#include "scenes/SoundKeyNode.h"

#include "engine/app/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Widget.h"

#include <emscripten.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

using Json = nlohmann::ordered_json;

constexpr float kDesignWidth = 1280.0f;
constexpr float kDesignHeight = 720.0f;

// Design y grows upwards and page y downwards, hence the flip: (320, 540) gives x = 320 / 1280 =
// 0.25 and y = 1 - 540 / 720 = 0.25.
Json canvasFraction(engine::Vec2 design) {
    return {{"x", design.x / kDesignWidth}, {"y", 1.0f - design.y / kDesignHeight}};
}

Game* runningGame() {
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    // front() on an empty list is undefined, so a scene without children is answered first. A
    // first child of another type comes out of the cast as null too.
    if (!scene || scene->getChildren().empty()) return nullptr;
    return dynamic_cast<Game*>(scene->getChildren().front());
}

const char* gradeName(SoundKeyNode::TouchGrade grade) {
    switch (grade) {
    case SoundKeyNode::Bad:
        return "bad";
    case SoundKeyNode::Good:
        return "good";
    case SoundKeyNode::Perfect:
        return "perfect";
    case SoundKeyNode::Miss:
        return "miss";
    }
    return "?";
}

Json songState(const Game& game) {
    Json song;
    // Without a HUD these keys are absent rather than zero, so a reader has to allow for that.
    if (const FunctionLayer* hud = game.getFunctionLayer()) {
        song["started"] = hud->getIsStarted();
        song["perfect"] = hud->getPerfectNum();
        song["good"] = hud->getGoodNum();
        song["bad"] = hud->getBadNum();
        song["miss"] = hud->getMissNum();
        song["combo"] = hud->getComboNum();
    }
    song["paused"] = game.getIsPause();
    // Tap notes a finger could hit now, with their grade at this moment.
    Json notes = Json::array();
    for (const SoundKeyNode* note : game.getKeyNodes()) {
        // One failed condition is enough to leave a note out. A touchId of 0 or more is among
        // them, so a note that already has a touch is not offered again.
        const bool tappable = note->isActive && !note->isAutoPlay && !note->isEmpty() &&
                              note->soundKeyType == SoundKeyNode::SoundButton && note->touchId < 0;
        if (!tappable) continue;
        // This is the note's own origin, not the middle of its content size as in
        // tessavo_web_locate.
        Json entry = canvasFraction(note->convertToWorldSpace({0.0f, 0.0f}));
        entry["grade"] = gradeName(note->touchGrade);
        notes.push_back(entry);
    }
    song["tapNotes"] = notes;
    return song;
}

const char* kept(std::string& text) { return text.c_str(); }

// A node may have its own flag set and still sit under a hidden parent, so the whole chain upwards
// has to be visible.
bool shownToTheRoot(const engine::Node* node) {
    for (; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

// What a finger could press: shown, and enabled when it is a widget (the
// carousel's side cards keep disabled start buttons).
engine::Node* findPressable(engine::Node* node, const std::string& name) {
    // With several nodes of one name the first found wins, so the children are put in their sorted
    // order before the walk.
    node->sortAllChildren();
    for (engine::Node* child : node->getChildren()) {
        const auto* widget = dynamic_cast<const engine::ui::Widget*>(child);
        // The search goes depth first: a child, then everything below it, then its next sibling. A
        // hidden or disabled match does not end it, and the node it starts from is not tested
        // itself.
        if (child->getName() == name && shownToTheRoot(child) && (!widget || widget->isEnabled())) return child;
        if (engine::Node* found = findPressable(child, name)) return found;
    }
    return nullptr;
}

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* tessavo_web_probe() {
    static std::string text;
    Json state;
    web::WebLoop* loop = web::WebLoop::running();
    // Before start() there is no loop; the three keys are still written, with an empty name and
    // zero times.
    state["scene"] = loop ? loop->runningSceneName() : "";
    state["frameWorkMs"] = loop ? loop->getLastFrameWorkMs() : 0.0;
    state["frameIntervalMs"] = loop ? loop->getLastFrameIntervalMs() : 0.0;
    state["progressInMemory"] = engine::KeyValueStore::getInstance().isInMemory();
    if (const Game* game = runningGame()) state["song"] = songState(*game);
    text = state.dump();
    return kept(text);
}

EMSCRIPTEN_KEEPALIVE const char* tessavo_web_locate(const char* nodeName) {
    static std::string text;
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    engine::Node* node = scene ? findPressable(scene, nodeName ? nodeName : "") : nullptr;
    if (!node) {
        text = "null";
        return kept(text);
    }
    const engine::Size& size = node->getContentSize();
    text = canvasFraction(node->convertToWorldSpace({size.width / 2, size.height / 2})).dump();
    return kept(text);
}

EMSCRIPTEN_KEEPALIVE const char* tessavo_web_stored(const char* key) {
    static std::string text;
    auto& store = engine::KeyValueStore::getInstance();
    // A std::string must not be built from a null pointer, so null is replaced first.
    const std::string name = key ? key : "";
    text = store.hasKey(name) ? store.getStringForKey(name, "") : "";
    return kept(text);
}

EMSCRIPTEN_KEEPALIVE void tessavo_web_back() {
    if (web::WebLoop* loop = web::WebLoop::running()) loop->back();
}

} // extern "C"
