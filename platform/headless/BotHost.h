#pragma once

#include <string>

namespace sim {

// What the autoplay bot needs from whatever drives the game besides the
// director: the headless harness, or the browser's frame loop.
class BotHost {
public:
    virtual ~BotHost() = default;
    // The class name of the running scene's content ("Home", "Game", ...).
    virtual std::string runningSceneName() const = 0;
    // Touches down at the centre of the first visible node of that name now
    // and lifts on the next frame; false if there is none.
    virtual bool tap(const std::string& nodeName) = 0;
};

} // namespace sim
