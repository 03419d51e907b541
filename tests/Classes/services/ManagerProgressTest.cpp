/*
 * Checks the player's saved progress and the charts as Manager reads them, against a real store
 * file and real chart files in a temporary folder. Values written through Manager are read back
 * through the store's raw keys and the other way round, so both the key format and the defaults
 * are pinned down. The store and the file lookup are process-wide singletons, so the base fixture
 * resets them before and after each test. The two chart fixtures run that setup first and then
 * point the file lookup at their own resource root, one written by the test and one shipped with
 * the game.
 */
#include "services/Manager.h"

#include "data/LevelTable.h"
#include "data/MyMusicParse.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/storage/KeyValueStore.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using engine::FileUtils;
using engine::KeyValueStore;

// Builds the key names by hand instead of asking Manager for them, so a changed key format shows
// up as a failure. There are four global keys and five for each level, for example
// "__combo__level__7__key__".
std::vector<std::string> everyKey() {
    std::vector<std::string> keys = {"__player__level__key__", "__exp__value__key__", "__notes__number__key__",
                                     "__is__first__start__game__key__"};
    for (int level = 1; level <= kLevelCount; ++level) {
        const std::string n = std::to_string(level);
        for (const char* name : {"is__unlock", "score__grade", "max__score", "combo", "score__percent"}) {
            keys.push_back(std::string("__") + name + "__level__" + n + "__key__");
        }
    }
    return keys;
}

// Each test gets an empty store of its own and forgets the engine's files.
class ManagerProgressTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Reset before opening, so that no connection or search path from an earlier test in the
        // same process carries over.
        KeyValueStore::resetInstance();
        FileUtils::resetInstance();
        ASSERT_TRUE(store().open(storePath()));
    }
    void TearDown() override {
        KeyValueStore::resetInstance();
        FileUtils::resetInstance();
        engine::setLogSink({});
    }

    static KeyValueStore& store() { return KeyValueStore::getInstance(); }
    std::string storePath() const { return folder_.file("progress.sqlite"); }

    // Drops the open store and opens the same file again, so later reads can only see what reached
    // the disk. A failed ASSERT here returns from this helper alone; the calling test goes on.
    void reopenStore() {
        KeyValueStore::resetInstance();
        ASSERT_TRUE(store().open(storePath()));
    }

    testsupport::TempFolder folder_;
};

TEST_F(ManagerProgressTest, AFreshStoreReadsAsAFreshInstallation) {
    EXPECT_EQ(Manager::getPlayerLevel(), 1);
    EXPECT_EQ(Manager::getEXP(), 0.0f);
    EXPECT_EQ(Manager::getNotesNumber(), 50);
    EXPECT_TRUE(Manager::getIsFirstStartGame());
    // The range starts below the first level on purpose: the default rule is "level <= 3", so -1
    // and 0 read as unlocked too, while 4 and up stay locked.
    for (int level = -1; level <= kLevelCount; ++level) {
        EXPECT_EQ(Manager::getIsUnlockLevel(level), level <= 3) << "level " << level;
        EXPECT_EQ(Manager::getRecord(level), Record(ScoreGrade::None, 0, 0, 0)) << "level " << level;
    }
}

TEST_F(ManagerProgressTest, ReadingDefaultsWritesNothingBack) {
    (void)Manager::getPlayerLevel();
    (void)Manager::getEXP();
    (void)Manager::getNotesNumber();
    (void)Manager::getIsFirstStartGame();
    for (int level = 1; level <= kLevelCount; ++level) {
        (void)Manager::getIsUnlockLevel(level);
        (void)Manager::getRecord(level);
    }
    // A getter that stored its default would freeze that default in the player's file, so none of
    // the keys may exist after the reads.
    for (const std::string& key : everyKey()) EXPECT_FALSE(store().hasKey(key)) << key;
}

TEST_F(ManagerProgressTest, EachSetterWritesItsKeyWithItsType) {
    Manager::setPlayerLevel(7);
    Manager::setEXP(3.5f);
    Manager::setNotesNumber(12);
    Manager::unlockLevel(4);
    Manager::setRecord(7, Record(ScoreGrade::B, 900, 56, 73));
    Manager::setIsNotFirstStartGame();

    // Each fallback differs from the expected value (-1 for numbers, the opposite for flags), so a
    // key that was never written, or written under another name, fails the check instead of
    // passing by luck.
    EXPECT_EQ(store().getIntegerForKey("__player__level__key__", -1), 7);
    EXPECT_EQ(store().getFloatForKey("__exp__value__key__", -1.0f), 3.5f);
    EXPECT_EQ(store().getIntegerForKey("__notes__number__key__", -1), 12);
    EXPECT_TRUE(store().getBoolForKey("__is__unlock__level__4__key__", false));
    // The grade is stored as its integer value, and B is 3. Renumbering the enum would change the
    // meaning of records already saved.
    EXPECT_EQ(store().getIntegerForKey("__score__grade__level__7__key__", -1), 3);
    EXPECT_EQ(store().getIntegerForKey("__max__score__level__7__key__", -1), 900);
    EXPECT_EQ(store().getIntegerForKey("__combo__level__7__key__", -1), 56);
    EXPECT_EQ(store().getIntegerForKey("__score__percent__level__7__key__", -1), 73);
    // The flag is stored inverted to the setter's name: "not first start" writes false, and an
    // absent key reads as true.
    EXPECT_FALSE(store().getBoolForKey("__is__first__start__game__key__", true));

    EXPECT_EQ(Manager::getPlayerLevel(), 7);
    EXPECT_EQ(Manager::getEXP(), 3.5f);
    EXPECT_EQ(Manager::getNotesNumber(), 12);
    EXPECT_TRUE(Manager::getIsUnlockLevel(4));
    EXPECT_FALSE(Manager::getIsUnlockLevel(5));
    EXPECT_EQ(Manager::getRecord(7), Record(ScoreGrade::B, 900, 56, 73));
    // The neighbouring level keeps its defaults, which shows that the level number really is part
    // of each record key.
    EXPECT_EQ(Manager::getRecord(8), Record(ScoreGrade::None, 0, 0, 0));
    EXPECT_FALSE(Manager::getIsFirstStartGame());
}

