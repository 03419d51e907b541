#include "platform/web/WebStartOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

web::WebStartOptions parse(std::vector<std::string> args) {
    args.insert(args.begin(), "tessavo");
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    return web::WebStartOptions::parse(static_cast<int>(argv.size()), argv.data());
}

TEST(WebStartOptionsTest, WithoutOptionsNoSongNorChart) {
    const web::WebStartOptions start = parse({});
    EXPECT_FALSE(start.loop.autoplay);
    EXPECT_EQ(start.loop.playLevel, 0);
    EXPECT_TRUE(start.testChart.empty());
}

TEST(WebStartOptionsTest, ThePagesOptionsAreRead) {
    const web::WebStartOptions start =
        parse({"--autoplay", "--play-level", "25", "--chart", "two_at_once"});
    EXPECT_TRUE(start.loop.autoplay);
    EXPECT_EQ(start.loop.playLevel, 25);
    EXPECT_EQ(start.testChart, "two_at_once");
}

TEST(WebStartOptionsTest, ASongOutsideOneToTwentyFiveIsIgnored) {
    EXPECT_EQ(parse({"--play-level", "26"}).loop.playLevel, 0);
    EXPECT_EQ(parse({"--play-level", "0"}).loop.playLevel, 0);
    EXPECT_EQ(parse({"--play-level", "3a"}).loop.playLevel, 0);
}

} // namespace
