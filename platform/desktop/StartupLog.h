#pragma once

#include <string_view>

namespace engine {
class Scene;
}

namespace desktop {

// Where the time to the first picture goes: with TESSAVO_STARTUP_LOG set,
// each stage of start-up, each frame swapped until the home scene shows and
// the first swap that presents it are written to standard error as
// "startup: STAGE SECONDS", SECONDS on the monotonic clock (the one a parent
// process reads with clock_gettime), so a launcher can take process start to
// any stage. Main thread.
class StartupLog {
public:
    // Reads the environment once.
    StartupLog();

    bool isEnabled() const { return enabled_; }
    // Writes the stage now, when enabled.
    void mark(std::string_view stage);
    // A scene starts running; the next swap presents it.
    void sceneStarted(const engine::Scene* scene);
    // A frame was swapped: logged until the home scene has been presented.
    void frameSwapped();

private:
    bool enabled_ = false;
    bool done_ = false;
    bool homePending_ = false;
    int frames_ = 0; // swaps so far
};

} // namespace desktop
