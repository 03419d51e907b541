/*
 * Checks how the FileUtils singleton turns names into paths and reads files, using a throwaway
 * directory tree on the real file system. The fixture makes a new root for each test, replaces the
 * singleton, points it at that root and collects log lines; tear-down undoes this, because the
 * instance and the log sink are shared by the whole process. Tests lay out files with write(), add
 * search folders and compare what lookups and reads return. The last two look at how a default
 * root is picked from the environment or from the executable's directory.
 */
#include "engine/platform/FileUtils.h"

#include "engine/base/Log.h"

#include "support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::FileUtils;

// The clock's tick count in the name keeps folders with the same stem apart from run to run.
// Whoever calls this has to remove the folder.
fs::path uniqueTempDir(const std::string& stem) {
    const auto tick = std::chrono::steady_clock::now().time_since_epoch().count();
    fs::path dir = fs::temp_directory_path() / (stem + "-" + std::to_string(tick));
    fs::create_directories(dir);
    return dir;
}

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = uniqueTempDir("tessavo-files-test");
        // The reset has to come before files(), so that the root is set on a new instance with no
        // search folders or lookups from an earlier test.
        FileUtils::resetInstance();
        files().setResourceRoot(root_.string());
        engine::resetLogOnce();
        // The sink captures this, so it must not outlive the fixture; TearDown replaces it with an
        // empty one first.
        engine::setLogSink([this](std::string_view tag, std::string_view text) {
            logs_.push_back(std::string(tag) + ": " + std::string(text));
        });
    }
    void TearDown() override {
        engine::setLogSink({});
        engine::resetLogOnce();
        FileUtils::resetInstance();
        fs::remove_all(root_);
    }

    static FileUtils& files() { return FileUtils::getInstance(); }

    // Creates the parent folders as needed. Binary mode keeps line endings as given, and the
    // temporary stream closes at the end of its statement, so the file is complete on disk before
    // the path is returned.
    fs::path write(const fs::path& relative, const std::string& bytes) const {
        const fs::path full = root_ / relative;
        fs::create_directories(full.parent_path());
        std::ofstream(full, std::ios::binary) << bytes;
        return full;
    }

    fs::path root_;
    // Each entry reads "tag: text", the form that the test counting log lines searches for.
    std::vector<std::string> logs_;
};

