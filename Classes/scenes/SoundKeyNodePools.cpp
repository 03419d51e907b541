// Memory for a busy song's notes, set aside before the song starts.

#include "scenes/SoundKeyNode.h"
#include "scenes/SoundKeyPictures.h"

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/animation/ArmaturePool.h"
#include "engine/base/InternedName.h"
#include "engine/base/RefPool.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

#include <cstddef>

namespace {

namespace pictures = sound_key_pictures;

// Beyond what the busiest song has alive at once, with its shows and effects.
constexpr std::size_t kObjectsPerKind = 160;
constexpr std::size_t kListsPerSize = 320;
constexpr std::size_t kLargestList = 128; // bytes: the lists inside notes and actions
constexpr std::size_t kListStep = 16;
constexpr std::size_t kHitEffects = 32;
constexpr int kLowestDegree = 1;
constexpr int kHighestDegree = 7;
constexpr int kLowestOctave = -2;
constexpr int kHighestOctave = 2;

} // namespace

void SoundKeyNode::preparePools() {
    engine::RefPool& pool = engine::RefPool::getInstance();
    for (std::size_t size : {
             sizeof(SoundKeyNode),
             sizeof(LinkChild),
             sizeof(engine::Sprite),
             sizeof(engine::Scale9Sprite),
             sizeof(engine::Sequence),
             sizeof(engine::Spawn),
             sizeof(engine::ScaleTo),
             sizeof(engine::FadeIn),
             sizeof(engine::FadeOut),
             sizeof(engine::FadeTo),
             sizeof(engine::TintTo),
             sizeof(engine::MoveBy),
             sizeof(engine::DelayTime),
             sizeof(engine::CallFunc),
             sizeof(engine::RemoveSelf),
             sizeof(engine::Hide),
         }) {
        pool.reserve(size, kObjectsPerKind);
    }
    for (std::size_t size = kListStep; size <= kLargestList; size += kListStep) pool.reserve(size, kListsPerSize);
    engine::ArmaturePool::getInstance().prepare(pictures::kHitEffectArmature, kHitEffects);
    // Every pitch's recording name, as a note's sounds hold them.
    for (int degree = kLowestDegree; degree <= kHighestDegree; ++degree) {
        for (int octave = kLowestOctave; octave <= kHighestOctave; ++octave) {
            for (bool sharp : {false, true}) engine::internName(getSoundFile(PianoKeySound(degree, octave, sharp)));
        }
    }
}
