#pragma once

#include "engine/animation/ArmatureData.h"
#include "engine/animation/MovementEventType.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Armature;
class Bone;

// Plays one movement of an armature at a time, stepped by the armature's
// per-frame update (so it stops while the armature is paused or off stage).
// Start is reported at the first step after play; Complete (= 1) once, on
// the step that reaches the movement's length; LoopComplete after each
// round of a looping movement.
class ArmatureAnimation {
public:
    using MovementCallback =
        std::function<void(Armature* armature, MovementEventType type, const std::string& movementID)>;

    ArmatureAnimation(Armature& armature, std::shared_ptr<const ArmatureData> data);

    // `loop`: -1 the movement's own setting, 0 once, 1 for ever. Starts over
    // from frame 0 if it was playing. An unknown movement is logged and
    // reports Start and Complete at the next step, so whoever waits for its
    // end is not left waiting.
    void play(const std::string& movementName, int loop = -1);
    // Stays on the current pose; reports nothing.
    void stop();
    bool isPlaying() const { return playing_; }
    bool isComplete() const { return complete_; }
    const std::string& getCurrentMovementID() const { return movementName_; }
    // Fractional frames since the movement (or its current round) began.
    float getCurrentFrame() const;

    // Overwrites the previous listener.
    void setMovementEventCallFunc(MovementCallback callback) { callback_ = std::move(callback); }

    // Advances by `dt` seconds; the armature calls this every frame.
    void update(float dt);

private:
    double lengthInSeconds() const;
    void applyPose();
    // False when the listener started another movement or stopped this one.
    bool report(MovementEventType type);
    void finish();

    // A bone with its data and the current movement's track for it (none: the setup pose).
    struct PosedBone {
        Bone* bone;
        const BoneData* data;
        const BoneTrack* track;
    };

    Armature& armature_;
    std::shared_ptr<const ArmatureData> data_;
    std::vector<PosedBone> posed_; // looked up once, not by name on every frame
    const MovementData* movement_ = nullptr; // none for an unknown movement
    std::string movementName_;
    MovementCallback callback_;
    double elapsed_ = 0.0;
    unsigned generation_ = 0; // counts plays and stops, to notice them from inside the listener
    bool loop_ = false;
    bool playing_ = false;
    bool startPending_ = false;
    bool complete_ = false;
};

} // namespace engine