TEST_F(FileUtilsTest, TheRootComesFirstThenAppendedFoldersInOrderAndTheFirstMatchWins) {
    write("a.txt", "root");
    write("res/a.txt", "res");
    write("res/b.txt", "res");
    write("res/txt/b.txt", "txt");
    write("res/txt/c.txt", "txt");
    files().addSearchPath("res");
    files().addSearchPath("res/txt");

    struct Row {
        const char* name;
        fs::path path;
        const char* text;
    };
    // a.txt lies in the root and in res, and the root wins; b.txt lies in res and res/txt, and res
    // wins because it was added first. The last name has a folder in it and is found through res,
    // as res + txt/c.txt.
    const Row rows[] = {
        {"a.txt", root_ / "a.txt", "root"},
        {"b.txt", root_ / "res" / "b.txt", "res"},
        {"c.txt", root_ / "res" / "txt" / "c.txt", "txt"},
        {"txt/c.txt", root_ / "res" / "txt" / "c.txt", "txt"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(files().fullPathForFilename(row.name), row.path.string()) << row.name;
        EXPECT_EQ(files().getStringFromFile(row.name), row.text) << row.name;
    }
}

TEST_F(FileUtilsTest, SearchPathsListTheRootFirstWithRelativeFoldersUnderItAndAbsoluteOnesKept) {
    const fs::path elsewhere = uniqueTempDir("tessavo-files-elsewhere");
    files().addSearchPath("res");
    files().addSearchPath(elsewhere.string());
    files().addSearchPath("res/pianoEffect/");
    files().addSearchPath("res");

    // Four adds give three entries after the root: the second "res" is dropped and the trailing
    // slash of "res/pianoEffect/" is gone. Neither relative folder exists on disk, so listing them
    // does not depend on that.
    const std::vector<std::string> expected = {root_.string(), (root_ / "res").string(), elsewhere.string(),
                                               (root_ / "res" / "pianoEffect").string()};
    EXPECT_EQ(files().getSearchPaths(), expected);
    fs::remove_all(elsewhere);
}

TEST_F(FileUtilsTest, ANewRootMovesRelativeFoldersAndForgetsEarlierLookups) {
    const fs::path other = uniqueTempDir("tessavo-files-other");
    write("res/1.mp3", "first");
    fs::create_directories(other / "res");
    std::ofstream(other / "res" / "1.mp3") << "second";
    files().addSearchPath("res");
    // This read must come before the root changes: it resolves 1.mp3 under the old root, so a
    // remembered path would show up below as "first".
    ASSERT_EQ(files().getStringFromFile("1.mp3"), "first");

    files().setResourceRoot(other.string());

    EXPECT_EQ(files().getResourceRoot(), other.string());
    EXPECT_EQ(files().fullPathForFilename("1.mp3"), (other / "res" / "1.mp3").string());
    EXPECT_EQ(files().getStringFromFile("1.mp3"), "second");
    fs::remove_all(other);
}

TEST_F(FileUtilsTest, MissingFilesGiveEmptyResultsAndOneLogLine) {
    write("res/present.txt", "x");
    write("res/folder/inner.txt", "x");
    files().addSearchPath("res");

    // "folder" is a directory, not a file. The last two names would match present.txt if they were
    // taken as patterns, so they show that wildcards are not expanded.
    for (const std::string name : {"absent.txt", "folder", "", "*.txt", "present?txt"}) {
        EXPECT_EQ(files().fullPathForFilename(name), "") << name;
        EXPECT_FALSE(files().isFileExist(name)) << name;
        EXPECT_EQ(files().getStringFromFile(name), "") << name;
        EXPECT_TRUE(files().getDataFromFile(name).empty()) << name;
    }
    files().getStringFromFile("absent.txt");
    // absent.txt has by now been asked for four times in the loop and once after it, yet only one
    // line may name it. The other names may log lines of their own, which the quoted name filters
    // out.
    const auto absentLines = std::count_if(logs_.begin(), logs_.end(), [](const std::string& line) {
        return line.find("files: ") == 0 && line.find("'absent.txt'") != std::string::npos;
    });
    EXPECT_EQ(absentLines, 1);
}

// While folders are not fixed, a failed lookup must not be remembered, or the file written
// afterwards would stay hidden.
TEST_F(FileUtilsTest, AFileWrittenAfterAFailedLookupIsFound) {
    files().addSearchPath("res");
    ASSERT_FALSE(files().isFileExist("late.txt"));
    write("res/late.txt", "late");
    EXPECT_EQ(files().getStringFromFile("late.txt"), "late");
}

TEST_F(FileUtilsTest, FixedFoldersAreListedOnceAndFindWhatTheSearchOrderFinds) {
    write("a.txt", "root");
    write("res/a.txt", "res");
    // A directory named b.txt in the root must not hide the file b.txt in res, although the root
    // is searched first.
    fs::create_directories(root_ / "b.txt");
    write("res/b.txt", "file");
    write("res/txt/deeper/c.txt", "deeper");
    // The link needs res/txt to exist, which the write of deeper/c.txt has seen to. The lookup is
    // expected to return the link's own path, not that of its target.
    fs::create_symlink(root_ / "res" / "a.txt", root_ / "res" / "txt" / "link.txt");
    files().addSearchPath("res");
    files().addSearchPath("res/txt");
    files().setFoldersFixed(true);

    struct Row {
        const char* name;
        std::string path;
    };
    const Row rows[] = {
        {"a.txt", (root_ / "a.txt").string()},
        {"b.txt", (root_ / "res" / "b.txt").string()},
        {"deeper/c.txt", (root_ / "res" / "txt" / "deeper" / "c.txt").string()},
        {"link.txt", (root_ / "res" / "txt" / "link.txt").string()},
        {"deeper", ""},
        {"absent.txt", ""},
    };
    for (const Row& row : rows) EXPECT_EQ(files().fullPathForFilename(row.name), row.path) << row.name;

    // With folders fixed, lookups answer from the listing made earlier, so a new file stays unseen
    // until fixing is turned off and the disk is consulted again.
    write("res/late.txt", "late");
    EXPECT_EQ(files().fullPathForFilename("late.txt"), "") << "res was listed before it was written";
    files().setFoldersFixed(false);
    EXPECT_EQ(files().getStringFromFile("late.txt"), "late");
}

TEST_F(FileUtilsTest, AbsolutePathsPassThroughWhenTheyExist) {
    const fs::path full = write("deep/inside/file.txt", "abs");
    const std::string missing = (root_ / "deep" / "nothing.txt").string();

    EXPECT_EQ(files().fullPathForFilename(full.string()), full.string());
    EXPECT_EQ(files().getStringFromFile(full.string()), "abs");
    EXPECT_EQ(files().fullPathForFilename(missing), "");
    EXPECT_FALSE(files().isFileExist(missing));
}

TEST_F(FileUtilsTest, NamesWithPunctuationAreJustFileNames) {
    files().addSearchPath("res/txt");
    const std::vector<std::string> names = {"souvenirs_d'enfance.txt", "a,b;c.txt",    "#1=one.txt",
                                            "it's $HOME & `ls`.txt",   "quote\"d.txt", "*.txt"};
    // Each file holds its own name, so reading the wrong one would show. Here "*.txt" is a real
    // file and has to be found under exactly that name.
    for (const std::string& name : names) write(fs::path("res/txt") / name, name);

    for (const std::string& name : names) {
        EXPECT_EQ(files().fullPathForFilename(name), (root_ / "res" / "txt" / name).string()) << name;
        EXPECT_EQ(files().getStringFromFile(name), name) << name;
    }
}

TEST_F(FileUtilsTest, TextAndBytesAreReadExactly) {
    using namespace std::string_literals;
    // The s suffix keeps the zero byte inside the string; a plain literal would end there when
    // converted. The size check guards the literal itself.
    const std::string bytes = "line one\r\nline\0two\r\r\n\xff\xfe end"s;
    ASSERT_EQ(bytes.size(), 27u);
    write("mixed.bin", bytes);
    write("empty.txt", "");

    EXPECT_EQ(files().getStringFromFile("mixed.bin"), bytes);
    EXPECT_EQ(files().getDataFromFile("mixed.bin"), std::vector<unsigned char>(bytes.begin(), bytes.end()));
    // Reading an empty file gives the same "" as reading a missing one, so only isFileExist tells
    // them apart.
    EXPECT_TRUE(files().isFileExist("empty.txt"));
    EXPECT_EQ(files().getStringFromFile("empty.txt"), "");
}

using testsupport::ScopedEnv;

TEST_F(FileUtilsTest, TheEnvironmentOverridesTheDefaultRoot) {
    const ScopedEnv env("TESSAVO_RESOURCES", root_.string().c_str());
    EXPECT_EQ(FileUtils::findDefaultResourceRoot(), root_.string());
    // The fixture has already set a root by hand, so a new instance is needed to see the one taken
    // from the environment.
    FileUtils::resetInstance();
    EXPECT_EQ(files().getResourceRoot(), root_.string());
    EXPECT_EQ(files().getSearchPaths(), std::vector<std::string>{root_.string()});
}

TEST_F(FileUtilsTest, WithoutTheEnvironmentTheRootIsLookedForNextToTheExecutable) {
    const ScopedEnv env("TESSAVO_RESOURCES", nullptr);
    const fs::path exeDir = FileUtils::executableDir();
    ASSERT_TRUE(exeDir.is_absolute());
    ASSERT_TRUE(fs::is_directory(exeDir));

    const std::string root = FileUtils::findDefaultResourceRoot();

    const bool nextTo = root == (exeDir / "Resources").string();
    // lexically_normal folds away the "..": for an executable in /opt/bin the path becomes
    // /opt/share/tessavo/Resources. Either layout is accepted, since the test may run from both.
    const bool installed = root == (exeDir / ".." / "share" / "tessavo" / "Resources").lexically_normal().string();
    EXPECT_TRUE(nextTo || installed) << root;
}

} // namespace
