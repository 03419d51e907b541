// `cmake --install` of this build into a fresh prefix, checked as a desktop
// and a package manager would look at it.
#include "ShellCommand.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace {

namespace fs = std::filesystem;
using testsupport::haveProgram;
using testsupport::runCommand;
using testsupport::shellQuote;

// The desktop file, the metainfo file and the icons are all looked up under this name, and the
// Icon key and the metainfo's id must hold it too, so it can change only together with the
// installed files.
constexpr const char* kAppId = "org.tessavo.Tessavo";
// Both icon tests build the folder name from these numbers, 16 giving 16x16, so a size added here
// must be installed and must also have the right pixels.
constexpr std::array<int, 9> kIconSizes = {16, 22, 24, 32, 48, 64, 128, 256, 512};

// Binary mode keeps the bytes as they are, which the PNG check needs. A file that cannot be opened
// gives an empty string, so the caller's own expectation fails instead of an exception being
// thrown.
std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The value of `key=` in a desktop entry; "" when absent.
std::string desktopValue(const std::string& entry, const std::string& key) {
    std::smatch match;
    // The key must start the text or follow a newline, so Icon does not match inside X-Icon=. In
    // "Name=A\nIcon=b" the second group is "b". The key enters the pattern unescaped and so must
    // hold no regex characters.
    const std::regex line("(^|\\n)" + key + "=([^\\n]*)");
    return std::regex_search(entry, match, line) ? match[2].str() : "";
}

// The zeros stand for a file that could not be read as a PNG. No entry of kIconSizes is 0, so such
// a file fails the size test.
struct PngSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// Width and height from the IHDR chunk, which always comes first.
PngSize pngSize(const fs::path& path) {
    const std::string bytes = readText(path);
    // The 8-byte signature, the chunk's 4-byte length and 4-byte type put the width at byte 16 and
    // the height at byte 20, ending at byte 23, hence 24. The length is tested first because
    // compare throws when its start lies beyond the end.
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {};
    auto be32 = [&bytes](std::size_t at) {
        std::uint32_t value = 0;
        // Without the cast a byte of 0x80 or more could be sign-extended where char is signed and
        // spoil the higher bits. The bytes 00 00 02 00 give 2 << 8 = 512.
        for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
        return value;
    };
    return {be32(16), be32(20)};
}

class InstallTreeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so a missing stage is
        // reported once with its cause and not as a row of missing files.
        ASSERT_TRUE(fs::is_directory(root())) << root() << " is made by the CTest test package.stage";
    }

    // The prefix package.stage installed this build into.
    static fs::path root() { return fs::path(TESSAVO_PACKAGE_STAGE) / "prefix"; }
};

TEST_F(InstallTreeTest, EveryFileADesktopNeedsIsUnderThePrefix) {
    std::vector<std::string> expected = {
        "bin/tessavo",
        "bin/tessavo-sim",
        std::string("share/applications/") + kAppId + ".desktop",
        std::string("share/metainfo/") + kAppId + ".metainfo.xml",
        std::string("share/icons/hicolor/scalable/apps/") + kAppId + ".svg",
        "share/tessavo/Resources/res/txt/jasmine.txt",
        "share/tessavo/Resources/res/pianoEffect/1.mp3",
        "share/tessavo/Resources/res/fonts/calibri.ttf",
    };
    for (int size : kIconSizes) {
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        expected.push_back("share/icons/hicolor/" + folder + "/apps/" + kAppId + ".png");
    }
    // This is an ordinary if, so the macro must always be defined as a value such as 0 or 1; with
    // 0 the manual pages are not asked for.
    if (TESSAVO_HAS_MAN_PAGES) {
        expected.push_back("share/man/man6/tessavo.6");
        expected.push_back("share/man/man6/tessavo-sim.6");
    }
    for (const std::string& file : expected) {
        EXPECT_TRUE(fs::is_regular_file(root() / file)) << file;
    }
}

