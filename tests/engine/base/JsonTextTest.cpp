/*
 * Runs the JSON helpers over tables of texts and expected results. parseJsonText reports failure
 * by a discarded value with a reason in its error argument, and jsonFloat, jsonInt and jsonWhole
 * answer an empty optional for what they cannot represent. The last test covers the way out
 * through dumpJsonLine, with bytes that are not UTF-8.
 */
#include "engine/base/JsonText.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

using engine::jsonFloat;
using engine::jsonInt;
using engine::jsonWhole;
using engine::parseJsonText;
using nlohmann::json;

namespace {

struct ParseCase {
    const char* text;
    bool comments;
    const char* expected; // the document dumped, or "" when refused
    const char* error;    // part of the reason when refused
};

TEST(JsonTextTest, TextsParseWithoutThrowingAndOverflowingNumbersReadAsNull) {
    const std::vector<ParseCase> cases = {
        {R"({"a": [1, 2.5, "x"]})", false, R"({"a":[1,2.5,"x"]})", ""},
        {R"({"p": [1e400, 0]})", false, R"({"p":[null,0]})", ""},
        {R"([-1e400, 1e308, 2e400])", false, "[null,1e+308,null]", ""},
        {"1e400", false, "null", ""},
        {"// note\n{\"a\": 1}", true, R"({"a":1})", ""},
        {"// note\n{\"a\": 1}", false, "", "syntax error"},
        {R"({"a": 1e400)", false, "", "syntax error"},
        {"{\"a\": 1,}", false, "", "syntax error"},
        {"", false, "", "syntax error"},
        {"\"\\ud800\"", false, "", "surrogate"},
    };
    for (const ParseCase& c : cases) {
        // Starts out non-empty so that a successful parse has to clear it; otherwise the check for
        // an empty error would prove nothing.
        std::string error = "stale";
        const json doc = parseJsonText(c.text, c.comments, error);
        if (*c.expected) {
            ASSERT_FALSE(doc.is_discarded()) << c.text << ": " << error;
            EXPECT_EQ(doc.dump(), c.expected) << c.text;
            EXPECT_EQ(error, "") << c.text;
        } else {
            EXPECT_TRUE(doc.is_discarded()) << c.text;
            EXPECT_NE(error.find(c.error), std::string::npos) << c.text << ": " << error;
        }
    }
}

TEST(JsonTextTest, BeyondTheOverflowLimitTheWholeTextIsRefused) {
    std::string text = "[";
    for (int i = 0; i < 100; ++i) text += std::string(i ? "," : "") + "1e400";
    std::string error;
    // With the bracket closed the text is well formed, so only its hundred overflowing numbers can
    // be the reason for refusal.
    EXPECT_TRUE(parseJsonText(text + "]", false, error).is_discarded());
    EXPECT_NE(error.find("number overflow"), std::string::npos) << error;
}

struct NumberCase {
    const char* text;
    std::optional<float> asFloat;
    std::optional<int> asInt;
};

TEST(JsonTextTest, NumbersConvertOnlyWhenTheTargetTypeHoldsThem) {
    const float maxFloat = std::numeric_limits<float>::max();
    // 2147483648 is one past the largest int, so it converts to float only. 4294967297 is 2^32 + 1
    // and would read as 1 if it were cut to 32 bits. 1e39 fits a double but no float.
    const std::vector<NumberCase> cases = {
        {"0", 0.0f, 0},
        {"-7", -7.0f, -7},
        {"2.5", 2.5f, std::nullopt},
        {"2147483647", 2147483647.0f, std::numeric_limits<int>::max()},
        {"-2147483648", -2147483648.0f, std::numeric_limits<int>::min()},
        {"2147483648", 2147483648.0f, std::nullopt},
        {"4294967297", 4294967297.0f, std::nullopt},
        {"18446744073709551615", 18446744073709551615.0f, std::nullopt},
        {"2.67e99", std::nullopt, std::nullopt},
        {"3.4028234663852886e38", maxFloat, std::nullopt},
        {"1e39", std::nullopt, std::nullopt},
        {"-1e39", std::nullopt, std::nullopt},
        {"\"5\"", std::nullopt, std::nullopt},
        {"true", std::nullopt, std::nullopt},
        {"null", std::nullopt, std::nullopt},
    };
    for (const NumberCase& c : cases) {
        std::string error;
        const json value = parseJsonText(c.text, false, error);
        ASSERT_FALSE(value.is_discarded()) << c.text;
        EXPECT_EQ(jsonFloat(value), c.asFloat) << c.text;
        EXPECT_EQ(jsonInt(value), c.asInt) << c.text;
    }
}

TEST(JsonTextTest, WholeNumbersAreCheckedAgainstTheGivenBounds) {
    EXPECT_EQ(jsonWhole(json(255), 0, 255), 255);
    EXPECT_EQ(jsonWhole(json(256), 0, 255), std::nullopt);
    EXPECT_EQ(jsonWhole(json(-1), 0, 255), std::nullopt);
    EXPECT_EQ(jsonWhole(json(-1), -1, 0), -1);
    EXPECT_EQ(jsonWhole(json(5u), -10, -1), std::nullopt);
    // 5.0 lies within the bounds but is stored as a floating-point number, and that type alone
    // rules it out.
    EXPECT_EQ(jsonWhole(json(5.0), 0, 10), std::nullopt);
}

TEST(JsonTextTest, WritingALineReplacesInvalidUtf8InsteadOfThrowing) {
    // The literal is split because a hex escape takes in every hex digit that follows, and b is
    // one.
    const json value{{"text", std::string("a\xff"
                                          "b")}};
    EXPECT_EQ(engine::dumpJsonLine(value),
              "{\"text\":\"a\xef\xbf\xbd"
              "b\"}");
    // 0xC3 opens a two-byte sequence that the end of the string cuts off; it too becomes EF BF BD,
    // the replacement character. The ordered type keeps z before a, where plain json sorts its
    // keys.
    const nlohmann::ordered_json ordered{{"z", 1}, {"a", std::string("\xc3")}};
    EXPECT_EQ(engine::dumpJsonLine(ordered), "{\"z\":1,\"a\":\"\xef\xbf\xbd\"}");
}

} // namespace
