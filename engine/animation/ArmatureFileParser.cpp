/*
 * Turns the JSON text of an armature into ArmatureData, tolerating mistakes where it can. A wrong
 * field keeps its default or inherited value, and a wrong bone, key frame or movement is skipped,
 * each with a line in the problem list. Only text that is not a JSON object gives no data at all.
 * Bones are read before movements, because tracks are matched against the bones and start from
 * their setup poses.
 */
#include "engine/animation/ArmatureFileParser.h"

#include "engine/base/JsonText.h"

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <limits>

namespace engine {
namespace {

using nlohmann::json;

// Collects problems as "file: place: text".
class Problems {
public:
    // Keeps references only, so the file name and the list must outlive this object.
    Problems(const std::string& fileName, std::vector<std::string>& lines) : fileName_(fileName), lines_(lines) {}
    void add(const std::string& place, const std::string& text) const {
        lines_.push_back(fileName_ + ": " + place + ": " + text);
    }
    // Reports keys that nothing reads, which makes a misspelt field name visible; it never rejects
    // the object.
    void unknownKeys(const json& object, const std::string& place, std::initializer_list<const char*> known) const {
        for (auto it = object.begin(); it != object.end(); ++it) {
            const bool ok = std::any_of(known.begin(), known.end(), [&](const char* k) { return it.key() == k; });
            if (!ok) add(place, "unknown key \"" + it.key() + "\" ignored");
        }
    }

private:
    const std::string& fileName_;
    std::vector<std::string>& lines_;
};

// Accepts one number for both axes, so 2 gives (2, 2), or a list of exactly two numbers. On
// failure `out` is left as it was, and callers rely on that.
bool readVec2(const json& v, Vec2& out) {
    if (auto both = jsonFloat(v)) {
        out = Vec2(*both, *both);
        return true;
    }
    if (v.is_array() && v.size() == 2) {
        auto x = jsonFloat(v[0]);
        auto y = jsonFloat(v[1]);
        if (!x || !y) return false;
        out = Vec2(*x, *y);
        return true;
    }
    return false;
}

// Overwrites the fields the object names; the others keep `pose`'s values.
void readPose(const json& object, BonePose& pose, const Problems& problems, const std::string& place) {
    if (auto it = object.find("position"); it != object.end()) {
        Vec2 p;
        // The array test shuts out the single number that readVec2 would accept: it makes sense
        // for a scale, but not for a position.
        if (it->is_array() && readVec2(*it, p)) {
            pose.position = p;
        } else {
            problems.add(place, "\"position\" should be [x, y]; ignored");
        }
    }
    if (auto it = object.find("scale"); it != object.end()) {
        // Can write straight into the pose, since a failed read changes nothing.
        if (!readVec2(*it, pose.scale)) problems.add(place, "\"scale\" should be a number or [x, y]; ignored");
    }
    if (auto it = object.find("rotation"); it != object.end()) {
        if (auto rotation = jsonFloat(*it)) {
            pose.rotation = *rotation;
        } else {
            problems.add(place, "\"rotation\" should be a number; ignored");
        }
    }
    if (auto it = object.find("opacity"); it != object.end()) {
        // Values outside the range are refused, not clamped: 300 leaves the opacity the pose
        // already had.
        if (auto opacity = jsonFloat(*it); opacity && *opacity >= 0 && *opacity <= 255) {
            pose.opacity = *opacity;
        } else {
            problems.add(place, "\"opacity\" should be 0..255; ignored");
        }
    }
    if (auto it = object.find("display"); it != object.end()) {
        if (auto display = jsonWhole(*it, -1, std::numeric_limits<int>::max())) {
            pose.display = static_cast<int>(*display);
        } else {
            problems.add(place, "\"display\" should be a whole number from -1; ignored");
        }
    }
}

// An absent string becomes an empty one, so callers have a single case to test.
std::string stringField(const json& object, const char* key) { return jsonString(object, key).value_or(""); }

// Sees only the bones read so far, which turns the parent check in readBone into a check of order
// as well.
bool hasBone(const ArmatureData& data, const std::string& name) {
    return std::any_of(data.bones.begin(), data.bones.end(), [&](const BoneData& b) { return b.name == name; });
}

// Appends one bone to `data`, or nothing when it has no usable name. The index is its place in the
// file's list, used in messages until the name is known.
void readBone(const json& object, std::size_t index, ArmatureData& data, const Problems& problems) {
    const std::string place = "bone #" + std::to_string(index);
    if (!object.is_object()) {
        problems.add(place, "not a JSON object; skipped");
        return;
    }
    problems.unknownKeys(object, place,
                         {"name", "parent", "displays", "z", "position", "scale", "rotation", "opacity", "display"});
    BoneData bone;
    bone.name = stringField(object, "name");
    // Names must be unique, because parents and tracks refer to bones by name; the first bone with
    // a name wins.
    if (bone.name.empty() || hasBone(data, bone.name)) {
        problems.add(place, bone.name.empty() ? "a bone needs a \"name\"; skipped"
                                              : "a second bone \"" + bone.name + "\"; skipped");
        return;
    }
    const std::string bonePlace = "bone \"" + bone.name + "\"";
    bone.parent = stringField(object, "parent");
    // The bone itself is not in the list yet, so it can't be its own parent, and since parents
    // must come earlier no cycle can form.
    if (!bone.parent.empty() && !hasBone(data, bone.parent)) {
        problems.add(bonePlace, "parent \"" + bone.parent + "\" is not an earlier bone; put under the armature");
        bone.parent.clear();
    }
    if (auto it = object.find("displays"); it != object.end()) {
        // One entry that is not a string drops the whole list; leaving out just that entry would
        // shift the indexes that "display" refers to.
        if (it->is_array() && std::all_of(it->begin(), it->end(), [](const json& d) { return d.is_string(); })) {
            for (const json& d : *it) bone.displays.push_back(d.get<std::string>());
        } else {
            problems.add(bonePlace, "\"displays\" should be a list of sprite-frame names; ignored");
        }
    }
    if (auto it = object.find("z"); it != object.end()) {
        if (auto z = jsonInt(*it)) {
            bone.z = *z;
        } else {
            problems.add(bonePlace, "\"z\" should be a whole number; ignored");
        }
    }
    // Fields the bone does not name keep the BonePose defaults, such as scale 1 and opacity 255.
    readPose(object, bone.setup, problems, bonePlace);
    data.bones.push_back(std::move(bone));
}

// Builds the key frames of one bone, each starting from the pose of the last accepted one and the
// first from the setup pose. If frame 0 sets rotation 30 and frame 10 sets only a position, frame
// 10 also has rotation 30. "tween" is not inherited: it is true unless the key frame says
// otherwise.
BoneTrack readTrack(const std::string& boneName, const json& frames, const BonePose& setup, const std::string& place,
                    const Problems& problems) {
    BoneTrack track{boneName, {}};
    BonePose previous = setup;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const json& object = frames[i];
        const std::string framePlace = place + " key frame #" + std::to_string(i);
        // end() stands both for an entry that is not an object and for a missing "frame", so one
        // message covers the two.
        auto frame = object.is_object() ? object.find("frame") : object.end();
        auto frameNumber = frame != object.end() ? jsonWhole(*frame, 0, std::numeric_limits<int>::max()) : std::nullopt;
        if (!frameNumber) {
            problems.add(framePlace, "needs a \"frame\", a whole number from 0; skipped");
            continue;
        }
        problems.unknownKeys(object, framePlace,
                             {"frame", "position", "scale", "rotation", "opacity", "display", "tween"});
        KeyFrame key;
        key.frame = static_cast<int>(*frameNumber);
        // Keeps the frames strictly ascending, as KeyFrame lists require: of 0, 10, 10, 5 only the
        // first two stay.
        if (!track.keyFrames.empty() && key.frame <= track.keyFrames.back().frame) {
            problems.add(framePlace, "frames must rise; skipped");
            continue;
        }
        key.pose = previous;
        readPose(object, key.pose, problems, framePlace);
        if (auto it = object.find("tween"); it != object.end()) {
            if (it->is_boolean()) {
                key.tween = it->get<bool>();
            } else {
                problems.add(framePlace, "\"tween\" should be true or false; ignored");
            }
        }
        // Reached only by accepted key frames, so a skipped one passes none of its values on.
        previous = key.pose;
        track.keyFrames.push_back(key);
    }
    return track;
}

// Looking at the last key of each track is enough because readTrack keeps them ascending. Gives 0
// when there are no key frames.
int lastKeyFrame(const MovementData& movement) {
    int last = 0;
    for (const BoneTrack& t : movement.tracks) {
        if (!t.keyFrames.empty()) last = std::max(last, t.keyFrames.back().frame);
    }
    return last;
}

// Appends one movement to `data`. A bad track costs only that track, while a missing or repeated
// name drops the whole movement.
void readMovement(const json& object, std::size_t index, ArmatureData& data, const Problems& problems) {
    std::string place = "movement #" + std::to_string(index);
    if (!object.is_object()) {
        problems.add(place, "not a JSON object; skipped");
        return;
    }
    MovementData movement;
    movement.name = stringField(object, "name");
    if (movement.name.empty() || data.findMovement(movement.name)) {
        problems.add(place, movement.name.empty() ? "a movement needs a \"name\"; skipped"
                                                  : "a second movement \"" + movement.name + "\"; skipped");
        return;
    }
    place = "movement \"" + movement.name + "\"";
    problems.unknownKeys(object, place, {"name", "length", "loop", "tracks"});
    if (auto it = object.find("loop"); it != object.end()) {
        if (it->is_boolean()) {
            movement.loop = it->get<bool>();
        } else {
            problems.add(place, "\"loop\" should be true or false; ignored");
        }
    }
    if (auto it = object.find("tracks"); it != object.end()) {
        if (!it->is_object()) {
            problems.add(place, "\"tracks\" should map bone names to key frames; ignored");
        } else {
            for (auto track = it->begin(); track != it->end(); ++track) {
                const std::string trackPlace = place + " track \"" + track.key() + "\"";
                // Needed for more than the check: the bone's setup pose is the base of the track's
                // first key frame.
                auto bone = std::find_if(data.bones.begin(), data.bones.end(),
                                         [&](const BoneData& b) { return b.name == track.key(); });
                if (bone == data.bones.end() || !track->is_array()) {
                    problems.add(trackPlace, bone == data.bones.end() ? "no such bone; skipped"
                                                                      : "should be a list of key frames; skipped");
                    continue;
                }
                movement.tracks.push_back(readTrack(track.key(), *track, bone->setup, trackPlace, problems));
            }
        }
    }
    // The fallback is set first and a valid "length" then replaces it. With last keys at 20 and 35
    // the movement is 35 frames long, unless the file says, for example, 60.
    movement.length = lastKeyFrame(movement);
    if (auto it = object.find("length"); it != object.end()) {
        if (auto length = jsonWhole(*it, 0, std::numeric_limits<int>::max())) {
            movement.length = static_cast<int>(*length);
        } else {
            problems.add(place, "\"length\" should be a whole number of frames from 0; the last key frame used");
        }
    }
    data.movements.push_back(std::move(movement));
}

// Calls readOne for each element with its index in the file. A missing list counts as empty and is
// not reported, whereas a value of another type is.
template <typename ReadOne>
void readList(const json& doc, const char* key, const Problems& problems, ReadOne readOne) {
    auto it = doc.find(key);
    if (it == doc.end()) return;
    if (!it->is_array()) {
        problems.add("armature", std::string("\"") + key + "\" should be a list; ignored");
        return;
    }
    for (std::size_t i = 0; i < it->size(); ++i) readOne((*it)[i], i);
}

} // namespace

