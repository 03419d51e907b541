// Sounding a note's pitches, spread over one chart event.

#include "scenes/SoundKeyNode.h"

#include "data/SoundFileName.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/actions/Sequence.h"
#include "engine/app/Director.h"
#include "engine/base/InternedName.h"
#include "services/Manager.h"
#include "services/PlayObserver.h"

#include <utility>

namespace {

// A bad hit sounds its melody two octaves low.
constexpr int kBadOctave = -2;

float delayOf(int meanSoundNumber, float intervalTime) {
    return meanSoundNumber == 0 ? 0.0f : intervalTime / static_cast<float>(meanSoundNumber);
}

} // namespace

std::string SoundKeyNode::getSoundFile(PianoKeySound pitch) { return soundFileName(pitch); }

void SoundKeyNode::playSound() {
    if (isLinkButton() && linkChildren.empty()) return;
    const SoundOrganization& event = isLinkButton() ? linkChildren.front()->soundOrganization : soundOrganization;
    playSound(event.getMeanSoundCells(), event.getMeanSoundNumber(), currentGrade() == Bad);
    playSound(event.getAssistSoundCells(), event.getAssistSoundNumber(), false);
}

void SoundKeyNode::playSound(std::span<const SoundCell> cells, int number, bool lowered) {
    const float step = delayOf(number, intervalTime);
    // Every wait is stepped by the whole frame it starts in, the frame the
    // first moment sounds on, so it would end on the frame at or before its
    // time after that sound: half a frame more ends it on the nearest one.
    const auto halfFrame = static_cast<float>(engine::Director::getInstance().getAnimationInterval() / 2.0);
    int moment = -1;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // A same-time cell sounds with the cell before it.
        if (i == 0 || !cells[i].getIsSameTime()) ++moment;
        PianoKeySound pitch = cells[i].getKeySound();
        if (lowered) pitch.octave = kBadOctave;
        // Interned, the name rides in the call without a copy of its own.
        const std::string* file = &engine::internName(getSoundFile(pitch));
        const float wait = moment == 0 ? 0.0f : static_cast<float>(moment) * step + halfFrame;
        runAction(engine::Sequence::create({
            engine::DelayTime::create(wait),
            engine::CallFunc::create([file, id = noteId] {
                if (file->empty()) return;
                PlayObserver& observer = Manager::getPlayObserver();
                if (id >= 0) observer.noteSoundBegins(id);
                Manager::playSoundEffect(*file, false, 1);
                if (id >= 0) observer.noteSoundEnds();
            }),
        }));
    }
}

float SoundKeyNode::getSoundDelayTime() const {
    if (!isLinkButton()) return delayOf(soundOrganization.getMeanSoundNumber(), intervalTime);
    float total = 0.0f;
    for (const LinkChild* child : linkChildren)
        total += delayOf(child->soundOrganization.getMeanSoundNumber(), intervalTime);
    return total;
}
