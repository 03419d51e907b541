#include "services/Manager.h"

#include "data/LevelTable.h"
#include "data/MyMusicParse.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/storage/KeyValueStore.h"

#include <string>

// No cache: every read goes to the store or the chart file, every write
// straight to the store, so a scene always shows what was last decided.

namespace {

constexpr char kPlayerLevelKey[] = "__player__level__key__";
constexpr char kExpKey[] = "__exp__value__key__";
constexpr char kNotesKey[] = "__notes__number__key__";
constexpr char kFirstStartKey[] = "__is__first__start__game__key__";

constexpr int kDefaultPlayerLevel = 1;
constexpr float kDefaultExp = 0.0f;
constexpr int kDefaultNotes = 50;
constexpr int kLastLevelUnlockedAtStart = 3;

// "__<name>__level__<level>__key__", the level in plain decimal.
std::string levelKey(const char* name, int level) {
    return std::string("__") + name + "__level__" + std::to_string(level) + "__key__";
}

engine::KeyValueStore& store() { return engine::KeyValueStore::getInstance(); }

ScoreGrade toScoreGrade(int stored, int level) {
    if (stored < static_cast<int>(ScoreGrade::None) || stored > static_cast<int>(ScoreGrade::S)) {
        engine::log("progress", "level " + std::to_string(level) + " has the unknown grade " + std::to_string(stored) +
                                    "; read as none");
        return ScoreGrade::None;
    }
    return static_cast<ScoreGrade>(stored);
}

// The chart text of a level, "" when the level or its file is missing.
std::string readChart(int level) {
    const LevelData* row = findLevelData(level);
    if (row == nullptr) return {};
    return engine::FileUtils::getInstance().getStringFromFile(row->chartFile);
}

void logChartError(int level, const MyMusicParse& parser) {
    const LevelData* row = findLevelData(level);
    engine::log("chart", (row ? row->chartFile : "level " + std::to_string(level)) +
                             " plays without events: " + parser.getError());
}

} // namespace

MusicBasic Manager::getMusicBasic(int level) {
    const MyMusicParse parser(readChart(level), MyMusicParse::ParseType::BasicInfoOnly);
    if (parser.hasError()) logChartError(level, parser);
    return MusicBasic(parser.getInterval(), parser.getMusicName(), parser.getSpeed());
}

ChartEvents Manager::getMusicSoundOrganization(int level) {
    // All rather than RhythmOnly: the events come out the same, and a chart
    // whose interval is unusable must also play without events.
    const MyMusicParse parser(readChart(level), MyMusicParse::ParseType::All);
    if (parser.hasError()) {
        logChartError(level, parser);
        return {};
    }
    return parser.getChartEvents();
}

int Manager::getPlayerLevel() { return store().getIntegerForKey(kPlayerLevelKey, kDefaultPlayerLevel); }

void Manager::setPlayerLevel(int level) { store().setIntegerForKey(kPlayerLevelKey, level); }

float Manager::getEXP() { return store().getFloatForKey(kExpKey, kDefaultExp); }

void Manager::setEXP(float exp) { store().setFloatForKey(kExpKey, exp); }

void Manager::addEXP(float exp) { setEXP(getEXP() + exp); }

int Manager::getNotesNumber() { return store().getIntegerForKey(kNotesKey, kDefaultNotes); }

void Manager::setNotesNumber(int number) { store().setIntegerForKey(kNotesKey, number); }

// A negative number spends notes; callers check the player has enough.
void Manager::addNotesNumber(int number) { setNotesNumber(number + getNotesNumber()); }

bool Manager::getIsUnlockLevel(int level) {
    return store().getBoolForKey(levelKey("is__unlock", level), level <= kLastLevelUnlockedAtStart);
}

void Manager::unlockLevel(int level) { store().setBoolForKey(levelKey("is__unlock", level), true); }

Record Manager::getRecord(int level) {
    const int grade = store().getIntegerForKey(levelKey("score__grade", level), 0);
    const int maxScore = store().getIntegerForKey(levelKey("max__score", level), 0);
    const int combo = store().getIntegerForKey(levelKey("combo", level), 0);
    const int percent = store().getIntegerForKey(levelKey("score__percent", level), 0);
    return Record(toScoreGrade(grade, level), maxScore, combo, percent);
}

// Overwrites unconditionally; whether a result beats the record is the caller's call.
void Manager::setRecord(int level, Record record) {
    store().setIntegerForKey(levelKey("score__grade", level), static_cast<int>(record.scoreGrade));
    store().setIntegerForKey(levelKey("max__score", level), record.maxScore);
    store().setIntegerForKey(levelKey("combo", level), record.combo);
    store().setIntegerForKey(levelKey("score__percent", level), record.scorePercent);
}

bool Manager::getIsFirstStartGame() { return store().getBoolForKey(kFirstStartKey, true); }

void Manager::setIsNotFirstStartGame() { store().setBoolForKey(kFirstStartKey, false); }
