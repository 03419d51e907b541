#pragma once

#include "BotHost.h"
#include "InputScript.h"
#include "PlayTrace.h"
#include "SimCommand.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace engine {
class Application;
class AudioBackend;
class RecordingAudioBackend;
class RecordingJavaBridge;
class Node;
} // namespace engine

namespace sim {

// Runs the whole game headless from its native entry, one 1/60 s frame at a
// time, on a manual clock, with recording audio and a recording Java side.
// The game's own clock (Manager::getCurrentTime) reads the same frame clock.
// Asynchronous loads started on one frame complete before the next.
// Everything the game does that a player or a test could notice is traced in
// order as JSON objects, frame first: scene changes, sound (with the note
// that plays it) and preload requests, calls to the Java side, log lines,
// progress-store writes, and the play itself (PlayTrace).
class GameHarness : public BotHost {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    // Resets the engine and the game's process state, then applies `options`.
    explicit GameHarness(const CommonOptions& options = {});
    // The same, with the game's sounds going to `audio` instead of a recording
    // backend (which audio() then does not have: it must not be called).
    GameHarness(const CommonOptions& options, std::unique_ptr<engine::AudioBackend> audio);
    ~GameHarness() override;
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    // The native entry and the application delegate's launch.
    void launch();

    // Input for a later (or the current) frame; applied before that frame runs.
    void queue(const InputEvent& event);
    // Runs `frames` frames, applying each frame's input first.
    void step(int frames = 1);
    // The two halves of one step, for a caller that measures the frame alone:
    // the input due on this frame, then the frame itself.
    void applyDueInput();
    void runFrame();
    // Steps until `sceneName` is running (checked after each frame) or
    // `maxFrames` have passed; true when it got there.
    bool stepUntilScene(const std::string& sceneName, int maxFrames);
    // Touches down at the centre of the first visible node of that name in the
    // running scene now, and lifts on the next frame; false if there is none.
    bool tap(const std::string& nodeName) override;

    int frame() const { return frame_; }
    std::string runningSceneName() const override;
    const std::vector<nlohmann::ordered_json>& trace() const { return trace_; }
    // Entries of one "ev" kind, in order.
    std::vector<nlohmann::ordered_json> traced(const std::string& kind) const;
    // How many there are, without copying them.
    int tracedCount(const std::string& kind) const;
    // From now on the play itself (notes, judgements, the HUD, pauses, the
    // end record, results, dialogs) goes untraced and sounds name no note: for
    // a run that needs only its scenes, sounds, calls and store writes.
    void leavePlayUntraced();
    // From now on sounds and preloads are only counted (tracedCount), not
    // traced: for a run that prints nothing of them but their numbers.
    void countSoundsOnly() { soundsCountedOnly_ = true; }
    // Called with every entry as it is traced (the run command streams them),
    // first with those traced before it was set.
    void setTraceListener(std::function<void(const nlohmann::ordered_json&)> listener);

    engine::RecordingAudioBackend& audio() { return *audio_; }
    engine::RecordingJavaBridge& bridge() { return *bridge_; }

    // The class name of a scene's content: the scene's first child (the
    // game's scenes are a layer in a plain scene), or the scene itself.
    static std::string sceneClassName(const engine::Node* scene);
    // The first visible node of that name under `root`, in draw order.
    static engine::Node* findVisibleNode(engine::Node* root, const std::string& name);

private:
    void installObservers();
    void record(nlohmann::ordered_json entry);
    void count(std::string_view kind);
    void apply(const InputEvent& event);

    engine::RecordingAudioBackend* audio_ = nullptr;
    engine::RecordingJavaBridge* bridge_ = nullptr;
    engine::Application* app_ = nullptr;
    std::multimap<int, InputEvent> input_;
    std::vector<nlohmann::ordered_json> trace_;
    std::map<std::string, int, std::less<>> tracedCounts_;
    // By the class's own type_info: asked a few times a frame, so no name is hashed.
    mutable std::unordered_map<const std::type_info*, std::string> classNames_;
    std::function<void(const nlohmann::ordered_json&)> listener_;
    std::unique_ptr<PlayTrace> playTrace_;
    bool soundsCountedOnly_ = false;
    int frame_ = 0;
};

} // namespace sim
