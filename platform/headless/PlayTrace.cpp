/*
 * Builds one JSON object per play callback and hands it straight to record_, the function given at
 * construction, so no entries are kept here. Enumerators become fixed words through the small name
 * functions, and measured values go through number() to keep their text short. The JSON type is
 * the ordered one, so keys are printed in the order they are written below, and changing that
 * order changes the trace text.
 */
#include "PlayTrace.h"

#include "services/ResultSettlement.h"

#include <charconv>
#include <cmath>

namespace sim {
namespace {

using json = nlohmann::ordered_json;

// The switch has no default, so a compiler that checks enum switches can point out an enumerator
// without a name. The final return serves values outside the enum; gradeName and reportName follow
// the same pattern.
const char* kindName(PlayObserver::NoteKind kind) {
    switch (kind) {
    case PlayObserver::NoteKind::Tap:
        return "tap";
    case PlayObserver::NoteKind::Slide:
        return "slide";
    case PlayObserver::NoteKind::Link:
        return "link";
    }
    return "tap";
}

const char* gradeName(PlayObserver::Grade grade) {
    switch (grade) {
    case PlayObserver::Grade::Perfect:
        return "perfect";
    case PlayObserver::Grade::Good:
        return "good";
    case PlayObserver::Grade::Bad:
        return "bad";
    case PlayObserver::Grade::Miss:
        return "miss";
    }
    return "miss";
}

const char* reportName(PlayObserver::Report report) {
    switch (report) {
    case PlayObserver::Report::Main:
        return "main";
    case PlayObserver::Report::Child:
        return "child";
    case PlayObserver::Report::None:
        return "none";
    }
    return "none";
}

// ScoreGrade::None leaves the switch and shares the last return with values outside the enum.
const char* scoreGradeName(ScoreGrade grade) {
    switch (grade) {
    case ScoreGrade::S:
        return "S";
    case ScoreGrade::A:
        return "A";
    case ScoreGrade::B:
        return "B";
    case ScoreGrade::C:
        return "C";
    case ScoreGrade::D:
        return "D";
    case ScoreGrade::None:
        break;
    }
    return "none";
}

// A braced list whose elements are all pairs starting with a string becomes a JSON object, not an
// array; the entries below rely on the same rule.
json point(const PlayObserver::Point& p) { return {{"x", PlayTrace::number(p.x)}, {"y", PlayTrace::number(p.y)}}; }

} // namespace

json PlayTrace::number(float value) {
    // JSON has no notation for infinity or NaN.
    if (!std::isfinite(value)) return nullptr;
    char text[32];
    // The float overload finds the fewest digits that identify the float. Widening to double first
    // would bring out the digits of the rounding error. The shortest form of a float fits well
    // within 32 characters, so the error code is not examined.
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    double shown = 0.0;
    // Reading the digits back as a double gives the value nearest to that decimal: 0.8f becomes
    // the text "0.8", then the double 0.8, which is dumped as 0.8 again.
    std::from_chars(text, end, shown);
    return shown;
}

void PlayTrace::noteCreated(const Note& note) {
    // Starting from an explicit array makes a note without buttons print [] instead of null.
    json buttons = json::array();
    for (const Point& button : note.buttons) buttons.push_back(point(button));
    record_({{"ev", "note"},
             {"id", note.id},
             {"event", note.event},
             {"kind", kindName(note.kind)},
             {"x", number(note.position.x)},
             {"y", number(note.position.y)},
             {"rest", note.rest},
             {"autoplay", note.autoplay},
             {"slideAngle", number(note.slideAngle)},
             {"buttons", buttons},
             {"gaveUp", note.placementGaveUp}});
}

void PlayTrace::noteJudged(const Judgement& judgement) {
    // Both arms of the "touch" conditional are wrapped in json because they need one common type;
    // null means the judgement carries no touch.
    record_({{"ev", "judge"},
             {"note", judgement.note},
             {"button", judgement.button},
             {"grade", gradeName(judgement.grade)},
             {"factor", number(judgement.factor)},
             {"touch", judgement.touch ? json(*judgement.touch) : json(nullptr)},
             {"report", reportName(judgement.report)}});
}

void PlayTrace::hudChanged(const Hud& hud) {
    record_({{"ev", "hud"},
             {"score", hud.score},
             {"fullScore", hud.fullScore},
             {"combo", hud.combo},
             {"highestCombo", hud.highestCombo},
             {"perfect", hud.perfect},
             {"good", hud.good},
             {"bad", hud.bad},
             {"miss", hud.miss}});
}

void PlayTrace::pauseChanged(bool paused) { record_({{"ev", "pause"}, {"paused", paused}}); }

void PlayTrace::gameEnded(const EndData& game) {
    // The four counts end in "Num" here but not in the "hud" entries, so a reader comparing the
    // two must use both spellings.
    record_({{"ev", "end"},
             {"level", game.level},
             {"fullScore", game.fullScore},
             {"score", game.score},
             {"highestCombo", game.highestCombo},
             {"perfectNum", game.perfectNum},
             {"goodNum", game.goodNum},
             {"badNum", game.badNum},
             {"missNum", game.missNum}});
}

void PlayTrace::resultsShown(const GameResult& result) {
    json unlocked = json::array();
    // Both halves of the pair become elements, so 4 and 5 give [4,5]; with nothing unlocked the
    // array stays empty.
    if (result.unlockedSongs) unlocked = {result.unlockedSongs->first, result.unlockedSongs->second};
    record_({{"ev", "results"},
             {"grade", scoreGradeName(result.grade)},
             {"ratio", number(result.ratio)},
             {"badge", result.newRecordBadge},
             {"notesAward", result.notesAward},
             {"expAward", number(result.expAward)},
             {"levelUp", result.levelRose()},
             {"unlocked", unlocked}});
}

void PlayTrace::dialogChanged(const std::string& name, bool open) {
    record_({{"ev", "dialog"}, {"name", name}, {"action", open ? "open" : "close"}});
}

} // namespace sim
