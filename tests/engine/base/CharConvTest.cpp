/*
 * Compares the engine's portable number formatting and parsing with std::to_chars and
 * std::from_chars, and is built only where the standard library reports floating-point support.
 * Values go through both formatters and the texts must match; strings go through both parsers and
 * the error, the stopping point and the value must match. The inputs are edge cases, random bit
 * patterns, powers of two and ten, and odd or malformed text. A last test sends values through
 * engine::toChars and engine::fromChars and expects the same bits back.
 */
#include "engine/base/CharConv.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

// The stand-ins are compared with the standard library on a desktop build,
// where both exist.
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L

namespace {

template <typename T>
std::string standardText(T value) {
    char text[512];
    auto result = std::to_chars(text, text + sizeof text, value);
    // to_chars writes no terminating null, so the returned end pointer sets the length.
    return std::string(text, result.ptr);
}

template <typename T>
std::string portableText(T value) {
    char text[512];
    auto result = engine::portable::toChars(text, text + sizeof text, value);
    // Doesn't stop the function, but marks the test as failed if the portable version reports an
    // error.
    EXPECT_EQ(result.ec, std::errc());
    return std::string(text, result.ptr);
}

template <typename T>
std::vector<T> edgeValues() {
    using limits = std::numeric_limits<T>;
    // The values sit where formatting changes or rounding is delicate. The shorter form wins and a
    // tie goes to fixed, so 0.001 stays "0.001" but 1e-4 becomes "1e-04". Negative zero and both
    // signs of NaN check that the sign is written. 2^24 and 2^53 are where float and double stop
    // holding every whole number.
    return {T(0),
            -T(0),
            T(1),
            T(-1),
            T(0.1),
            T(0.5),
            T(1) / T(3),
            T(2) / T(3),
            T(100),
            T(123456),
            T(1e-4),
            T(1e-5),
            T(0.001),
            T(1234e5),
            T(123456789),
            T(1e15),
            T(1e16),
            T(9.5),
            T(0.3),
            T(299792458),
            T(1.5e-7),
            T(4.35),
            T(72.5),
            T(-0.0625),
            limits::min(),
            limits::max(),
            limits::lowest(),
            limits::denorm_min(),
            limits::epsilon(),
            limits::infinity(),
            -limits::infinity(),
            limits::quiet_NaN(),
            -limits::quiet_NaN(),
            std::nextafter(limits::min(), T(0)),
            std::nextafter(T(1), T(2)),
            std::nextafter(T(1), T(0)),
            T(1u << 24),
            T(1ull << 53),
            std::ldexp(T(1), 60),
            std::ldexp(T(1), -60)};
}

template <typename Bits, typename T>
std::vector<T> randomValues(std::size_t count) {
    // A fixed seed gives the same values on each run, so a failure can be repeated.
    std::mt19937_64 random(20261225);
    std::vector<T> values;
    while (values.size() < count) {
        // Random bits spread the values over the whole range of exponents, subnormals included.
        // For float the low 32 bits are used; Bits and T must have the same size or bit_cast won't
        // compile.
        const T value = std::bit_cast<T>(static_cast<Bits>(random()));
        // NaNs are drawn again, since their payload bits are not part of the text and would not
        // survive the round trip. Infinities may stay.
        if (!std::isnan(value)) values.push_back(value);
    }
    return values;
}

template <typename T>
void expectSameText(const std::vector<T>& values) {
    for (T value : values) {
        // A failed ASSERT leaves this helper only, so the caller still goes on to its next list.
        ASSERT_EQ(portableText(value), standardText(value)) << "bits of the value differ in text";
    }
}

} // namespace

TEST(CharConvTest, ShortestTextMatchesTheStandardForEdgeValues) {
    expectSameText(edgeValues<float>());
    expectSameText(edgeValues<double>());
}

TEST(CharConvTest, ShortestTextMatchesTheStandardForRandomBitPatterns) {
    expectSameText(randomValues<std::uint32_t, float>(20000));
    expectSameText(randomValues<std::uint64_t, double>(20000));
}

TEST(CharConvTest, ShortestTextMatchesTheStandardAtPowersOfTwoAndTen) {
    // Where the gap below a value is half the gap above, and where fixed and
    // scientific forms trade places.
    std::vector<double> doubles;
    std::vector<float> floats;
    // Starts at the smallest subnormal double, 2^-1074, and takes every seventh exponent up to
    // 2^1019. The float loop below takes each power from 2^-149 to 2^127.
    for (int e = -1074; e <= 1023; e += 7) doubles.push_back(std::ldexp(1.0, e));
    for (int e = -149; e <= 127; ++e) floats.push_back(std::ldexp(1.0f, e));
    for (int e = -30; e <= 30; ++e) {
        doubles.push_back(std::pow(10.0, e));
        floats.push_back(static_cast<float>(std::pow(10.0, e)));
        // A long run of digits beside the bare power of ten, so that both short and long texts are
        // tried at each exponent.
        doubles.push_back(1.2345678901234567 * std::pow(10.0, e));
        floats.push_back(static_cast<float>(1.2345678 * std::pow(10.0, e)));
    }
    expectSameText(doubles);
    expectSameText(floats);
}

