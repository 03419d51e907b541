#include "services/Manager.h"

#include "data/MyMusicParse.h"
#include "data/SoundEffectTable.h"
#include "data/SoundFileName.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "services/ManagerState.h"

#include <string>
#include <utility>
#include <vector>

namespace {

constexpr const char* kClickFile = "button_click_effect.txt";

void appendToEntry(SoundOrganization& entry, const SoundCell& cell) {
    std::vector<SoundCell> cells = entry.getMeanSoundCells();
    cells.push_back(cell);
    entry.setMeanSoundCells(std::move(cells));
}

// One entry per click: a cell starts a click of its own unless it sounds with
// the cell before it; rests add no click. A same-time cell with no sounding
// cell before it has no click to join: it gets a silent click of its own.
std::vector<SoundOrganization> buildClickSequence(const ChartEvents& events) {
    std::vector<SoundOrganization> sequence;
    for (std::size_t event = 0; event < events.size(); ++event) {
        for (const SoundCell& cell : events.getMeanSoundCells(event)) {
            if (cell.isEmpty()) continue;
            if (!cell.getIsSameTime()) {
                sequence.emplace_back();
                appendToEntry(sequence.back(), cell);
            } else if (sequence.empty()) {
                sequence.emplace_back();
            } else if (!sequence.back().getMeanSoundCells().empty()) {
                appendToEntry(sequence.back(), cell);
            }
        }
    }
    return sequence;
}

} // namespace

unsigned Manager::playSoundEffect(TsvSoundEffect effect) { return playSoundEffect(effect, false); }

unsigned Manager::playSoundEffect(TsvSoundEffect effect, bool loop) {
    const std::string_view file = soundEffectFile(effect);
    return file.empty() ? 0 : playSoundEffect(std::string(file), loop, 1);
}

unsigned Manager::playSoundEffect(const std::string& file, bool loop, int pitch) {
    return engine::AudioEngine::getInstance().playEffect(file, loop, static_cast<float>(pitch), 0.0f, 1.0f);
}

void Manager::preloadEffect(const std::string& file) { engine::AudioEngine::getInstance().preloadEffect(file); }

void Manager::initButtonClickEffect() {
    // A missing file reads as "" (logged by FileUtils) and a broken one parses
    // to no events (logged by the parser): the clicks are then silent.
    const std::string text = engine::FileUtils::getInstance().getStringFromFile(kClickFile);
    const MyMusicParse parser(text, MyMusicParse::ParseType::RhythmOnly);
    managerState().clickSequence = buildClickSequence(parser.getChartEvents());
}

void Manager::playButtonClickEffect() {
    ManagerState& state = managerState();
    const auto count = static_cast<int>(state.clickSequence.size());
    if (count == 0) return;
    if (state.clickIndex < 0 || state.clickIndex >= count) state.clickIndex = 0;

    const SoundOrganization& entry = state.clickSequence[static_cast<std::size_t>(state.clickIndex)];
    for (const SoundCell& cell : entry.getMeanSoundCells()) {
        if (!cell.isEmpty()) playSoundEffect(soundFileName(cell.getKeySound()), false, 1);
    }
    state.clickIndex = state.clickIndex < count - 1 ? state.clickIndex + 1 : 0;
}
