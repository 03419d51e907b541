#include "platform/desktop/ComposeTable.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Puts XCOMPOSEFILE back as it was, for the tests after.
class ComposeTableTest : public testing::Test {
protected:
    void SetUp() override {
        if (const char* value = std::getenv("XCOMPOSEFILE")) saved_ = value;
    }
    void TearDown() override {
        if (saved_) {
            setenv("XCOMPOSEFILE", saved_->c_str(), 1);
        } else {
            unsetenv("XCOMPOSEFILE");
        }
    }

private:
    std::optional<std::string> saved_;
};

#ifdef __linux__
TEST_F(ComposeTableTest, PointsTheInputMethodAtAnEmptyTable) {
    unsetenv("XCOMPOSEFILE");
    desktop::leaveComposeTableUnread();
    ASSERT_NE(std::getenv("XCOMPOSEFILE"), nullptr);
    EXPECT_STREQ(std::getenv("XCOMPOSEFILE"), "/dev/null");
}

TEST_F(ComposeTableTest, KeepsATableThePlayerChose) {
    setenv("XCOMPOSEFILE", "/home/player/.XCompose", 1);
    desktop::leaveComposeTableUnread();
    EXPECT_STREQ(std::getenv("XCOMPOSEFILE"), "/home/player/.XCompose");
}
#endif

} // namespace