TEST(CharConvTest, TooSmallABufferIsReportedAsTheStandardDoes) {
    // "123.456" and "1e-300" are too long for four characters, while "-0.5" fits exactly. The end
    // pointer is text + 4 in each case, so the error code is what tells them apart.
    char text[4];
    for (double value : {123.456, 1e-300, -0.5}) {
        auto standard = std::to_chars(text, text + sizeof text, value);
        auto portable = engine::portable::toChars(text, text + sizeof text, value);
        EXPECT_EQ(portable.ec, standard.ec) << value;
        EXPECT_EQ(portable.ptr, standard.ptr) << value;
    }
}

namespace {

template <typename T>
void expectSameParse(const std::string& text) {
    // Both start from the same odd value. A parse that fails must leave it alone, so the
    // comparison below also catches a result written on failure.
    T standard = T(-7);
    T portable = T(-7);
    auto s = std::from_chars(text.data(), text.data() + text.size(), standard);
    auto p = engine::portable::fromChars(text.data(), text.data() + text.size(), portable);
    EXPECT_EQ(p.ec, s.ec) << '"' << text << '"';
    EXPECT_EQ(p.ptr - text.data(), s.ptr - text.data()) << '"' << text << '"';
    // NaN is not equal to itself, so only its kind and sign are compared.
    if (std::isnan(standard)) {
        EXPECT_TRUE(std::isnan(portable)) << '"' << text << '"';
        EXPECT_EQ(std::signbit(portable), std::signbit(standard)) << '"' << text << '"';
    } else {
        // Comparing bits tells -0 from 0, which == would not. Widening a float to double is exact,
        // so one comparison serves both types.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(static_cast<double>(portable)),
                  std::bit_cast<std::uint64_t>(static_cast<double>(standard)))
            << '"' << text << '"';
    }
}

} // namespace

TEST(CharConvTest, ParsingMatchesTheStandardForEveryFormOfText) {
    // Besides plain numbers, the list has texts that must stop early or fail: "2.5e" ends before
    // the e, "0x1p3" reads just the 0, and "+1" and " 1" are not accepted. Others sit on rounding
    // limits: 9007199254740993 is 2^53 + 1, halfway between two doubles, and 4e-324 rounds to the
    // smallest subnormal while 2e-324 is less than half of it.
    const std::vector<std::string> texts = {"0",
                                            "-0",
                                            "1",
                                            "-1",
                                            "3.14159",
                                            "0.1",
                                            ".5",
                                            "5.",
                                            "-.5",
                                            "00012",
                                            "1e10",
                                            "1E10",
                                            "1e+10",
                                            "1e-10",
                                            "2.5e",
                                            "2.5e+",
                                            "2.5e-x",
                                            "1e400",
                                            "-1e400",
                                            "1e-400",
                                            "4e-324",
                                            "2e-324",
                                            "1e-310",
                                            "1e-45",
                                            "1e-46",
                                            "3.4028235e38",
                                            "3.5e38",
                                            "1.17549435e-38",
                                            "inf",
                                            "INF",
                                            "-Infinity",
                                            "infinit",
                                            "infx",
                                            "nan",
                                            "-nan",
                                            "NaN(123)",
                                            "nan(",
                                            "nan(1 2)",
                                            "0x1p3",
                                            "0x",
                                            "+1",
                                            "",
                                            "-",
                                            ".",
                                            "-.",
                                            "e5",
                                            " 1",
                                            "1 ",
                                            "12abc",
                                            "1.2.3",
                                            "0.000000000000000000000000000000000000000000001",
                                            "123456789012345678901234567890",
                                            "9007199254740993",
                                            "1.00000000000000011102230246251565404236316680908203125",
                                            "72",
                                            "0.25",
                                            "100.0"};
    for (const std::string& text : texts) {
        // The same text can fall on different sides of a limit: 3.5e38 is too large for a float
        // but an ordinary double.
        expectSameParse<float>(text);
        expectSameParse<double>(text);
    }
}

TEST(CharConvTest, ShortestTextReadsBackToTheSameValue) {
    for (double value : randomValues<std::uint64_t, double>(2000)) {
        // The shortest text of a double needs at most 24 characters, such as a sign, 17 digits, a
        // point and "e-300".
        char text[64];
        auto end = engine::toChars(text, text + sizeof text, value).ptr;
        double back = 0.0;
        auto result = engine::fromChars(text, end, back);
        ASSERT_EQ(result.ec, std::errc());
        // The parser has to use up the whole text, not just a prefix that happens to be a number.
        ASSERT_EQ(result.ptr, end);
        ASSERT_EQ(std::bit_cast<std::uint64_t>(back), std::bit_cast<std::uint64_t>(value));
    }
}

#endif
