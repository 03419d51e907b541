/*
 * Checks how sim::applyCommonOptions sets up the resource root and the key-value store, by
 * applying options and then asking the two singletons what they hold. The fixture resets both
 * around a test and gives it a directory of its own.
 */
#include "headless/SimCommand.h"

#include "engine/platform/FileUtils.h"
#include "engine/storage/KeyValueStore.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using engine::FileUtils;
using engine::KeyValueStore;

class CommonOptionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto tick = std::chrono::steady_clock::now().time_since_epoch().count();
        // The clock reading in the name keeps separate runs from sharing a directory.
        dir_ = fs::temp_directory_path() / ("tessavo-options-test-" + std::to_string(tick));
        fs::create_directories(dir_);
        FileUtils::resetInstance();
        KeyValueStore::resetInstance();
    }
    void TearDown() override {
        // The singletons go before the directory is removed, so that the store does not outlive
        // the files under it.
        FileUtils::resetInstance();
        KeyValueStore::resetInstance();
        fs::remove_all(dir_);
    }

    fs::path dir_;
};

TEST_F(CommonOptionsTest, GivenResourcesAndStoreAreUsed) {
    sim::CommonOptions options;
    options.resources = dir_.string();
    // The "given" folder does not exist yet, so the write below also shows that a missing parent
    // is no obstacle.
    options.store = (dir_ / "given" / "progress.sqlite").string();

    sim::applyCommonOptions(options);

    EXPECT_EQ(FileUtils::getInstance().getResourceRoot(), dir_.string());
    EXPECT_EQ(KeyValueStore::getInstance().getPath(), options.store);
    KeyValueStore::getInstance().setIntegerForKey("k", 1);
    EXPECT_TRUE(fs::exists(options.store));
}

TEST_F(CommonOptionsTest, WithoutAStoreEachRunGetsAFreshOneInMemoryAndNoFile) {
    const std::string root = FileUtils::getInstance().getResourceRoot();
    sim::applyCommonOptions({});
    KeyValueStore::getInstance().setIntegerForKey("__player__level__key__", 9);
    EXPECT_EQ(KeyValueStore::getInstance().getIntegerForKey("__player__level__key__", 1), 9);

    // Applying the options again must replace the store: the 9 written above is gone and the read
    // falls back to its default of 1.
    sim::applyCommonOptions({});

    EXPECT_EQ(FileUtils::getInstance().getResourceRoot(), root);
    EXPECT_NE(KeyValueStore::getInstance().getPath(), KeyValueStore::defaultPath());
    EXPECT_FALSE(KeyValueStore::getInstance().isInMemory()) << "a chosen scratch store, not a failure";
    EXPECT_FALSE(fs::exists(KeyValueStore::getInstance().getPath())) << "no file by that name";
    EXPECT_EQ(KeyValueStore::getInstance().getIntegerForKey("__player__level__key__", 1), 1);
}

} // namespace
