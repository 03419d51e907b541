/*
 * Checks that each sound effect maps to its own file and that this file exists among the
 * resources. The lookup goes through FileUtils, whose root and search folders must be set first.
 */
#include "data/SoundEffectTable.h"

#include "app/SearchPaths.h"
#include "support/EngineTest.h"

#include "engine/platform/FileUtils.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

class SoundEffectTableTest : public testing_support::EngineTest {};

TEST_F(SoundEffectTableTest, EveryEffectNamesItsOwnFileThatTheResourcesHold) {
    auto& files = engine::FileUtils::getInstance();
    files.setResourceRoot(TESSAVO_RESOURCES);
    for (const char* folder : kResourceSearchFolders) files.addSearchPath(folder);
    std::set<std::string> named;
    for (std::size_t i = 0; i < kSoundEffectCount; ++i) {
        const std::string file(soundEffectFile(static_cast<TsvSoundEffect>(i)));
        SCOPED_TRACE(file);
        EXPECT_FALSE(file.empty());
        EXPECT_FALSE(files.fullPathForFilename(file).empty()) << "not in the resources";
        // insert reports false in second when the name is already there, which means two effects
        // share a file.
        EXPECT_TRUE(named.insert(file).second) << "named twice";
    }
}

TEST_F(SoundEffectTableTest, AValueOutsideTheEnumNamesNoFile) {
    // One value above the valid range and one below it.
    EXPECT_EQ(soundEffectFile(static_cast<TsvSoundEffect>(4)), "");
    EXPECT_EQ(soundEffectFile(static_cast<TsvSoundEffect>(-1)), "");
}

} // namespace
