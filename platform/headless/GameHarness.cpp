/*
 * Runs the game one fixed frame at a time on a manual clock and records what it does as JSON
 * entries. The constructor resets the process-wide singletons and hooks observers into them,
 * launch() starts the application, and step() applies the input due and then runs a frame. The
 * observers feed record(), which stamps the frame number, counts the kind, stores the entry and
 * passes it to the listener. They capture this, so the harness must outlive the run it traces.
 */
#include "GameHarness.h"

#include "app/NativeEntry.h"
#include "services/Manager.h"

#include "engine/animation/ArmatureDataManager.h"
#include "engine/app/Director.h"
#include "engine/app/EngineReset.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/bridge/JavaBridgeHost.h"
#include "engine/bridge/RecordingJavaBridge.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/storage/KeyValueStore.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace sim {
namespace {

using json = nlohmann::ordered_json;

std::string demangledName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence free as the deleter. If it fails, the
    // mangled name is used instead.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string full = status == 0 && name ? name.get() : type.name();
    // Keeps what follows the last "::", so "sim::GameHarness" becomes "GameHarness".
    auto colon = full.rfind("::");
    return colon == std::string::npos ? full : full.substr(colon + 2);
}

// The node whose class names a scene: the scene's first child (the game's
// scenes are a layer in a plain scene), or the scene itself.
const engine::Node* sceneContent(const engine::Node* scene) {
    const auto& children = scene->getChildren();
    return children.empty() ? scene : children.front();
}

