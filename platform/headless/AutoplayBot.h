#pragma once

#include "scenes/SoundKeyNode.h"

#include "engine/base/RefPtr.h"

#include <map>

class Game;

namespace sim {

class BotHost;

// Plays the running song through touches, as a perfect player would: it taps
// a note when it turns perfect, swipes a slide note along its arrow, and
// traces a link chain button by button. It also gets past the tutorial that
// comes before the very first song. It reads the game only to know where to
// touch; every judgement is the game's own.
class AutoplayBot {
public:
    // Looks at the running scene and queues the touches for the next frame.
    void beforeFrame(BotHost& host);

private:
    enum class Phase { Down, Swiping, Tracing, Done };
    struct Stroke {
        int id = 0;
        Phase phase = Phase::Down;
        engine::RefPtr<SoundKeyNode> note;
    };
    void playNotes(const Game& game);
    void follow(Stroke& stroke);
    void start(SoundKeyNode* note);
    int nextTouchId();

    std::map<const SoundKeyNode*, Stroke> strokes_;
    int lastId_ = 0;
    int helpFrames_ = 0;
};

} // namespace sim
