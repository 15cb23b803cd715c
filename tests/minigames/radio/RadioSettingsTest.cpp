// The radio's settings: the alphabet text's parse, the reader's keys and
// failures, the match tolerance and the bounds of the wave buttons.

#include "minigames/radio/LetterCode.h"
#include "minigames/radio/Radio.h"
#include "minigames/radio/RadioSettings.h"

#include "support/ProcessLog.h"
#include "support/TempDir.h"
#include "lumora/XmlAttributesReader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using testing::HasSubstr;
using vantr::math::Box2;
using vantr::math::Point2;
using namespace vantr::radio;

namespace {

// One alphabet entry flattened together with its key, so that whole alphabets can be compared and
// printed as plain lists.
struct Entry
{
    wchar_t key;
    wchar_t letter;
    std::string codes;
    // False for a second form that shares the code of the letter written just before it.
    bool shown;
};

// The alphabet's own iteration order is kept, so the expected lists are written in key order: in
// the case with a blank, the blank comes before a.
std::vector<Entry> entries(const Alphabet& alphabet)
{
    std::vector<Entry> result;
    for (const auto& [key, code] : alphabet)
        result.push_back({key, code.letter, code.codes, code.shown});
    return result;
}

// Comparing vectors of entries needs this operator. It sits in the same namespace as Entry so that
// lookup from inside the standard library finds it.
bool operator==(const Entry& a, const Entry& b)
{
    return a.key == b.key && a.letter == b.letter && a.codes == b.codes && a.shown == b.shown;
}

// GoogleTest picks this function up by its name and argument when a comparison fails. Letters are
// printed as numbers, a as 97, so that a blank or a Cyrillic letter can be told apart on any
// console.
void PrintTo(const Entry& e, std::ostream* os)
{
    *os << "{" << int(e.key) << ", " << int(e.letter) << ", \"" << e.codes << "\", " << e.shown << "}";
}

// Builds settings from one XML entry, whose element has to be named r to be found. The folder is
// gone when this returns, so what a test checks was read during construction.
std::shared_ptr<RadioSettings> settings_of(const std::string& entry)
{
    testsupport::TempDir dir;
    testsupport::write_file(dir.file("mini_games.xml"), "<mini_games>" + entry + "</mini_games>");
    vantr::lumora::XmlAttributesReader map;
    // A fatal GoogleTest assertion needs a function returning void, so a broken fixture is
    // reported by throwing. Its text matches none of the messages the failure test looks for.
    if (!map.load(dir.file("mini_games.xml")))
        throw std::runtime_error("fixture did not load");
    // A value that does not convert throws out of this construction and through to the caller.
    return std::make_shared<RadioSettings>(map, "r", [] { return Point2<int>{}; });
}

} // namespace

TEST(RadioAlphabet, EntriesFollowEachOtherWithoutSeparators)
{
    struct Case
    {
        const wchar_t* text;
        std::vector<Entry> expected;
    };
    // A character other than a dot or dash starts a letter, and the dots and dashes after it are
    // its code. In the first case the b ends the code of a and starts its own. Two letters in a
    // row share the code that follows, and the second of them is not shown.
    const Case cases[] = {
        {L"a.-b-...c-.-.", {{L'a', L'a', ".-", true}, {L'b', L'b', "-...", true}, {L'c', L'c', "-.-.", true}}},
        // The capital is shown; its key is the lowered letter.
        {L"A.-", {{L'a', L'A', ".-", true}}},
        // Lowering leaves other scripts alone: both forms are written out.
        {L"\u0416\u0436.-", {{L'\u0416', L'\u0416', ".-", true}, {L'\u0436', L'\u0436', ".-", false}}},
        // A blank is a letter too, and the next letter becomes its second form.
        {L"a.- b-...", {{L' ', L' ', "-...", true}, {L'a', L'a', ".-", true}, {L'b', L'b', "-...", false}}},
        // A letter ending the text has no code.
        {L"a.-z", {{L'a', L'a', ".-", true}, {L'z', L'z', "", true}}},
        // The later entry for a letter wins.
        {L"a.-A-", {{L'a', L'A', "-", true}}},
        {L"", {}},
    };
    // The text goes through PrintToString because a narrow stream does not print wide characters
    // as text.
    for (const Case& c : cases)
        EXPECT_EQ(entries(parse_alphabet(c.text)), c.expected) << testing::PrintToString(std::wstring(c.text));
}

