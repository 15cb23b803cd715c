/*
 * Checks the conversions between the single-byte code page, wide strings, UTF-8 and UTF-16, in
 * both directions. Valid text has to survive a round trip unchanged, and text that a form cannot
 * hold becomes a question mark in the code page or U+FFFD in Unicode. The lossy flag reports the
 * first kind of loss. The tests put code points above 0xFFFF in one wchar_t, so they need it to be
 * 32 bits wide.
 */
#include "platform/system/CodePage.h"

#include <gtest/gtest.h>

#include <string>

using namespace platform;

namespace {

// The zero byte comes first, so the string is usable only by its length, not as a terminated C
// string.
std::string all_bytes()
{
    std::string bytes;
    for (int b = 0; b < 256; ++b)
        bytes += static_cast<char>(b);
    return bytes;
}

} // namespace

TEST(CodePage, EveryByteRoundTripsThroughWideAndUtf8)
{
    const std::string bytes = all_bytes();
    const std::wstring wide = ansi_to_wide(bytes);
    ASSERT_EQ(wide.size(), 256u);

    // Starts at the opposite of the expected answer, so a call that leaves the flag alone fails
    // the check.
    bool lossy = true;
    EXPECT_EQ(wide_to_ansi(wide, &lossy), bytes);
    EXPECT_FALSE(lossy);

    const std::string utf8 = ansi_to_utf8(bytes);
    EXPECT_EQ(utf8, wide_to_utf8(wide));
    lossy = true;
    EXPECT_EQ(utf8_to_ansi(utf8, &lossy), bytes);
    EXPECT_FALSE(lossy);
    EXPECT_EQ(utf8_to_wide(utf8), wide);
}

TEST(CodePage, MapsTheCodePageCharacters)
{
    struct Case { unsigned char byte; wchar_t wide; };
    // The listed letters from 0xC0 up lie 0x350 above their byte, as in 0xC0 to 0x0410; those
    // below it follow no such offset. 0x98 maps to the code point of the same number, so it too
    // can be turned back.
    const Case cases[] = {
        {0x41, L'A'},     {0x7F, 0x7F},     {0x80, 0x0402}, {0x88, 0x20AC}, {0x98, 0x0098},
        {0x99, 0x2122},   {0xA0, 0x00A0},   {0xA8, 0x0401}, {0xAA, 0x0404}, {0xB2, 0x0406},
        {0xB8, 0x0451},   {0xB9, 0x2116},   {0xBF, 0x0457}, {0xC0, 0x0410}, {0xDF, 0x042F},
        {0xE0, 0x0430},   {0xFF, 0x044F},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ansi_char_to_wide(static_cast<char>(c.byte)), c.wide) << std::hex << int(c.byte);
        EXPECT_EQ(wide_char_to_ansi(c.wide), static_cast<char>(c.byte)) << std::hex << int(c.byte);
    }
}

TEST(CodePage, CyrillicTextCrossesBetweenForms)
{
    const std::string ansi = "\xCF\xF0\xE8\xE2\xE5\xF2, \xB8\xEB\xEA\xE0!"; // "Привет, ёлка!"
    const std::string utf8 = "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82, "
                             "\xD1\x91\xD0\xBB\xD0\xBA\xD0\xB0!";
    EXPECT_EQ(ansi_to_utf8(ansi), utf8);
    EXPECT_EQ(utf8_to_ansi(utf8), ansi);
    EXPECT_EQ(ansi_to_wide(ansi), L"\u041F\u0440\u0438\u0432\u0435\u0442, \u0451\u043B\u043A\u0430!");
}

