/*
 * Checks two ways of reading numbers and the formatting that matches them. The parse functions
 * take the whole text or refuse it, while the classic ones read as far as the number goes and give
 * 0 when there is none. They also part ways on overflow, which the first refuses and the second
 * turns into a limit or infinity. Neither reading nor writing may depend on the global locale.
 */
#include "platform/system/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <locale>
#include <optional>

using namespace platform;

namespace {

// Folds the success flag and the output into one optional, so a table can list a refusal as
// nullopt. T must be the type that the parse function writes to.
template <typename T, typename Parse>
std::optional<T> parsed(Parse parse, const char* text)
{
    T value{};
    if (!parse(text, value))
        return std::nullopt;
    return value;
}

// A locale that writes numbers the German way, to show the conversions ignore it.
struct CommaPoint : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // Groups of three digits: a stream using this locale would write 1234567 as 1.234.567.
    std::string do_grouping() const override { return "\3"; }
};

} // namespace

TEST(NumberText, ParseIntTakesOnlyAWholeNumberInRange)
{
    struct Case { const char* text; std::optional<int> value; };
    // Both ends of the range are accepted and the next number beyond each is refused. One sign and
    // leading zeros are allowed; blanks on either side are not.
    const Case cases[] = {
        {"0", 0}, {"42", 42}, {"-17", -17}, {"+5", 5}, {"007", 7},
        {"2147483647", 2147483647}, {"-2147483648", std::numeric_limits<int>::min()},
        {"2147483648", std::nullopt}, {"-2147483649", std::nullopt},
        {"", std::nullopt}, {"-", std::nullopt}, {"+", std::nullopt}, {"+-1", std::nullopt},
        {"--1", std::nullopt}, {" 1", std::nullopt}, {"1 ", std::nullopt}, {"1.0", std::nullopt},
        {"0x10", std::nullopt}, {"12a", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parsed<int>(parse_int, c.text), c.value) << '"' << c.text << '"';

    // A refused text leaves the output alone, so a preset value survives.
    int untouched = 99;
    EXPECT_FALSE(parse_int("x", untouched));
    EXPECT_EQ(untouched, 99);
}

TEST(NumberText, ParseUnsignedRefusesSigns)
{
    struct Case { const char* text; std::optional<unsigned> value; };
    // Only the minus sign is refused, even on zero; a plus sign passes.
    const Case cases[] = {
        {"4294967295", 4294967295u}, {"+3", 3u}, {"4294967296", std::nullopt},
        {"-1", std::nullopt}, {"-0", std::nullopt}, {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parsed<unsigned>(parse_unsigned, c.text), c.value) << '"' << c.text << '"';
}

TEST(NumberText, ParseDecimalsTakeOnlyAWholeNumber)
{
    struct Case { const char* text; std::optional<double> value; };
    // Too small and too large differ: 1e-400 is accepted as 0, while 1e400 is refused. The point
    // needs a digit on at least one side, so "5." and "+.5" pass and "." does not.
    const Case cases[] = {
        {"0", 0.0}, {"1.5", 1.5}, {"-2.25", -2.25}, {"+.5", 0.5}, {"5.", 5.0},
        {"1e3", 1000.0}, {"1E-2", 0.01}, {"-1.5e+2", -150.0}, {"1e-400", 0.0},
        {"", std::nullopt}, {".", std::nullopt}, {"-", std::nullopt}, {"e5", std::nullopt},
        {"1e", std::nullopt}, {"1e+", std::nullopt}, {"1,5", std::nullopt}, {" 1", std::nullopt},
        {"1 ", std::nullopt}, {"inf", std::nullopt}, {"nan", std::nullopt}, {"0x1p3", std::nullopt},
        {"1e400", std::nullopt}, {"-1e400", std::nullopt}, {"1.2.3", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parsed<double>(parse_double, c.text), c.value) << '"' << c.text << '"';

    // Floats are read directly, not through double, and have their own range.
    EXPECT_EQ(parsed<float>(parse_float, "0.1"), 0.1f);
    // 1e39 would fit a double but lies past the largest float, about 3.4e38. 1e-50 is below the
    // smallest and becomes 0.
    EXPECT_EQ(parsed<float>(parse_float, "1e39"), std::nullopt);
    EXPECT_EQ(parsed<float>(parse_float, "1e-50"), 0.0f);
    EXPECT_EQ(parsed<float>(parse_float, "3.40282347e38"), std::numeric_limits<float>::max());
}

TEST(NumberText, AtoiReadsTheLeadingNumber)
{
    struct Case { const char* text; int value; };
    // Out-of-range digits stop at the nearest limit, so 99999999999 gives 2147483647. A result of
    // 0 may mean either a zero or no number at all.
    const Case cases[] = {
        {"12;34", 12}, {"  \t-7x", -7}, {"+8", 8}, {"abc", 0}, {"", 0}, {"-", 0},
        {"3.9", 3}, {"99999999999", std::numeric_limits<int>::max()},
        {"-99999999999", std::numeric_limits<int>::min()}, {"-2147483648", std::numeric_limits<int>::min()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(atoi_classic(c.text), c.value) << '"' << c.text << '"';
    EXPECT_EQ(atoi_classic(L" 42px"), 42);
}

TEST(NumberText, AtofReadsTheLeadingNumber)
{
    struct Case { const char* text; double value; };
    // An exponent counts only when digits follow: "2.e1" is 20, but "1e" and "1e+" stop at 1. A
    // comma ends the number, so "1,5" is 1.
    const Case cases[] = {
        {"1.5;2", 1.5}, {" -0.25", -0.25}, {"+3", 3.0}, {".5x", 0.5}, {"2.e1", 20.0},
        {"1e", 1.0}, {"1e+", 1.0}, {"7E-1z", 0.7}, {"1,5", 1.0}, {"x", 0.0}, {".", 0.0},
        {"1e-400", 0.0}, {"inf", 0.0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(atof_classic(c.text), c.value) << '"' << c.text << '"';
    // Overflow gives infinity here, where parse_double refuses the same text.
    EXPECT_EQ(atof_classic("1e400"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(atof_classic("-1e400"), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(atof_classic(L"\t0.75;1"), 0.75);
}

TEST(NumberText, FormatsWithEnoughDigitsToReadBack)
{
    struct FloatCase { float value; const char* text; };
    // Nine significant digits tell any two floats apart; zeros at the end are dropped, so 10 stays
    // "10".
    const FloatCase floats[] = {
        {0.032f, "0.0320000015"}, {0.01f, "0.00999999978"}, {10.0f, "10"}, {0.5f, "0.5"},
        {-1.25f, "-1.25"}, {1e20f, "1.00000002e+20"}, {1e-5f, "9.99999975e-06"}, {0.0f, "0"},
    };
    for (const FloatCase& c : floats)
        EXPECT_EQ(format_float(c.value), c.text);

    // Doubles need seventeen digits, which is why the binary error of 0.1 shows in the last place.
    EXPECT_EQ(format_double(0.1), "0.10000000000000001");
    EXPECT_EQ(format_double(2.0), "2");
    EXPECT_EQ(format_double(-1e300), "-1.0000000000000001e+300");
    EXPECT_EQ(format_int(std::numeric_limits<int>::min()), "-2147483648");
    EXPECT_EQ(format_unsigned(4294967295u), "4294967295");

    // Exact equality is meant: the text must lead back to the same float. The smallest denormal
    // must also be read, not refused or turned into 0.
    for (float v : {0.1f, 1.0f / 3.0f, 123456.789f, std::numeric_limits<float>::denorm_min()}) {
        float back = 0;
        ASSERT_TRUE(parse_float(format_float(v), back));
        EXPECT_EQ(back, v);
    }
}

TEST(NumberText, IgnoresTheGlobalLocale)
{
    // The locale takes ownership of the facet. The setting holds for the whole process, so the old
    // locale is put back at the end; the checks in between are all EXPECTs, which do not return
    // early and skip that step.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaPoint));
    EXPECT_EQ(format_float(1234.5f), "1234.5");
    EXPECT_EQ(format_int(1234567), "1234567");
    double value = 0;
    EXPECT_TRUE(parse_double("1234.5", value));
    EXPECT_EQ(value, 1234.5);
    std::locale::global(previous);
}
