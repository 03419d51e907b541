/*
 * Checks which chart names the web build accepts: letters, digits, underscore and hyphen pass,
 * while separators, dots, percent signs, spaces and empty names do not.
 */
#include "platform/web/WebChart.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct NameCase {
    std::string name;
    bool taken;
};

class WebChartNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(WebChartNameTest, OnlyABareNameInsideThePackagedChartsIsTaken) {
    EXPECT_EQ(web::isTestChartName(GetParam().name), GetParam().taken) << '"' << GetParam().name << '"';
}

// The length limit is tested on both sides, 64 accepted and 65 refused. The name with a zero byte
// needs its explicit length of 3, since the literal alone would end at "a", an acceptable name.
INSTANTIATE_TEST_SUITE_P(Names, WebChartNameTest,
                         ::testing::Values(NameCase{"two_at_once", true}, NameCase{"Chart-2", true},
                                           NameCase{std::string(64, 'a'), true}, NameCase{"", false},
                                           NameCase{std::string(65, 'a'), false}, NameCase{"..", false},
                                           NameCase{"../res/txt/canon", false}, NameCase{"/etc/passwd", false},
                                           NameCase{"a/b", false}, NameCase{"a\\b", false},
                                           NameCase{"two_at_once.txt", false}, NameCase{"%2e%2e", false},
                                           NameCase{std::string("a\0b", 3), false}, NameCase{"a b", false}));

} // namespace
