/*
 * Turns elapsed seconds into a frame number and poses every bone from its track at that frame.
 * play picks the tracks and schedules the armature's update, which then advances the time, reports
 * events and ends or wraps the movement. Listeners may call play or stop from inside an event, so
 * each report is followed by a check that the playback is still the same one.
 */
#include "engine/animation/ArmatureAnimation.h"

#include "engine/animation/Armature.h"
#include "engine/animation/PoseInterpolation.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"

namespace engine {
namespace {

// Summed float frame times miss an exact end by a hair; this much is "there".
constexpr double kEndTolerance = 1e-5;

} // namespace

ArmatureAnimation::ArmatureAnimation(Armature& armature, std::shared_ptr<const ArmatureData> data)
    : armature_(armature), data_(std::move(data)) {
    if (!data_) return;
    for (const BoneData& boneData : data_->bones) {
        // The BoneData pointer stays valid because data_ keeps the shared data alive.
        if (Bone* bone = armature_.getBone(boneData.name)) posed_.push_back({bone, &boneData, nullptr});
    }
}

void ArmatureAnimation::play(const std::string& movementName, int loop) {
    ++generation_;
    movementName_ = movementName;
    movement_ = data_ ? data_->findMovement(movementName) : nullptr;
    for (PosedBone& posed : posed_) {
        posed.track = nullptr;
        if (!movement_) continue;
        for (const BoneTrack& t : movement_->tracks) {
            if (t.bone == posed.data->name) posed.track = &t;
        }
    }
    if (!movement_) {
        log("armature", "armature \"" + armature_.getArmatureName() + "\" has no movement \"" + movementName +
                            "\"; it completes at once");
    }
    loop_ = movement_ && (loop < 0 ? movement_->loop : loop > 0);
    elapsed_ = 0.0;
    playing_ = true;
    startPending_ = true;
    complete_ = false;
    applyPose();
    armature_.scheduleUpdate();
}

void ArmatureAnimation::stop() {
    ++generation_;
    playing_ = false;
    startPending_ = false;
    armature_.unscheduleUpdate();
}

float ArmatureAnimation::getCurrentFrame() const {
    return data_ ? static_cast<float>(elapsed_ * static_cast<double>(data_->fps)) : 0.0f;
}

double ArmatureAnimation::lengthInSeconds() const {
    if (!movement_ || !data_) return 0.0;
    return static_cast<double>(movement_->length) / static_cast<double>(data_->fps);
}

void ArmatureAnimation::update(float dt) {
    if (!playing_) return;
    // The listener may remove the armature from its parent.
    RefPtr<Armature> keep(&armature_);
    if (startPending_) {
        startPending_ = false;
        // Returning here keeps this frame's dt from being added to a movement that the listener
        // has just started.
        if (!report(MovementEventType::Start)) return;
    }
    elapsed_ += dt;
    const double length = lengthInSeconds();
    if (elapsed_ + kEndTolerance < length) {
        applyPose();
        return;
    }
    // A zero-length loop would report without end; it completes instead.
    if (!loop_ || length <= 0.0) {
        finish();
        return;
    }
    while (elapsed_ + kEndTolerance >= length) {
        // Runs once per finished round: with a length of 1 s and 2.3 s elapsed it reports twice
        // and leaves 0.3. The max catches an end reached by tolerance, where 0.999995 - 1 would go
        // below zero.
        elapsed_ = std::max(0.0, elapsed_ - length);
        if (!report(MovementEventType::LoopComplete)) return;
    }
    applyPose();
}

void ArmatureAnimation::finish() {
    // Drops any overshoot, so the last pose is the one at the exact final frame.
    elapsed_ = lengthInSeconds();
    applyPose();
    playing_ = false;
    complete_ = true;
    armature_.unscheduleUpdate();
    // Reported last, since a listener may call play here; changing the flags or unscheduling
    // afterwards would cancel that new movement.
    report(MovementEventType::Complete);
}

bool ArmatureAnimation::report(MovementEventType type) {
    if (!callback_) return true;
    const unsigned generation = generation_;
    // A copy, because the listener may replace callback_ while it is running.
    MovementCallback callback = callback_;
    callback(&armature_, type, movementName_);
    return generation == generation_;
}

void ArmatureAnimation::applyPose() {
    if (!data_) return;
    const float frame = getCurrentFrame();
    for (const PosedBone& posed : posed_) {
        // Bones without a track are set back to their setup pose, so nothing remains from the
        // previous movement.
        posed.bone->applyPose(posed.track ? poseAtFrame(*posed.track, frame, posed.data->setup) : posed.data->setup);
    }
}

} // namespace engine
