#include "platform/desktop/StartupLog.h"

#include "engine/scene/Scene.h"

#include <cxxabi.h>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <typeinfo>

namespace desktop {
namespace {

double monotonicSeconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// A scene's content is its first child, the layer the game made.
std::string contentClassName(const engine::Scene* scene) {
    if (!scene) return "";
    const auto& children = scene->getChildren();
    const engine::Node* content = children.empty() ? scene : children.front();
    const char* mangled = typeid(*content).name();
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     &std::free);
    return status == 0 && name ? name.get() : mangled;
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
    const std::string name = contentClassName(scene);
    mark("scene-" + name);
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