TEST_F(InstallTreeTest, TheResourcesAreInstalledOnceAndWhole) {
    int resourceFolders = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root())) {
        // The whole prefix is searched, so a second copy in another place is counted as well, and
        // no copy at all fails too.
        if (entry.is_directory() && entry.path().filename() == "Resources") ++resourceFolders;
    }
    EXPECT_EQ(resourceFolders, 1);
    const fs::path source = TESSAVO_RESOURCES;
    int missing = 0;
    // The walk follows the source folder, so each source file must have an installed twin at the
    // same relative path: res/txt/jasmine.txt is sought under share/tessavo/Resources/res/txt.
    // Sizes are compared, not contents.
    for (const auto& entry : fs::recursive_directory_iterator(source)) {
        if (!entry.is_regular_file()) continue;
        const fs::path installed = root() / "share/tessavo/Resources" / fs::relative(entry.path(), source);
        // The existence test must come first, since file_size throws for a file that is not there.
        if (!fs::is_regular_file(installed) || fs::file_size(installed) != entry.file_size()) {
            ADD_FAILURE() << "not installed as it is: " << installed;
            // The count is raised before it is compared, so the walk stops at the sixth failure
            // and a wholly missing tree does not flood the report.
            if (++missing > 5) break;
        }
    }
}

TEST_F(InstallTreeTest, EachIconIsTheSizeItsFolderNames) {
    for (int size : kIconSizes) {
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        const PngSize png = pngSize(root() / "share/icons/hicolor" / folder / "apps" / (std::string(kAppId) + ".png"));
        EXPECT_EQ(png.width, static_cast<std::uint32_t>(size)) << folder;
        EXPECT_EQ(png.height, static_cast<std::uint32_t>(size)) << folder;
    }
}

TEST_F(InstallTreeTest, TheInstalledBinariesRunAndFindTheInstalledResources) {
    // No TESSAVO_RESOURCES: the binary must find ../share/tessavo/Resources itself.
    const std::string sim = shellQuote((root() / "bin/tessavo-sim").string());
    const auto chart = runCommand("env -u TESSAVO_RESOURCES " + sim + " chart jasmine.txt --type basic");
    EXPECT_EQ(chart.status, 0) << chart.output;
    EXPECT_NE(chart.output.find("\"name\":\"Jasmine Flower\""), std::string::npos) << chart.output;
    const auto version = runCommand(shellQuote((root() / "bin/tessavo").string()) + " --version");
    EXPECT_EQ(version.status, 0) << version.output;
    // The output includes stderr, so this exact comparison also fails if the program prints a
    // warning beside its version.
    EXPECT_EQ(version.output, std::string("tessavo ") + TESSAVO_VERSION + "\n");
}

TEST_F(InstallTreeTest, TheDesktopEntryLaunchesTheInstalledGameWithItsIcon) {
    const fs::path file = root() / "share/applications" / (std::string(kAppId) + ".desktop");
    const std::string entry = readText(file);
    EXPECT_EQ(desktopValue(entry, "Exec"), "tessavo %U");
    EXPECT_EQ(desktopValue(entry, "Categories"), "Game;Music;");
    EXPECT_EQ(desktopValue(entry, "Icon"), kAppId);
    EXPECT_FALSE(desktopValue(entry, "Comment").empty());
    // The skip returns from the test, so it stands after the checks that need no outside tool;
    // those still count where the validator is absent.
    if (!haveProgram("desktop-file-validate")) GTEST_SKIP() << "desktop-file-validate is not installed";
    const auto validate = runCommand("desktop-file-validate " + shellQuote(file.string()));
    EXPECT_EQ(validate.status, 0) << validate.output;
    EXPECT_EQ(validate.output.find("error"), std::string::npos) << validate.output;
}

TEST_F(InstallTreeTest, TheMetainfoNamesTheDesktopEntryAndValidates) {
    const fs::path file = root() / "share/metainfo" / (std::string(kAppId) + ".metainfo.xml");
    const std::string metainfo = readText(file);
    EXPECT_NE(metainfo.find(std::string("<id>") + kAppId + "</id>"), std::string::npos);
    EXPECT_NE(metainfo.find(std::string(">") + kAppId + ".desktop</launchable>"), std::string::npos);
    // The closing quote is part of the searched text, so version 1.2 is not satisfied by a release
    // 1.20.
    EXPECT_NE(metainfo.find(std::string("<release version=\"") + TESSAVO_VERSION + "\""), std::string::npos)
        << "the newest release is the project's version";
    if (!haveProgram("appstreamcli")) GTEST_SKIP() << "appstreamcli is not installed";
    const auto validate = runCommand("appstreamcli validate --no-net " + shellQuote(file.string()));
    EXPECT_EQ(validate.status, 0) << validate.output;
}

} // namespace
