// The mini-game settings look-ups over a catalogue entry: absent keys read
// as 0 or empty, present ones convert or fail with the conversion's message.

#include "lumora/SettingValues.h"
#include "lumora/ValueParsers.h"
#include "lumora/XmlAttributesReader.h"

#include "framework/graphics/Color.h"
#include "support/ProcessLog.h"
#include "support/TempDir.h"
#include "lumora/CheckedValue.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

using namespace vantr::lumora;

namespace {

// Each test gets a fresh folder with a small catalogue loaded into map. Keys leave out the root
// element mini_games: pipe_1/@name is an attribute of a child of the root, and pipe_1/board/@pos
// lies one level deeper.
class SettingValues : public testing::Test
{
protected:
    void SetUp() override
    {
        testsupport::write_file(dir.file("mini_games.xml"),
                                "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n"
                                "<mini_games>\n"
                                "  <pipe_1 name=\"pipes\" empty=\"\" count=\"12\" speed=\"-2.5\" bad=\"fast\" negative=\"-3\">\n"
                                "    <board pos=\"10;20\" colour=\"255;128\" decimal=\"12.9;-3.7\" huge=\"1e30;-1e30\"\n"
                                "           words=\"nan;left\"/>\n"
                                "  </pipe_1>\n"
                                "</mini_games>\n");
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs on an empty
        // map.
        ASSERT_TRUE(map.load(dir.file("mini_games.xml")));
    }

    testsupport::TempDir dir;
    XmlAttributesReader map;
};

} // namespace

TEST_F(SettingValues, PresentKeysConvertAndAbsentOnesAreNeutral)
{
    EXPECT_EQ(setting_str(map, "pipe_1/@name"), "pipes");
    EXPECT_EQ(setting_str(map, "pipe_1/@none"), "");
    EXPECT_EQ(setting_uint(map, "pipe_1/@count"), 12u);
    EXPECT_EQ(setting_uint(map, "pipe_1/@none"), 0u);
    EXPECT_EQ(setting_int(map, "pipe_1/@negative"), -3);
    // Here the whole element is missing, not just the attribute, and the result is the same 0.
    EXPECT_EQ(setting_int(map, "pipe_2/@count"), 0);
    // -2.5 has an exact binary form, so plain equality is enough.
    EXPECT_EQ(setting_float(map, "pipe_1/@speed"), -2.5f);
    EXPECT_EQ(setting_float(map, "pipe_1/@none"), 0.0f);
    EXPECT_EQ(vantr::math::point2i_from_str(setting_str(map, "pipe_1/board/@pos")), (vantr::math::Point2<int>{10, 20}));
    const Vorn::Color colour = vantr::color_from_rgb(vantr::rgb_from_str(setting_str(map, "pipe_1/board/@colour")));
    EXPECT_EQ(colour, Vorn::Color(255, 128, 0, 255)) << "a missing number is 0, alpha always opaque";
    EXPECT_EQ(vantr::color_from_rgb(vantr::rgb_from_str(setting_str(map, "pipe_1/board/@none"))),
              Vorn::Color(0, 0, 0, 255));
}

TEST_F(SettingValues, TextsThatAreNotNumbersFailWithTheConversionsMessage)
{
    struct Case
    {
        // The look-up is wrapped in a function so that it runs inside the try block below and not
        // while the table is built.
        std::function<void()> read;
        const char* message;
    };
    const Case cases[] = {
        {[this] { setting_uint(map, "pipe_1/@bad"); }, "Cannot convert value to UInt"},
        {[this] { setting_int(map, "pipe_1/@bad"); }, "Cannot convert value to Int"},
        {[this] { setting_float(map, "pipe_1/@bad"); }, "Cannot convert value to float"},
    };
    for (const Case& c : cases) {
        try {
            c.read();
            // Reached only if the look-up did not throw. The failure is recorded and the loop goes
            // on to the remaining cases.
            ADD_FAILURE() << c.message << " expected";
        } catch (const std::exception& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr(c.message));
        }
    }
}

TEST_F(SettingValues, DecimalPointsAreTruncatedTowardsZeroWithinTheIntRange)
{
    using vantr::math::Point2;
    // 12.9 becomes 12 and -3.7 becomes -3, where rounding down would give -4. Values of 1e30 and
    // -1e30 stop at the ends of the int range, and "nan" and "left" both give 0. C++ leaves a
    // direct cast of NaN or of an out-of-range number to int undefined, so these results must be
    // settled before the cast. The lowest int is written as -2147483647 - 1 because 2147483648
    // does not fit in an int.
    const std::pair<const char*, Point2<int>> cases[] = {
        {"pipe_1/board/@decimal", {12, -3}},
        {"pipe_1/board/@pos", {10, 20}},
        {"pipe_1/board/@none", {0, 0}},
        {"pipe_1/board/@huge", {2147483647, -2147483647 - 1}},
        {"pipe_1/board/@words", {0, 0}},
    };
    for (const auto& [key, point] : cases)
        EXPECT_EQ(setting_point_truncated(map, key), point) << key;
}

TEST_F(SettingValues, CheckedValueLogsOnlyAMissingKey)
{
    const testsupport::ProcessLog log;
    EXPECT_EQ(vantr::checked_value(map, "pipe_1/@name"), "pipes");
    EXPECT_EQ(vantr::checked_value(map, "pipe_1/@empty"), "");
    EXPECT_EQ(log.count("EXPECT: "), 0u) << "an empty text is present";
    EXPECT_EQ(vantr::checked_value(map, "pipe_1/@none"), "");
    EXPECT_EQ(log.count("EXPECT: Not exists value for: pipe_1/@none\n"), 1u);
    // The total is still one, so the missing key was reported once and nothing else was.
    EXPECT_EQ(log.count("EXPECT: "), 1u);
}

TEST(IntToStr, NumbersKeysAreMadeOf)
{
    // The three pairs must deduce to one type, std::pair<int, const char*>, or the braced list
    // cannot be looped over.
    for (const auto& [value, text] : {std::pair{0, "0"}, std::pair{12, "12"}, std::pair{-3, "-3"}})
        EXPECT_EQ(vantr::int_to_str(value), text);
}
