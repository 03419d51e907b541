/*
 * Feeds argument lists to the web build's option parser through a small argv adapter and checks
 * the resulting values. Unusable values raise no error: the buffer size falls back to its default
 * and the song number to 0, meaning no song.
 */
#include "platform/web/WebStartOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

web::WebStartOptions parse(std::vector<std::string> args) {
    args.insert(args.begin(), "tessavo");
    // The pointers are collected only after the program name has been inserted, because inserting
    // can move the strings. They stay valid through the call, as args is this function's own copy.
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    return web::WebStartOptions::parse(static_cast<int>(argv.size()), argv.data());
}

TEST(WebStartOptionsTest, WithoutOptionsTheDefaultBufferAndNoSongNorChart) {
    const web::WebStartOptions start = parse({});
    EXPECT_EQ(start.audioBufferFrames, web::WebStartOptions::kAudioBufferFrames);
    EXPECT_FALSE(start.loop.autoplay);
    EXPECT_EQ(start.loop.playLevel, 0);
    EXPECT_TRUE(start.testChart.empty());
}

TEST(WebStartOptionsTest, ThePagesOptionsAreRead) {
    const web::WebStartOptions start =
        parse({"--autoplay", "--play-level", "25", "--chart", "two_at_once", "--audio-buffer", "512"});
    EXPECT_TRUE(start.loop.autoplay);
    EXPECT_EQ(start.loop.playLevel, 25);
    EXPECT_EQ(start.testChart, "two_at_once");
    EXPECT_EQ(start.audioBufferFrames, 512);
}

struct BufferCase {
    const char* value;
    int frames;
};

class WebStartOptionsBufferTest : public ::testing::TestWithParam<BufferCase> {};

TEST_P(WebStartOptionsBufferTest, OnlyAScriptProcessorsSizesAreTaken) {
    EXPECT_EQ(parse({"--audio-buffer", GetParam().value}).audioBufferFrames, GetParam().frames) << GetParam().value;
}

constexpr int kDefault = web::WebStartOptions::kAudioBufferFrames;

// Accepted sizes are the powers of two from 256 to 16384. 128 and 32768 lie just outside, 768 is
// in range but no power of two, and 1024x shows that trailing text spoils a number.
INSTANTIATE_TEST_SUITE_P(Sizes, WebStartOptionsBufferTest,
                         ::testing::Values(BufferCase{"256", 256}, BufferCase{"16384", 16384},
                                           BufferCase{"128", kDefault}, BufferCase{"32768", kDefault},
                                           BufferCase{"768", kDefault}, BufferCase{"0", kDefault},
                                           BufferCase{"-1024", kDefault}, BufferCase{"1024x", kDefault},
                                           BufferCase{"", kDefault}));

TEST(WebStartOptionsTest, ASongOutsideOneToTwentyFiveIsIgnored) {
    // 26 and 0 are the nearest values outside the range, and 3a must not be read as 3.
    EXPECT_EQ(parse({"--play-level", "26"}).loop.playLevel, 0);
    EXPECT_EQ(parse({"--play-level", "0"}).loop.playLevel, 0);
    EXPECT_EQ(parse({"--play-level", "3a"}).loop.playLevel, 0);
}

} // namespace
