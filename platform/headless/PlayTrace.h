#pragma once

#include "services/PlayObserver.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>

namespace sim {

// Turns what the game shows of its play into trace entries (without the
// frame, which the harness puts first):
//   {"ev":"note","id","event","kind":"tap|slide|link","x","y","rest","autoplay","slideAngle","buttons":[{"x","y"}],"gaveUp"}
//   {"ev":"judge","note","button","grade":"perfect|good|bad|miss","factor","touch","report":"main|child|none"}
//   {"ev":"hud","score","fullScore","combo","highestCombo","perfect","good","bad","miss"}
//   {"ev":"pause","paused"}
//   {"ev":"end","level","fullScore","score","highestCombo","perfectNum","goodNum","badNum","missNum"}
//   {"ev":"results","grade","ratio","badge","notesAward","expAward","levelUp","unlocked":[…]}
//   {"ev":"dialog","name","action":"open|close"}
// and remembers which note is sounding, for the harness's sound entries.
class PlayTrace : public PlayObserver {
public:
    using Record = std::function<void(nlohmann::ordered_json)>;

    explicit PlayTrace(Record record) : record_(std::move(record)) {}

    // The note whose sound is being requested now; none between its requests.
    std::optional<int> soundingNote() const { return soundingNote_; }

    void noteCreated(const Note& note) override;
    void noteJudged(const Judgement& judgement) override;
    void hudChanged(const Hud& hud) override;
    void pauseChanged(bool paused) override;
    void gameEnded(const EndData& game) override;
    void resultsShown(const GameResult& result) override;
    void dialogChanged(const std::string& name, bool open) override;
    void noteSoundBegins(int noteId) override { soundingNote_ = noteId; }
    void noteSoundEnds() override { soundingNote_.reset(); }

    // The float as its shortest decimal, so 0.8f is written 0.8, not
    // 0.800000011920929; not a number becomes null.
    static nlohmann::ordered_json number(float value);

private:
    Record record_;
    std::optional<int> soundingNote_;
};

} // namespace sim