ArmatureParseResult parseArmatureFile(const std::string& text, const std::string& fileName) {
    ArmatureParseResult result;
    // Writes directly into the result, so the early returns below carry their messages with them.
    const Problems problems(fileName, result.problems);
    std::string error;
    const json doc = parseJsonText(text, true, error);
    if (doc.is_discarded()) {
        problems.add("armature", "not valid JSON (" + error + ")");
        return result;
    }
    if (!doc.is_object()) {
        problems.add("armature", "not a JSON object");
        return result;
    }
    problems.unknownKeys(doc, "armature", {"format", "version", "name", "fps", "bones", "movements"});
    ArmatureData data;
    data.name = stringField(doc, "name");
    // The fallback is the file name without folder and extension: "anim/hero.json" gives "hero".
    if (data.name.empty()) data.name = std::filesystem::path(fileName).stem().string();
    if (auto it = doc.find("fps"); it != doc.end()) {
        // Zero is refused because movement lengths are divided by this value to get seconds.
        if (auto fps = jsonFloat(*it); fps && *fps > 0) {
            data.fps = *fps;
        } else {
            problems.add("armature", "\"fps\" should be a number above 0; 60 used");
        }
    }
    readList(doc, "bones", problems, [&](const json& b, std::size_t i) { readBone(b, i, data, problems); });
    readList(doc, "movements", problems, [&](const json& m, std::size_t i) { readMovement(m, i, data, problems); });
    // Set only here, so a result without data means the document could not be used at all; one
    // with data may still list problems.
    result.data = std::move(data);
    return result;
}

} // namespace engine
