/*
 * Pins down the string helpers with literal inputs and results: ASCII case mapping, conversion
 * between wide text and Windows-1251 bytes, trimming, number parsing, digit grouping and
 * formatting. The parser tests run from tables, and the integer table goes through both the narrow
 * and the wide parser, which must agree.
 */
#include "framework/app/util/StringUtils.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace Vorn;

TEST(StringUtilsTest, CaseMappingTouchesOnlyAsciiLetters)
{
    // Bytes above 0x7F and non-ASCII letters pass through unchanged, so the result must not depend
    // on a locale.
    EXPECT_EQ(ToUpperW(L"abc-XYZ é я"), L"ABC-XYZ é я");
    EXPECT_EQ(ToLowerA("ABC-xyz \xC0\xDF"), "abc-xyz \xC0\xDF");
}

TEST(StringUtilsTest, ConversionUsesWindows1251)
{
    EXPECT_EQ(WidenString("a\xCF\xF0\xE8"), L"aПри");
    EXPECT_EQ(NarrowString(L"aПри"), "a\xCF\xF0\xE8");
    // A character without a 1251 form costs only itself.
    EXPECT_EQ(NarrowString(L"a\u4E2Db"), "a?b");
    // Text that is already wide is not converted, so even a character without a 1251 form
    // survives.
    EXPECT_EQ(WidenString(std::wstring(L"\u4E2D")), L"\u4E2D");
}

TEST(StringUtilsTest, TrimWhitespace)
{
    EXPECT_EQ(TrimWhitespace(" \t\r\n a b \v\f"), "a b");
    EXPECT_EQ(TrimWhitespace(" \t "), "");
    EXPECT_EQ(TrimWhitespace(""), "");
}

TEST(StringUtilsTest, ParseInt)
{
    // 'x' counts only as the second character, after '0' or '-': "-x5" is -5, while "-0x5" is
    // refused. A bare "-" or "0x" parses as 0, and large values wrap: 4294967297 is 2^32 + 1 and
    // gives 1.
    const struct
    {
        const char* text;
        bool ok;
        int value;
    } cases[] = {
        {"12", true, 12}, {"-12", true, -12}, {"0x1F", true, 31}, {"0X10", true, 16}, {"0xff", true, 255},
        {"-x5", true, -5}, {"-", true, 0}, {"0x", true, 0}, {"4294967297", true, 1},
        {"", false, 0}, {"1x0", false, 0}, {"-0x5", false, 0}, {" 1", false, 0}, {"1 ", false, 0},
        {"+1", false, 0}, {"1F", false, 0}, {"0x1G", false, 0},
    };
    for (const auto& c : cases) {
        // No row expects 77, so a refused text must really write 0 and not leave the variable
        // alone.
        int value = 77;
        EXPECT_EQ(ParseInt(c.text, value), c.ok) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
        // Widening one char at a time is enough because the table holds ASCII only.
        std::wstring wide(c.text, c.text + std::char_traits<char>::length(c.text));
        value = 77;
        EXPECT_EQ(ParseIntW(wide, value), c.ok) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

TEST(StringUtilsTest, ParseDoubleW)
{
    const struct
    {
        const wchar_t* text;
        bool ok;
        double value;
    } cases[] = {
        {L"-2.50", true, -2.5}, {L"3", true, 3}, {L".25", true, 0.25}, {L"7.", true, 7}, {L".", true, 0},
        {L"-", true, 0}, {L"", false, 0}, {L"1e3", false, 0}, {L"1.2.3", false, 0}, {L"+1", false, 0},
        {L"1 ", false, 0}, {L"4.5x", false, 0},
    };
    for (const auto& c : cases) {
        double value = 77;
        // A wide string cannot be streamed into the failure message as text, so it is printed
        // through PrintToString.
        EXPECT_EQ(ParseDoubleW(c.text, value), c.ok) << testing::PrintToString(std::wstring(c.text));
        EXPECT_DOUBLE_EQ(value, c.value) << testing::PrintToString(std::wstring(c.text));
    }
}

TEST(StringUtilsTest, GroupThousandsW)
{
    EXPECT_EQ(GroupThousandsW(0), L"0");
    EXPECT_EQ(GroupThousandsW(999), L"999");
    EXPECT_EQ(GroupThousandsW(1000), L"1,000");
    EXPECT_EQ(GroupThousandsW(1234567), L"1,234,567");
    EXPECT_EQ(GroupThousandsW(2147483647), L"2,147,483,647");
    EXPECT_EQ(GroupThousandsW(-5), L"");
}

TEST(StringUtilsTest, FormatStringKeepsLongTextsUpToTheLimit)
{
    EXPECT_EQ(FormatString("%s=%d", "x", 5), "x=5");
    for (size_t length : {size_t{0}, size_t{160}, size_t{161}, size_t{1000}, kMaxFormattedLength}) {
        const std::string text(length, 'q');
        EXPECT_EQ(FormatString("%s", text.c_str()), text) << length;
    }
    // Text of exactly the limit comes back whole in the loop above; ten characters more are cut
    // off without an error.
    const std::string tooLong(kMaxFormattedLength + 10, 'q');
    EXPECT_EQ(FormatString("%s", tooLong.c_str()), tooLong.substr(0, kMaxFormattedLength));
}

} // namespace
