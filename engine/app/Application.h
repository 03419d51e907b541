#pragma once

namespace engine {

// The game's answers to the platform's life-cycle calls. The platform entry
// (desktop window, headless driver, Android) owns the loop and calls these.
class Application {
public:
    virtual ~Application() = default;
    // Asked before the window and its GL context are made.
    virtual void initGLContextAttrs() {}
    // Also before the window: a head start for work that needs none, such as
    // decoding the first scene's pictures while the window and GL context open.
    virtual void applicationWillOpenWindow() {}
    // The platform is up: set up the view and run the first scene.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

} // namespace engine
