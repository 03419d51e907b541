#pragma once

#include "engine/app/Application.h"

// Configures the engine for the game and starts it with the loading scene.
class AppDelegate : public engine::Application {
public:
    void initGLContextAttrs() override;
    // Starts decoding the loading scene's sprite sheets.
    void applicationWillOpenWindow() override;
    bool applicationDidFinishLaunching() override;
    // Stops the frame loop; audio is left alone.
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
