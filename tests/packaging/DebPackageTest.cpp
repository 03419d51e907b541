// `cpack -G DEB` of this build: what the package holds, what it depends on,
// and that it runs once unpacked into a root of its own.
#include "ShellCommand.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>

namespace {

namespace fs = std::filesystem;
using testsupport::runCommand;
using testsupport::shellQuote;

// The value of one control field as `dpkg-deb -f` prints it.
std::string controlField(const std::string& deb, const std::string& field) {
    // The field goes into the command as it stands and must be a plain control field name. The
    // trailing newlines are stripped so that the value can be compared directly.
    auto result = runCommand("dpkg-deb -f " + shellQuote(deb) + " " + field);
    while (!result.output.empty() && result.output.back() == '\n') result.output.pop_back();
    return result.output;
}

// Package names in a Depends list, without versions or alternatives' bars.
std::vector<std::string> dependencyNames(const std::string& depends) {
    std::vector<std::string> names;
    // A name counts only at the start or after a comma or a bar, which keeps version numbers in
    // parentheses out. From "libc6 (>= 2.34), libgl1 | libegl1" it takes libc6, libgl1 and
    // libegl1.
    const std::regex name("(^|[,|]) *([a-z0-9][a-z0-9+.-]*)");
    for (auto it = std::sregex_iterator(depends.begin(), depends.end(), name); it != std::sregex_iterator(); ++it) {
        // Group 2 is the bare name; the whole match would include the separator and the spaces.
        names.push_back((*it)[2].str());
    }
    return names;
}

class DebPackageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // If the folder is missing, the test is skipped and not failed, since the package tools
        // are optional on a build machine. A folder without a package does fail, at the check
        // below.
        const fs::path folder = fs::path(TESSAVO_PACKAGE_STAGE) / "deb";
        if (!fs::is_directory(folder))
            GTEST_SKIP() << "no package: dpkg-deb or dpkg-shlibdeps (dpkg-dev) is not installed";
        for (const auto& entry : fs::directory_iterator(folder)) {
            // One package is expected; with several, the one listed last is kept, and the listing
            // order is unspecified.
            if (entry.path().extension() == ".deb") deb_ = entry.path().string();
        }
        ASSERT_FALSE(deb_.empty()) << "no .deb in " << folder;
    }

    std::string deb_; // the package package.stage made
};

TEST_F(DebPackageTest, ThePackageIsNamedAfterTheGameItsVersionAndArchitecture) {
    EXPECT_EQ(controlField(deb_, "Package"), "tessavo");
    EXPECT_EQ(controlField(deb_, "Version"), TESSAVO_VERSION);
    EXPECT_EQ(controlField(deb_, "Section"), "games");
    // Read from the package itself, so the file name check holds on every machine type: an amd64
    // build must end in _amd64.deb.
    const std::string arch = controlField(deb_, "Architecture");
    EXPECT_EQ(fs::path(deb_).filename().string(), std::string("tessavo_") + TESSAVO_VERSION + "_" + arch + ".deb");
}

TEST_F(DebPackageTest, ItHoldsTheBinariesResourcesMenuEntryMetainfoAndIcons) {
    const auto list = runCommand("dpkg-deb -c " + shellQuote(deb_));
    ASSERT_EQ(list.status, 0) << list.output;
    for (const char* path : {
             "./usr/bin/tessavo",
             "./usr/bin/tessavo-sim",
             "./usr/share/applications/org.tessavo.Tessavo.desktop",
             "./usr/share/metainfo/org.tessavo.Tessavo.metainfo.xml",
             "./usr/share/icons/hicolor/48x48/apps/org.tessavo.Tessavo.png",
             "./usr/share/icons/hicolor/scalable/apps/org.tessavo.Tessavo.svg",
             "./usr/share/tessavo/Resources/res/txt/jasmine.txt",
             "./usr/share/tessavo/Resources/res/pianoEffect/1.mp3",
         }) {
        // The listing ends each line with the path, and the newline is part of the search. Without
        // it "./usr/bin/tessavo" would be found inside "./usr/bin/tessavo-sim" even if the game
        // were absent.
        EXPECT_NE(list.output.find(std::string(path) + "\n"), std::string::npos) << path;
    }
    // Catches a resource folder that was copied into itself, one level too deep.
    EXPECT_EQ(list.output.find("/Resources/Resources"), std::string::npos);
    EXPECT_EQ(list.output.find("tessavo_tests"), std::string::npos) << "no test binary is packaged";
}

TEST_F(DebPackageTest, ItDependsOnTheRuntimeLibrariesAndNoDevelopmentPackage) {
    const std::string depends = controlField(deb_, "Depends");
    const std::vector<std::string> names = dependencyNames(depends);
    for (const char* runtime : {"libsdl2-2.0-0", "libsdl2-mixer-2.0-0", "libsdl2-ttf-2.0-0", "libsdl2-image-2.0-0",
                                "libsqlite3-0", "libtinyxml2-9", "libzstd1", "libpng16-16", "libstdc++6", "libgl1",
                                "libegl1"}) {
        // Whole names are compared, so a longer package name that merely begins with libgl1 does
        // not count.
        EXPECT_NE(std::find(names.begin(), names.end(), runtime), names.end()) << runtime << " in " << depends;
    }
    for (const std::string& name : names) {
        EXPECT_FALSE(name.ends_with("-dev")) << name << " in " << depends;
    }
}

TEST_F(DebPackageTest, UnpackedIntoACleanRootItRunsAndFindsItsResources) {
    const testsupport::TempFolder root;
    // Option -x only extracts the files. Nothing is installed and no package script runs, so the
    // test needs no root rights and leaves the system's package database alone.
    const auto unpack = runCommand("dpkg-deb -x " + shellQuote(deb_) + " " + shellQuote(root.path().string()));
    ASSERT_EQ(unpack.status, 0) << unpack.output;
    const std::string bin = (root.path() / "usr/bin").string();
    const auto version = runCommand(shellQuote(bin + "/tessavo") + " --version");
    EXPECT_EQ(version.status, 0) << version.output;
    EXPECT_EQ(version.output, std::string("tessavo ") + TESSAVO_VERSION + "\n");
    // The variable is removed from the environment so that the program cannot pick up a resource
    // path from the test run and has to find the unpacked resources by itself. Exit status 0 then
    // means that the chart was found and passed the lint.
    const auto lint =
        runCommand("env -u TESSAVO_RESOURCES " + shellQuote(bin + "/tessavo-sim") + " chart jasmine.txt --lint");
    EXPECT_EQ(lint.status, 0) << lint.output;
}

} // namespace
