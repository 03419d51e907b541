#pragma once

#include "engine/base/Types.h"

#include <string>
#include <vector>

namespace engine {

// The pose of one bone at one moment. Angles in degrees, clockwise, as nodes
// take them; positions in points from the parent bone (or the armature).
struct BonePose {
    Vec2 position{0.0f, 0.0f};
    Vec2 scale{1.0f, 1.0f};
    float rotation = 0.0f;
    float opacity = 255.0f;
    int display = 0; // index into the bone's displays; -1 shows nothing
};

// A bone: a node that shows one of its sprite frames at a time.
struct BoneData {
    std::string name;
    std::string parent;                // "" : a child of the armature itself
    std::vector<std::string> displays; // sprite-frame names
    int z = 0;                         // drawing order among its siblings
    BonePose setup;                    // the pose outside any movement's track
};

// A bone's pose at a frame of a movement; the pose holds until the next key
// frame, or moves there evenly when `tween` is set.
struct KeyFrame {
    int frame = 0;
    BonePose pose;
    bool tween = true;
};

struct BoneTrack {
    std::string bone;
    std::vector<KeyFrame> keyFrames; // by frame, ascending
};

// A named motion of the whole armature, `length` frames long.
struct MovementData {
    std::string name;
    int length = 0;
    bool loop = false;
    std::vector<BoneTrack> tracks;
};

struct ArmatureData {
    std::string name;
    float fps = 60.0f;
    std::vector<BoneData> bones; // parents before their children
    std::vector<MovementData> movements;

    const MovementData* findMovement(const std::string& movementName) const {
        for (const MovementData& m : movements) {
            if (m.name == movementName) return &m;
        }
        return nullptr;
    }
};

} // namespace engine