TEST_F(ManagerProgressTest, StoredValuesComeFromTheStoreNotFromTheManager) {
    // These writes go around Manager. If it kept copies of its own, the getters below would return
    // the defaults of 50 notes, score 0 and an open level 2.
    store().setIntegerForKey("__notes__number__key__", 321);
    store().setIntegerForKey("__max__score__level__25__key__", 4000);
    store().setBoolForKey("__is__unlock__level__2__key__", false);
    EXPECT_EQ(Manager::getNotesNumber(), 321);
    EXPECT_EQ(Manager::getRecord(25).maxScore, 4000);
    EXPECT_FALSE(Manager::getIsUnlockLevel(2)) << "a stored flag beats the default";
}

TEST_F(ManagerProgressTest, AddingNotesAndExpBuildsOnTheStoredValue) {
    const struct {
        int added;
        int left;
    } spends[] = {{-30, 20}, {-60, -10}, {25, 75}};
    for (const auto& s : spends) {
        Manager::setNotesNumber(50);
        Manager::addNotesNumber(s.added);
        EXPECT_EQ(Manager::getNotesNumber(), s.left) << "adding " << s.added;
    }
    // The first call builds on the default of 0. 12.5 and 25 are exact in binary, so the sum can
    // be compared without a tolerance.
    Manager::addEXP(12.5f);
    Manager::addEXP(12.5f);
    EXPECT_EQ(Manager::getEXP(), 25.0f);
}

TEST_F(ManagerProgressTest, ProgressSurvivesARestart) {
    Manager::setIsNotFirstStartGame();
    Manager::unlockLevel(9);
    Manager::setRecord(9, Record(ScoreGrade::S, 12345, 200, 100));
    // The second record is worse in every field and still wins. Manager stores what it is given;
    // keeping the best score is decided in ResultSettlement.
    Manager::setRecord(9, Record(ScoreGrade::C, 10, 2, 1));

    reopenStore();
    EXPECT_FALSE(Manager::getIsFirstStartGame());
    EXPECT_TRUE(Manager::getIsUnlockLevel(9));
    EXPECT_EQ(Manager::getRecord(9), Record(ScoreGrade::C, 10, 2, 1)) << "setRecord overwrites";
}

TEST_F(ManagerProgressTest, AStoredGradeOutsideTheEnumReadsAsNoneAndIsLogged) {
    std::vector<std::string> lines;
    engine::setLogSink([&](std::string_view tag, std::string_view) { lines.emplace_back(tag); });
    store().setIntegerForKey("__score__grade__level__3__key__", 9);
    store().setIntegerForKey("__max__score__level__3__key__", 77);
    // Only the unreadable grade falls back to None. The score of 77 stored beside it is kept, and
    // the bad grade is logged once under the tag "progress".
    EXPECT_EQ(Manager::getRecord(3), Record(ScoreGrade::None, 77, 0, 0));
    EXPECT_EQ(lines, std::vector<std::string>{"progress"});
}

// Charts under a resource root of the test's own, so the content is known.
class ManagerChartTest : public ManagerProgressTest {
protected:
    void SetUp() override {
        // The base setup has to come first, because it resets FileUtils and would wipe the
        // resource root and search path set below.
        ManagerProgressTest::SetUp();
        std::filesystem::create_directories(folder_.path() / "res" / "txt");
        FileUtils::getInstance().setResourceRoot(folder_.path().string());
        FileUtils::getInstance().addSearchPath("res/txt");
        // The sink captures this fixture. The base TearDown clears it while the fixture still
        // exists.
        engine::setLogSink([this](std::string_view tag, std::string_view) { logTags_.emplace_back(tag); });
    }

    void writeChart(const std::string& name, const std::string& text) { folder_.write("res/txt/" + name, text); }

    std::vector<std::string> logTags_;
};