TEST(RadioTuning, APlayerValueMatchesWithinJustOverHalfAStep)
{
    struct Case
    {
        float target, value, step;
        bool matches;
    };
    // With a step of 1 a gap of 0.5 matches in both directions and 0.6 does not. With a step of 20
    // a gap of 10 matches and a full step does not. A step of 0 matches nothing, not even an equal
    // value.
    const Case cases[] = {
        {5.5f, 5, 1, true}, {5.6f, 5, 1, false}, {4.5f, 5, 1, true}, {4.4f, 5, 1, false},
        {210, 200, 20, true}, {220, 200, 20, false}, {5, 5, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(matches_target(c.target, c.value, c.step), c.matches) << c.target << " " << c.value << " " << c.step;
}

TEST(RadioTuning, AButtonPressThatWouldPassABoundChangesNothing)
{
    // The bounds are 60 and 300. The step passed to the function carries the direction in its
    // sign.
    const ChangingParams range{60, 300, 20, 40};
    struct Case
    {
        float value, step, expected;
    };
    // From 280 a step of 20 lands on 300 exactly and is taken. From 290 it would reach 310, so the
    // value stays at 290 and is not pulled to the bound. The lower end mirrors this: 80 goes to
    // 60, while 70 stays.
    const Case cases[] = {
        {280, 20, 300}, {300, 20, 300}, {290, 20, 290}, {80, -20, 60}, {60, -20, 60}, {70, -20, 70}, {200, -20, 180},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(stepped_within(c.value, c.step, range), c.expected) << c.value << " " << c.step;
}

TEST(RadioSettings, ReadsWavesRangesAndLayoutUnderTheId)
{
    const testsupport::ProcessLog log;
    // The entry leaves out some attributes and whole elements on purpose, so that the values read
    // for absent ones are checked beside those given. Its language path has no texts in the skin.
    const auto s = settings_of(R"(<r graphics_dir="g" lang_xml_path="menu/no_radio" wave_dst_change_time_interval="6;10.5"
        wave_matched_effect_time="1.5" wave_matched_color="1;2;3" click_short_time="0.25" background_1_pos="4;5">
          <wave_dst_params length="120" amplitude="80" color="255;200" speed="60">
            <out_box position="262;120" dimensions="500;240"/></wave_dst_params>
          <wave_user_params length="200.5" amplitude="160"/>
          <changing_length value_min="60" value_max="300" step_abs="20" wave_dst_changing_speed="40"/>
          <alphabet elements_num_in_col="9" elements_interval="120;26"/>
          <message font_id="f" position="10;20" dimensions="30;40"/>
          <transmitting_indicator font_id="i" position="7;8" color="9;9;9"/></r>)");
    // The picture paths are fixed names joined to the graphics folder.
    EXPECT_EQ(s->background_path(), "g/background");
    EXPECT_EQ(s->background_1_path(), "g/background_1");
    EXPECT_EQ(s->display_path(), "g/display");
    EXPECT_EQ(s->wave_dst_change_time_interval, (Point2<float>{6, 10.5f}));
    EXPECT_EQ(s->wave_matched_color, Vorn::Color(1, 2, 3, 255));
    EXPECT_EQ(s->background_1_pos, (Point2<int>{4, 5}));
    EXPECT_FLOAT_EQ(s->wave_dst_params.speed, 60);
    // Position and dimensions become left, top, right and bottom: 262 + 500 = 762 and 120 + 240 =
    // 360.
    EXPECT_EQ(s->wave_dst_params.out_box, (Box2<int>{262, 120, 762, 360}));
    // The color names two parts of three: the missing blue reads as 0, and alpha is 255 when it is
    // not given.
    EXPECT_EQ(s->wave_dst_params.color, Vorn::Color(255, 200, 0, 255));
    EXPECT_FLOAT_EQ(s->wave_user_params.length, 200.5f);
    EXPECT_FLOAT_EQ(s->wave_user_params.speed, 0) << "absent";
    EXPECT_FLOAT_EQ(s->changing_length.wave_dst_changing_speed, 40);
    EXPECT_FLOAT_EQ(s->changing_amplitude.step_abs, 0) << "absent";
    EXPECT_EQ(s->alphabet_elements_num_in_col, 9u);
    // The message box is worked out the same way, 10 + 30 = 40 and 20 + 40 = 60.
    EXPECT_EQ(s->message_box, (Box2<int>{10, 20, 40, 60}));
    EXPECT_EQ(s->transmitting_indicator.position, (Point2<int>{7, 8}));
    EXPECT_EQ(s->transmitting_indicator.font_id, "i");
    // Texts the skin does not have are reported and read as their keys.
    EXPECT_EQ(log.count("EXPECT: skin().text_exist(lang_xml_path + \"/alphabet\")"), 1u);
    EXPECT_EQ(log.count("EXPECT: skin().text_exist(lang_xml_path + \"/message\")"), 1u);
    // The fallback text is the language path followed by the name of the element.
    EXPECT_EQ(s->message, L"menu/no_radio/message");
    EXPECT_EQ(s->transmitting_indicator.text, L"menu/no_radio/transmitting_indicator");
}

TEST(RadioSettings, NumbersThatDoNotConvertFailTheReading)
{
    struct Case
    {
        const char* entry;
        const char* message;
    };
    // An absent number reads as 0, but one that is present and malformed stops the reading. In 1,5
    // the leading 1 would convert, yet the whole value is refused because of the rest. The cases
    // cover the entry itself and elements inside it.
    const Case cases[] = {
        {R"(<r click_short_time="soon"/>)", "Cannot convert value to float"},
        {R"(<r><changing_amplitude step_abs="1,5"/></r>)", "Cannot convert value to float"},
        {R"(<r><alphabet elements_num_in_col="many"/></r>)", "Cannot convert value to UInt"},
    };
    for (const Case& c : cases) {
        try {
            settings_of(c.entry);
            // Reached when nothing was thrown, which would otherwise let the case pass silently.
            ADD_FAILURE() << c.entry;
        } catch (const std::exception& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.message)) << c.entry;
        }
    }
}