// A hidden parent hides its children while their own flags stay true, so the whole chain of
// ancestors is asked.
bool visibleToTheRoot(const engine::Node* node) {
    for (; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

engine::Node* findVisibleIn(engine::Node* node, const std::string& name) {
    // The search is depth first in sorted child order, so sorting comes first: of several visible
    // nodes with the name, the first in that order wins. The starting node itself is not matched.
    node->sortAllChildren();
    for (engine::Node* child : node->getChildren()) {
        if (child->getName() == name && visibleToTheRoot(child)) return child;
        if (engine::Node* found = findVisibleIn(child, name)) return found;
    }
    return nullptr;
}

} // namespace

GameHarness::GameHarness(const CommonOptions& options) : GameHarness(options, nullptr) {}

GameHarness::GameHarness(const CommonOptions& options, std::unique_ptr<engine::AudioBackend> audio) {
    // Both resets run before anything is installed below, so that what they clear is an earlier
    // run's state and not this one's.
    engine::resetEngine();
    Manager::resetProcessState();
    auto& director = engine::Director::getInstance();
    director.setClock(std::make_unique<engine::ManualClock>());
    // Every clock the game reads is the frame clock, so a run repeats exactly.
    Manager::setCurrentTimeSource([] { return engine::Director::getInstance().getClock().now(); });
    if (!audio) {
        auto recording = std::make_unique<engine::RecordingAudioBackend>(
            [] { return engine::Director::getInstance().getPlayTime(); });
        // The raw pointer is taken before the move, which hands ownership to the audio engine;
        // audio_ is valid only as long as the engine keeps this backend. The bridge below is
        // handled the same way.
        audio_ = recording.get();
        audio = std::move(recording);
    }
    engine::AudioEngine::getInstance().setBackend(std::move(audio));
    auto bridge = std::make_unique<engine::RecordingJavaBridge>();
    bridge_ = bridge.get();
    engine::JavaBridgeHost::getInstance().setBridge(std::move(bridge));
    installObservers();
    // After the observers, so what opening the store logs is traced.
    applyCommonOptions(options);
}

GameHarness::~GameHarness() {
    // The play observer, log sink and store observer go before the resets, so nothing the resets
    // log or write reaches a harness that is being destroyed.
    Manager::setPlayObserver(nullptr);
    engine::setLogSink(nullptr);
    engine::KeyValueStore::getInstance().setWriteObserver(nullptr);
    engine::resetEngine();
    Manager::resetProcessState();
}

void GameHarness::installObservers() {
    engine::Director::getInstance().setSceneObserver([this](engine::Scene* scene) {
        record({{"ev", "scene"}, {"scene", sceneClassName(scene)}});
    });
    playTrace_ = std::make_unique<PlayTrace>([this](json entry) { record(std::move(entry)); });
    Manager::setPlayObserver(playTrace_.get());
    engine::AudioEngine::getInstance().setObserver([this](std::string_view kind, const std::string& file) {
        if (soundsCountedOnly_) {
            // In this mode only the tallies rise, under the same kind names as in the full trace;
            // nothing reaches the trace or the listener.
            count(kind == "preload" ? "preload" : "sound");
            return;
        }
        if (kind == "preload") {
            record({{"ev", "preload"}, {"file", file}});
            return;
        }
        // After leavePlayUntraced() there is no play trace to ask, and each sound is recorded with
        // a null note.
        const std::optional<int> note = playTrace_ ? playTrace_->soundingNote() : std::nullopt;
        record({{"ev", "sound"}, {"file", file}, {"note", note ? json(*note) : json(nullptr)}});
    });
    engine::JavaBridgeHost::getInstance().setObserver([this](const std::string& method, std::optional<int> arg) {
        json entry{{"ev", "bridge"}, {"method", method}};
        if (arg) entry["arg"] = *arg;
        record(std::move(entry));
    });
    engine::setLogSink([this](std::string_view tag, std::string_view text) {
        record({{"ev", "log"}, {"tag", std::string(tag)}, {"text", std::string(text)}});
    });
    engine::KeyValueStore::getInstance().setWriteObserver([this](const std::string& key, const std::string& value) {
        // Parsed with exceptions off: the text 12 is traced as a number, while text that is not
        // JSON is traced as a plain string.
        json parsed = json::parse(value, nullptr, false);
        record({{"ev", "store"}, {"key", key}, {"value", parsed.is_discarded() ? json(value) : parsed}});
    });
}

void GameHarness::count(std::string_view kind) {
    // The lookup uses the view as it is; a string is built only for a kind not seen before.
    auto it = tracedCounts_.find(kind);
    if (it == tracedCounts_.end()) it = tracedCounts_.emplace(std::string(kind), 0).first;
    ++it->second;
}

void GameHarness::record(json entry) {
    // The frame goes in first so that it leads the printed line; the entry's own keys follow it.
    json line{{"frame", frame_}};
    line.update(entry);
    // Each entry needs an "ev" that is a string, since get_ref throws on any other type.
    count(line["ev"].get_ref<const std::string&>());
    trace_.push_back(std::move(line));
    if (listener_) listener_(trace_.back());
}

void GameHarness::leavePlayUntraced() {
    // Taken out of Manager before the trace is destroyed, so Manager is not left with a dangling
    // pointer.
    Manager::setPlayObserver(nullptr);
    playTrace_.reset();
}

void GameHarness::setTraceListener(std::function<void(const json&)> listener) {
    listener_ = std::move(listener);
    // What came before (opening the store) is streamed too.
    if (listener_) {
        for (const json& entry : trace_) listener_(entry);
    }
}

std::vector<json> GameHarness::traced(const std::string& kind) const {
    std::vector<json> out;
    for (const json& entry : trace_) {
        if (entry["ev"].get_ref<const std::string&>() == kind) out.push_back(entry);
    }
    return out;
}

int GameHarness::tracedCount(const std::string& kind) const {
    auto it = tracedCounts_.find(kind);
    return it == tracedCounts_.end() ? 0 : it->second;
}

void GameHarness::launch() {
    tessavoNativeInit(nullptr);
    app_ = tessavoApplication();
    app_->initGLContextAttrs();
    app_->applicationWillOpenWindow();
    app_->applicationDidFinishLaunching();
}

// Only the current frame is looked up when input is applied, so an event queued for a frame
// already run is never applied.
void GameHarness::queue(const InputEvent& event) { input_.emplace(event.frame, event); }

void GameHarness::apply(const InputEvent& event) {
    auto& director = engine::Director::getInstance();
    switch (event.kind) {
    case InputEvent::Kind::Touch:
        director.queueTouch(event.phase, event.id, {event.x, event.y});
        break;
    case InputEvent::Kind::Key:
        director.queueKey(engine::KeyCode::Back, event.pressed);
        break;
    case InputEvent::Kind::Background:
        // Without an application there is nobody to tell, so the event is dropped.
        if (!app_) break;
        if (event.background) {
            app_->applicationDidEnterBackground();
        } else {
            app_->applicationWillEnterForeground();
        }
        break;
    case InputEvent::Kind::Tap:
        if (!tap(event.nodeName)) {
            // A tap that misses does not stop the run; the log sink puts this message in the
            // trace.
            engine::log("sim",
                        "tap: no visible node named \"" + event.nodeName + "\" on frame " + std::to_string(frame_));
        }
        break;
    }
}

bool GameHarness::tap(const std::string& nodeName) {
    auto& director = engine::Director::getInstance();
    engine::Node* node = findVisibleNode(director.getRunningScene(), nodeName);
    if (!node) return false;
    const engine::Size& size = node->getContentSize();
    engine::Vec2 centre = node->convertToWorldSpace({size.width / 2, size.height / 2});
    // The press goes straight to the director for the frame about to run, while the lift waits in
    // the input queue: a tap on frame 10 is released on frame 11.
    director.queueTouch(engine::TouchPhase::Began, 0, centre);
    InputEvent up;
    up.frame = frame_ + 1;
    up.kind = InputEvent::Kind::Touch;
    up.phase = engine::TouchPhase::Ended;
    up.x = centre.x;
    up.y = centre.y;
    queue(up);
    return true;
}

void GameHarness::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        applyDueInput();
        runFrame();
    }
}