TEST_F(ManagerChartTest, LevelsOneAndTwentyFiveReadTheirOwnChartFiles) {
    writeChart("souvenirs_d'enfance.txt", "[name<Little Tune>,interval<90>,speed<1.2>]\n12/5-|3&5/0|4,#/1-&5-|0/0");
    // The comma inside the name must not end the field; only the angle brackets delimit a value.
    // This chart also has a line break between header and events, as the first one does.
    writeChart("croatian_rhapsody.txt", "[name<Last, Fast>,interval<200>,speed<2.5>]\n1234/1-|0/5-");

    EXPECT_EQ(Manager::getMusicBasic(1), MusicBasic(90, "Little Tune", 1.2f));
    EXPECT_EQ(Manager::getMusicBasic(25), MusicBasic(200, "Last, Fast", 2.5f));
    // Events are separated by "|", so the first chart holds four: "12/5-", "3&5/0", "4,#/1-&5-"
    // and "0/0".
    EXPECT_EQ(Manager::getMusicSoundOrganization(1).size(), 4u);
    const auto last = Manager::getMusicSoundOrganization(25);
    ASSERT_EQ(last.size(), 2u);
    // "1234" before the slash gives four main sounds. The second event, "0/5-", counts as empty
    // although its assist part is not 0.
    EXPECT_EQ(last.getMeanSoundNumber(0), 4);
    EXPECT_TRUE(last.at(1).isEmpty());
    EXPECT_TRUE(logTags_.empty());
}

TEST_F(ManagerChartTest, EveryCallReadsTheFileAfresh) {
    writeChart("jasmine.txt", "[name<First>,interval<60>,speed<1>]1/0");
    EXPECT_EQ(Manager::getMusicBasic(2).musicName, "First");
    // Overwrites the chart between two reads. A cached parse would still answer "First" and a
    // single event.
    writeChart("jasmine.txt", "[name<Second>,interval<60>,speed<1>]1/0|2/0");
    EXPECT_EQ(Manager::getMusicBasic(2).musicName, "Second");
    EXPECT_EQ(Manager::getMusicSoundOrganization(2).size(), 2u);
}

// The header and the events fail separately: the fields that could be read are still returned, but
// one fault drops the whole event list, including events that are well formed.
TEST_F(ManagerChartTest, UnusableChartsPlayWithoutEventsAndSayWhy) {
    writeChart("little_star.txt", "[name<No Tempo>,speed<1>]1/0|2/0");
    writeChart("braveheart.txt", "[name<Broken>,interval<60>,speed<1>]1/0|2");
    const struct {
        int level;
        MusicBasic basic;
    } cases[] = {
        {3, MusicBasic(0, "No Tempo", 1.0f)}, // no interval
        {6, MusicBasic(60, "Broken", 1.0f)},  // an event without an assist part
        {5, MusicBasic()},                    // no file
        {0, MusicBasic()},                    // no such level
        {26, MusicBasic()},
    };
    for (const auto& c : cases) {
        // Cleared for each row, so every case has to log a reason of its own and cannot lean on
        // the row before.
        logTags_.clear();
        EXPECT_EQ(Manager::getMusicBasic(c.level), c.basic) << "level " << c.level;
        EXPECT_TRUE(Manager::getMusicSoundOrganization(c.level).empty()) << "level " << c.level;
        EXPECT_FALSE(logTags_.empty()) << "level " << c.level;
    }
}

// These read the shipped charts; a missing one fails rather than skips.
class ShippedChartTest : public ManagerProgressTest {
protected:
    void SetUp() override {
        ManagerProgressTest::SetUp();
        FileUtils::getInstance().setResourceRoot(TESSAVO_RESOURCES);
        FileUtils::getInstance().addSearchPath("res/txt");
    }

    // Parses the named file directly and compares the result with what Manager returns for the
    // level, so a level mapped to another song's chart fails.
    static void expectLoads(int level, const std::string& file) {
        ASSERT_TRUE(FileUtils::getInstance().isFileExist(file)) << file << " is not in Resources/res/txt yet";
        const MyMusicParse parser(FileUtils::getInstance().getStringFromFile(file), MyMusicParse::ParseType::All);
        // Stops here on a parse error, since the comparisons below would then say nothing about a
        // usable chart.
        ASSERT_FALSE(parser.hasError()) << parser.getError();
        const MusicBasic basic = Manager::getMusicBasic(level);
        EXPECT_EQ(basic, MusicBasic(parser.getInterval(), parser.getMusicName(), parser.getSpeed()));
        // Equality alone would also hold if both sides had fallen back to empty defaults, so the
        // values are checked for being usable as well.
        EXPECT_FALSE(basic.musicName.empty());
        EXPECT_GT(basic.interval, 0);
        EXPECT_GT(basic.speed, 0.0f);
        const auto events = Manager::getMusicSoundOrganization(level);
        EXPECT_FALSE(events.empty());
        EXPECT_EQ(events, parser.getChartEvents());
    }
};

TEST_F(ShippedChartTest, LevelOneLoadsSouvenirsDEnfance) { expectLoads(1, "souvenirs_d'enfance.txt"); }

TEST_F(ShippedChartTest, LevelTwentyFiveLoadsCroatianRhapsody) { expectLoads(25, "croatian_rhapsody.txt"); }

} // namespace
