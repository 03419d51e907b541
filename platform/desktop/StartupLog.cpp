/*
 * Writes scene and frame lines to standard error until the first swap after a "Home" scene starts.
 * sceneStarted() arms a flag that the next frameSwapped() turns into the closing line, so a scene
 * has to be reported before its first swap.
 */
#include "platform/desktop/StartupLog.h"

#include "platform/desktop/SceneName.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

namespace desktop {
namespace {

double monotonicSeconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

} // namespace

StartupLog::StartupLog() : enabled_(std::getenv("TESSAVO_STARTUP_LOG") != nullptr) {}

void StartupLog::mark(std::string_view stage) {
    if (!enabled_) return;
    std::fprintf(stderr, "startup: %.*s %.6f\n", static_cast<int>(stage.size()), stage.data(), monotonicSeconds());
    std::fflush(stderr);
}

void StartupLog::sceneStarted(const engine::Scene* scene) {
    if (!enabled_ || done_) return;
    const std::string name = sceneName(scene);
    mark("scene-" + name);
    // Set afresh for each scene, so a Home replaced before any swap does not count as presented.
    homePending_ = name == "Home";
}

void StartupLog::frameSwapped() {
    if (!enabled_ || done_) return;
    mark("frame-" + std::to_string(frames_++));
    if (!homePending_) return;
    mark("home-presented");
    done_ = true;
}

} // namespace desktop
