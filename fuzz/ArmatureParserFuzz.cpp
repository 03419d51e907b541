// Arbitrary bytes as an animation file: either an armature whose key frames
// rise and whose movements are named once, or a reason.

#include "FuzzCheck.h"

#include "engine/animation/ArmatureFileParser.h"

#include <set>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const engine::ArmatureParseResult result = engine::parseArmatureFile(fuzz::textOf(data, size), "fuzz.ExportJson");
    fuzz::check(result.data.has_value() || !result.problems.empty());
    if (!result.data) return 0;
    fuzz::check(result.data->fps > 0.0f);
    std::set<std::string> names;
    for (const engine::MovementData& movement : result.data->movements) {
        fuzz::check(names.insert(movement.name).second);
        fuzz::check(movement.length >= 0);
        for (const engine::BoneTrack& track : movement.tracks) {
            for (std::size_t i = 1; i < track.keyFrames.size(); ++i) {
                fuzz::check(track.keyFrames[i - 1].frame < track.keyFrames[i].frame);
            }
        }
    }
    return 0;
}