TEST(CodePage, UnmappableCharactersBecomeQuestionMarks)
{
    struct Case { std::wstring wide; std::string ansi; bool lossy; };
    // A question mark already in the text is no loss. Only the flag tells the two "a?b" results
    // apart.
    const Case cases[] = {
        {L"a?b", "a?b", false},
        {L"a\u65E5b", "a?b", true},                 // CJK
        {std::wstring(1, wchar_t(0x1F600)), "?", true}, // beyond 16 bits
        {std::wstring(1, wchar_t(-1)), "?", true},      // not a character at all
        {std::wstring(1, wchar_t(0x110000)), "?", true},
        {L"", "", false},
    };
    for (const Case& c : cases) {
        bool lossy = !c.lossy;
        EXPECT_EQ(wide_to_ansi(c.wide, &lossy), c.ansi);
        EXPECT_EQ(lossy, c.lossy) << c.ansi;
    }
    bool lossy = false;
    EXPECT_EQ(utf8_to_ansi("x\xE6\x97\xA5", &lossy), "x?");
    EXPECT_TRUE(lossy);
    EXPECT_EQ(wide_char_to_ansi(L'\u65E5', &lossy), '?');
    EXPECT_TRUE(lossy);
    EXPECT_EQ(wide_char_to_ansi(L'z', &lossy), 'z');
    EXPECT_FALSE(lossy);
}

TEST(CodePage, MalformedUtf8GivesOneReplacementPerBadSequence)
{
    const wchar_t R = 0xFFFD;
    struct Case { const char* name; std::string utf8; std::wstring wide; };
    // A sequence that was valid until it broke off costs one replacement: E2 82 before 'a' gives
    // one. A byte that may not follow its lead ends the sequence at once, so in E0 80 AF each of
    // the three bytes counts as bad by itself.
    const Case cases[] = {
        {"stray continuation", "a\x80z", {L'a', R, L'z'}},
        {"overlong two-byte", "\xC0\xAF", {R, R}},
        {"overlong three-byte", "\xE0\x80\xAF", {R, R, R}},
        {"surrogate", "\xED\xA0\x80", {R, R, R}},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
        {"invalid lead", "\xFF" "a", {R, L'a'}},
        {"truncated then ASCII", "\xE2\x82" "a", {R, L'a'}},
        {"truncated at end", "a\xF0\x9F\x98", {L'a', R}},
        {"four-byte", "\xF0\x9F\x98\x80", {wchar_t(0x1F600)}},
        {"largest", "\xF4\x8F\xBF\xBF", {wchar_t(0x10FFFF)}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(utf8_to_wide(c.utf8), c.wide) << c.name;
}

TEST(CodePage, WideToUtf8EncodesEveryLength)
{
    // These take one, two, three and four bytes in turn, ten in all.
    const std::wstring wide = {L'A', 0x00E9, 0x20AC, wchar_t(0x1F600)};
    EXPECT_EQ(wide_to_utf8(wide), "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
    EXPECT_EQ(utf8_to_wide(wide_to_utf8(wide)), wide);
    // What UTF-8 cannot carry becomes U+FFFD.
    const std::wstring bad = {wchar_t(0xD800), wchar_t(-5), wchar_t(0x110000)};
    // A lone surrogate, a negative value and a value past U+10FFFF each give one EF BF BD.
    EXPECT_EQ(wide_to_utf8(bad), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(CodePage, Utf16UsesSurrogatePairsAndKeepsLoneSurrogates)
{
    const std::wstring wide = {L'a', 0x0416, wchar_t(0x1F600), wchar_t(0x10FFFF)};
    // For U+1F600, taking off 0x10000 leaves 0xF600. Its upper ten bits, 0x3D, give D83D and its
    // lower ten, 0x200, give DE00.
    const std::u16string units = {u'a', 0x0416, 0xD83D, 0xDE00, 0xDBFF, 0xDFFF};
    EXPECT_EQ(wide_to_utf16(wide), units);
    EXPECT_EQ(utf16_to_wide(units), wide);

    // Damaged pairs are stored back exactly as they were read.
    const std::u16string lone = {0xDC00, u'x', 0xD800, 0xD800, 0xDC01, 0xD801};
    // Only D800 DC01 makes a pair and is read as U+10001. The D800 before it and the other two
    // surrogates stay single, each with its own value.
    const std::wstring read = utf16_to_wide(lone);
    EXPECT_EQ(read, (std::wstring{wchar_t(0xDC00), L'x', wchar_t(0xD800), wchar_t(0x10001), wchar_t(0xD801)}));
    EXPECT_EQ(wide_to_utf16(read), lone);

    // A value past U+10FFFF fits no pair and is replaced, unlike a lone surrogate, which is kept.
    EXPECT_EQ(wide_to_utf16(std::wstring(1, wchar_t(0x110000))), std::u16string(1, 0xFFFD));
}