void GameHarness::applyDueInput() {
    auto [first, last] = input_.equal_range(frame_);
    std::vector<InputEvent> now;
    // Due events are copied out and erased before one is applied, because a Tap calls queue() and
    // would change the container during the loop.
    for (auto it = first; it != last; ++it) now.push_back(it->second);
    input_.erase(first, last);
    for (const InputEvent& event : now) apply(event);
}

void GameHarness::runFrame() {
    auto& director = engine::Director::getInstance();
    // Loader threads finish before the next frame, so a run is the same
    // every time however fast this machine decodes.
    engine::TextureCache::getInstance().waitForLoads();
    engine::ArmatureDataManager::getInstance().waitForLoads();
    // The clock moves before the director steps, so the game sees the new time within the frame.
    // With another kind of clock the cast gives null and only the director is stepped.
    auto* clock = dynamic_cast<engine::ManualClock*>(&director.getClock());
    if (clock) clock->advance(kFrame);
    director.stepFrame(kFrame);
    // Raised last, so entries recorded during the step carry the number of the frame being run.
    ++frame_;
}

// The scene is looked at only after a step, so at least one frame passes even when it is already
// running; a limit of 0 returns false at once.
bool GameHarness::stepUntilScene(const std::string& sceneName, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        step();
        if (runningSceneName() == sceneName) return true;
    }
    return false;
}

std::string GameHarness::runningSceneName() const {
    const engine::Node* scene = engine::Director::getInstance().getRunningScene();
    if (!scene) return "";
    // Asked before every frame: each class is demangled once.
    const engine::Node* content = sceneContent(scene);
    // typeid on the dereferenced pointer gives the object's actual class. Type information lives
    // as long as the program, so its address can serve as the cache key.
    const std::type_info& type = typeid(*content);
    auto known = classNames_.find(&type);
    if (known == classNames_.end()) known = classNames_.emplace(&type, demangledName(type)).first;
    return known->second;
}

// Names a scene handed in by the scene observer, without going through the cache.
std::string GameHarness::sceneClassName(const engine::Node* scene) {
    if (!scene) return "";
    const engine::Node* content = sceneContent(scene);
    return demangledName(typeid(*content));
}

engine::Node* GameHarness::findVisibleNode(engine::Node* root, const std::string& name) {
    // With no running scene the root is null, and tap() then reports false.
    if (!root) return nullptr;
    return findVisibleIn(root, name);
}

} // namespace sim
