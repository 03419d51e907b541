/*
 * Checks that a library or function that cannot be found gives false and a single log line ending
 * in the consequence passed to the constructor. What was already said is remembered beyond one
 * test, so the fixture clears it on both sides.
 */
#include "engine/base/SharedLibrary.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

class SharedLibraryTest : public ::testing::Test {
protected:
    void SetUp() override { engine::resetLogOnce(); }
    void TearDown() override { engine::resetLogOnce(); }
    testing_support::LogCapture logs;
};

TEST_F(SharedLibraryTest, AMissingLibraryIsSaidOnceWithWhatThenDoesNotWork) {
    // Fails just like the first, but the same message has been logged already, so one line is
    // expected for both.
    const engine::SharedLibrary first("libtessavo-no-such-library.so.1", "audio", "effects are silent");
    const engine::SharedLibrary again("libtessavo-no-such-library.so.1", "audio", "effects are silent");
    int (*function)() = nullptr;

    EXPECT_FALSE(first.isOpen());
    EXPECT_FALSE(first.find("anything", function));
    EXPECT_EQ(function, nullptr);
    ASSERT_EQ(logs.lines.size(), 1u);
    EXPECT_TRUE(logs.has({"[audio] cannot open libtessavo-no-such-library.so.1 (", "); effects are silent"}));
}

TEST_F(SharedLibraryTest, FindsWhatTheLibraryHasAndSaysOnceWhatItLacks) {
    // This is the maths library of glibc, so the test needs a system that has it.
    const engine::SharedLibrary maths("libm.so.6", "image", "pictures are not read");
    double (*cosine)(double) = nullptr;
    void (*missing)() = nullptr;

    ASSERT_TRUE(maths.isOpen());
    ASSERT_TRUE(maths.find("cos", cosine));
    EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
    EXPECT_FALSE(maths.find("tessavo_no_such_function", missing));
    EXPECT_FALSE(maths.find("tessavo_no_such_function", missing));
    EXPECT_EQ(missing, nullptr);
    // Comparing the whole list also shows that opening the library and finding cos logged nothing.
    EXPECT_EQ(logs.lines, std::vector<std::string>{
                              "[image] libm.so.6 has no tessavo_no_such_function; pictures are not read"});
}

} // namespace
