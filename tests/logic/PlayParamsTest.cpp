/*
 * Checks the play parameters of a level as they come from a binary stream, from the level's XML,
 * and by choice among several sets. filled_params builds a set with the compared members filled
 * in, and expect_same compares two sets by value, so the stream tests can write, read back and
 * compare. The XML tests write a small level file into a temporary directory and read it through
 * XmlAttributesReader. The choice test uses the application's configuration and the seeded
 * platform::rand sequence, so there the order of setting, loading, seeding and drawing matters.
 */
#include "LogicStreamKit.h"

#include "logic/LevelMarking.h"
#include "logic/ObjsDataManager.h"
#include "logic/PlayParams.h"
#include "platform/system/CodePage.h"
#include "platform/system/Rand.h"
#include "support/ProcessLog.h"
#include "lumora/ConfigDocument.h"
#include "support/TempDir.h"
#include "vantr/Factory.h"
#include "lumora/XmlAttributesReader.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace vantr::game::logic;
using logic_test::fixture;
using logic_test::read_all;
using logic_test::written;

namespace logic_test {

// A generator with only the shared part, so that the play parameters'
// handle can be written and read.
class FixedGenerator : public NecessaryObjects
{
public:
    // The overrides accept any input and hand the result back unchanged: the tests look at m_num
    // and m_output_group, not at generated objects.
    bool check_marking(const ObjsDataManager&, const std::vector<Place>&) const override { return true; }
    GeneratedObjs& generate_objs(GeneratedObjs& result, const ObjsDataManager&, std::vector<Place>, float,
                                 float) const override
    {
        return result;
    }
    bool check_objs(const ObjsDataManager&) const override { return true; }
};

// Ties the class to its text name at static initialisation, before the tests run. Reading a stream
// has to produce a FixedGenerator again from stored data, which expect_same checks with a
// dynamic_cast.
const vantr::Factory<FixedGenerator> g_fixed_generator_factory("logic_test::FixedGenerator");

} // namespace logic_test

namespace {

// Gives values that differ from those of a fresh set, such as 50 against the default 100 for the
// not everpresent percentage, so that a member skipped in writing or reading shows up as a
// difference. The bonus records are filled through their handles, because a new PlayParams already
// has one of each.
PlayParams filled_params()
{
    PlayParams params;
    params.play_mode = by_image;
    params.random_filling_percentage = 10.0f;
    params.not_everpresent_objects_percentage = 50.0f;
    auto generator = std::make_shared<logic_test::FixedGenerator>();
    generator->m_num = 5;
    generator->m_output_group = 2;
    params.necessary_objects = generator;
    params.necessary_action = {"open", "d1"};
    params.set_tasks_list_title_key("menu/t");
    *params.bonus_group_params = {true, 3, 2, 100};
    params.bonus_good_clicks_params->enabled = true;
    params.bonus_good_clicks_params->prizes = {{5, 200}, {2, 500}};
    *params.bonus_without_tips_params = {true, 300};
    return params;
}

// Compares what the handles point at, since a set read from a stream has records of its own and
// the handles themselves would differ.
void expect_same(const PlayParams& a, const PlayParams& b)
{
    EXPECT_EQ(a.play_mode, b.play_mode);
    EXPECT_EQ(a.random_filling_percentage, b.random_filling_percentage);
    EXPECT_EQ(a.not_everpresent_objects_percentage, b.not_everpresent_objects_percentage);
    EXPECT_EQ(a.necessary_action, b.necessary_action);
    EXPECT_EQ(a.tasks_list_title_key(), b.tasks_list_title_key());
    EXPECT_EQ(*a.bonus_group_params, *b.bonus_group_params);
    EXPECT_EQ(*a.bonus_good_clicks_params, *b.bonus_good_clicks_params);
    EXPECT_EQ(*a.bonus_without_tips_params, *b.bonus_without_tips_params);
    // Both generators must be present or both absent. The ASSERT leaves this helper on a mismatch,
    // before b's null generator could be dereferenced below; the calling test goes on.
    ASSERT_EQ(a.necessary_objects == nullptr, b.necessary_objects == nullptr);
    if (a.necessary_objects) {
        // The base members could match in another generator class too, so the concrete type is
        // checked separately.
        EXPECT_NE(dynamic_cast<logic_test::FixedGenerator*>(b.necessary_objects.get()), nullptr);
        EXPECT_EQ(a.necessary_objects->m_num, b.necessary_objects->m_num);
        EXPECT_EQ(a.necessary_objects->m_output_group, b.necessary_objects->m_output_group);
    }
}

} // namespace

TEST(PlayParamsStream, EveryMemberIsWrittenAndReadBackWithOrWithoutAGenerator)
{
    // The two fixtures cover both states of the generator handle: set in the filled set, null in
    // the default one.
    for (const auto& [name, params] : {std::pair{"play_params.hex", filled_params()},
                                       std::pair{"play_params_default.hex", PlayParams{}}}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(written(params), fixture(name));
        // The target starts filled, not fresh. With the default fixture the reader then has to
        // overwrite the old values and drop the generator; a member it left alone would still
        // hold, for example, 50 instead of 100.
        PlayParams back = filled_params();
        ASSERT_TRUE(read_all(fixture(name), back));
        expect_same(back, params);
    }
}

TEST(PlayParamsStream, TruncatedAndHugeCountCopiesFail)
{
    // One byte less cuts into the last value of the stream, so a reader that did not check the end
    // would accept a half-read number.
    std::string cut = fixture("play_params.hex");
    cut.pop_back();
    PlayParams params;
    EXPECT_FALSE(read_all(cut, params));

    // The prize count (before two prizes and the last bonus) beyond what the stream holds.
    std::string huge = fixture("play_params.hex");
    // The count starts 26 bytes from the end, so 22 bytes follow it. The new bytes, read low byte
    // first, make 1073741823 prizes, far more than those 22 bytes can hold. The total length stays
    // the same, so the failure comes from the count and not from a cut.
    huge.replace(huge.size() - 26, 4, logic_test::hex_bytes_of("ff ff ff 3f"));
    EXPECT_FALSE(read_all(huge, params));
}

// Here the handles are compared, not the records. A change made through a copy's bonus record is
// therefore seen by the original as well, while plain members such as play_mode belong to each
// copy.
TEST(PlayParams, CopiesShareTheGeneratorAndTheBonusRecords)
{
    const PlayParams params = filled_params();
    const PlayParams copy = params;
    EXPECT_EQ(copy.necessary_objects, params.necessary_objects);
    EXPECT_EQ(copy.bonus_group_params, params.bonus_group_params);
    EXPECT_EQ(copy.bonus_good_clicks_params, params.bonus_good_clicks_params);
    EXPECT_EQ(copy.bonus_without_tips_params, params.bonus_without_tips_params);
    // A fresh set keeps all not everpresent objects (100 per cent) and has its bonus records ready
    // but switched off, so they can be dereferenced without a null check.
    const PlayParams fresh;
    EXPECT_EQ(fresh.not_everpresent_objects_percentage, 100.0f);
    EXPECT_FALSE(fresh.bonus_group_params->enabled);
    EXPECT_TRUE(fresh.bonus_good_clicks_params->prizes.empty());
}

TEST(PlayMode, TextsConvertExactlyAndOthersFailNamingTheText)
{
    EXPECT_EQ(play_mode_from_str("by_title"), by_title);
    EXPECT_EQ(play_mode_from_str("search_pairs"), search_pairs);
    EXPECT_EQ(play_mode_from_str("search_differences"), search_differences);
    EXPECT_EQ(play_mode_from_str("by_image"), by_image);
    EXPECT_EQ(play_mode_from_str("by_keys"), by_keys);
    // These two converters give plain numbers, and the task mode 1 for "num" is the value that the
    // pairs list takes in its constructor.
    EXPECT_EQ(image_type_from_str("part"), 2);
    EXPECT_EQ(search_pairs_task_mode_from_str("num"), 1);

    // Turns a failed conversion into its message. If nothing is thrown the text "no failure" comes
    // back, which matches none of the expected messages; an exception of another type would escape
    // and fail the test.
    const auto message = [](auto convert, const char* text) {
        try {
            convert(text);
        } catch (const std::runtime_error& error) {
            return std::string(error.what());
        }
        return std::string("no failure");
    };
    // Case counts: the capital letters alone make these texts unknown, and the message repeats the
    // text as it was given.
    EXPECT_EQ(message(play_mode_from_str, "By_Title"), "Wrong play_mode: By_Title");
    EXPECT_EQ(message(image_type_from_str, ""), "Wrong image_type: ");
    EXPECT_EQ(message(search_pairs_task_mode_from_str, "Num"), "Wrong task_mode: Num");
}

TEST(PlayParamsXml, ActionAndBonusesReadTheirElements)
{
    const testsupport::TempDir dir;
    const std::string file = dir.file("level.xml");
    testsupport::write_file(file, R"(<root><level>
  <play_params play_mode="by_title">
    <necessary_action title_key="menu/open" />
    <BonusGroupParams group_size="3" groups_num="2" />
    <BonusGoodClicksParams>
      <prize0 bad_clicks_max="5" score_prize="200" />
      <prize2 bad_clicks_max="2" score_prize="500" />
    </BonusGoodClicksParams>
    <BonusWithoutTipsParams score_prize="-7" />
  </play_params>
  <play_params1>
    <BonusGroupParams group_size="3" groups_num="2" score_prize="100" />
    <BonusGoodClicksParams>
      <prize0 bad_clicks_max="5" score_prize="200" />
      <prize1 bad_clicks_max="5" score_prize="300" />
      <prize2 bad_clicks_max="1" />
    </BonusGoodClicksParams>
  </play_params1>
</level></root>)");
    vantr::lumora::XmlAttributesReader xml;
    ASSERT_TRUE(xml.load(file));

    // Starting from stale values shows that reading replaces both members, also the one whose
    // attribute the element does not have.
    NecessaryAction action{"stale", "stale"};
    action.read_xml(xml, "level/play_params/necessary_action");
    EXPECT_EQ(action, (NecessaryAction{"menu/open", ""}));
    action.clear();
    EXPECT_EQ(action, NecessaryAction{});

    // Without "@score_prize" the group bonus is off and keeps its old sizes.
    BonusGroupParams group{true, 1, 1, 1};
    group.read_xml(xml, "level/play_params/BonusGroupParams");
    EXPECT_EQ(group, (BonusGroupParams{false, 1, 1, 1}));
    // The same record is read again, now from an element with a prize, so the sizes 3 and 2 are
    // taken over and the bonus is switched on.
    group.read_xml(xml, "level/play_params1/BonusGroupParams");
    EXPECT_EQ(group, (BonusGroupParams{true, 3, 2, 100}));

    // prize1 is missing: prize2 is never read.
    BonusGoodClicksParams clicks;
    // Each prize element gives one map entry, from the allowed number of bad clicks to the score.
    // The numbering must run without a gap from prize0, because the reading stops at the first
    // number not found.
    clicks.read_xml(xml, "level/play_params/BonusGoodClicksParams");
    EXPECT_EQ(clicks.prizes, (std::map<unsigned int, int>{{5, 200}}));
    EXPECT_TRUE(clicks.enabled);
    // A repeated limit keeps the later prize; prize2 lacks its prize.
    BonusGoodClicksParams repeated;
    // prize0 enters 5 with 200, prize1 replaces it by 300 under the same key, and prize2 adds no
    // entry.
    repeated.read_xml(xml, "level/play_params1/BonusGoodClicksParams");
    EXPECT_EQ(repeated.prizes, (std::map<unsigned int, int>{{5, 300}}));
    BonusGoodClicksParams none;
    // No play_params2 element exists, and the bonus stays off.
    none.read_xml(xml, "level/play_params2/BonusGoodClicksParams");
    EXPECT_FALSE(none.enabled);

    BonusWithoutTipsParams tips;
    tips.read_xml(xml, "level/play_params/BonusWithoutTipsParams");
    EXPECT_EQ(tips, (BonusWithoutTipsParams{true, -7}));
    // This record was switched on by the previous read. The second set has no such element, so
    // reading it has to switch the bonus off again and not leave the old state.
    tips.read_xml(xml, "level/play_params1/BonusWithoutTipsParams");
    EXPECT_FALSE(tips.enabled);
}

// The returned reference is compared by address, so the choice must name the set stored in the
// marking and not a copy. The preference lives in the shared configuration and stays there until
// the next set_string; load_values follows each change before a choice is made.
TEST(LevelMarkingPlayParams, ThePreferredModeWinsElseOneRandomDraw)
{
    vantr::lumora::ConfigDocument& config = vantr::lumora::app_config();
    LevelMarking marking;
    marking.play_params().resize(2);
    marking.play_params()[1].play_mode = search_pairs;

    config.set_string("debug/@play_mode_prefer", "search_pairs");
    config.load_values();
    EXPECT_EQ(&marking.play_params_rand(), &marking.play_params()[1]);

    // No set of the preferred mode: one draw among all sets.
    config.set_string("debug/@play_mode_prefer", "by_keys");
    config.load_values();
    platform::srand(7);
    // The value the choice will draw and the one after it are noted first, then the sequence is
    // started again. If the next value after the choice equals the noted one, exactly one value
    // was used.
    const int draw = platform::rand();
    const int next = platform::rand();
    platform::srand(7);
    EXPECT_EQ(&marking.play_params_rand(), &marking.play_params()[std::size_t(draw % 2)]);
    EXPECT_EQ(platform::rand(), next);

    config.set_string("debug/@play_mode_prefer", "By_Keys");
    config.load_values();
    // An unknown mode text is an error and does not fall back to the random draw.
    EXPECT_THROW(marking.play_params_rand(), std::runtime_error);

    config.set_string("debug/@play_mode_prefer", "");
    config.load_values();
    // A marking without any sets has nothing to refer to, so the choice throws.
    EXPECT_THROW(LevelMarking{}.play_params_rand(), std::runtime_error);
}

TEST(PlayParamsXml, ASetReadsItsModeGeneratorDefaultsAndFailsOnUnknownTexts)
{
    const testsupport::TempDir dir;
    const std::string file = dir.file("level.xml");
    // The catalogue holds no records. That is enough for a generator that names no objects, and
    // the last part of the test relies on it.
    ObjsDataManager catalogue(std::make_shared<ObjsDataManager::Data>());
    // Writes a level with one set that has the given attributes, then loads it. The child element
    // is the same in each call, so a difference in the result comes from the attributes. The file
    // is overwritten each time.
    const auto load = [&](const std::string& attributes, PlayParams& params) {
        testsupport::write_file(file, "<root><level><play_params " + attributes +
                                          "><necessary_objects num=\"4\" output_group=\"2\"/></play_params></level></root>");
        vantr::lumora::XmlAttributesReader xml;
        // An EXPECT, because an ASSERT can't be used in a function that returns a value.
        EXPECT_TRUE(xml.load(file));
        return params.load_xml(catalogue, file, xml, "level/play_params");
    };
    struct Case
    {
        const char* attributes;
        int mode;
        const char* title_key;
        float filling;
        float not_everpresent;
    };
    // A percentage that is absent from the XML is read as 0, also the not everpresent one,
    // although a fresh set starts at 100. The pairs and differences modes bring a title key of
    // their own, which an explicit tasks_list_title_key replaces.
    const Case cases[] = {
        {R"(play_mode="by_title" not_everpresent_objects_percentage="60")", by_title, "", 0.0f, 60.0f},
        {R"(play_mode="search_pairs" task_mode="num" random_filling_percentage="25")", search_pairs,
         "menu/tasks_lists/pairs", 25.0f, 0.0f},
        {R"(play_mode="search_differences" tasks_list_title_key="menu/own")", search_differences, "menu/own", 0.0f,
         0.0f},
        {R"(play_mode="search_differences")", search_differences, "menu/tasks_lists/differences", 0.0f, 0.0f},
        {R"(play_mode="by_image" image_type="icon")", by_image, "", 0.0f, 0.0f},
        {R"(play_mode="by_keys")", by_keys, "", 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        // A new log for each case, opened before the load, so the count below covers this case
        // alone.
        const testsupport::ProcessLog log;
        PlayParams params;
        ASSERT_TRUE(load(c.attributes, params));
        EXPECT_EQ(params.play_mode, c.mode);
        EXPECT_EQ(params.tasks_list_title_key(), c.title_key);
        EXPECT_EQ(params.random_filling_percentage, c.filling);
        EXPECT_EQ(params.not_everpresent_objects_percentage, c.not_everpresent);
        // An expected 0 stands for an absent attribute here, and its absence is logged once. A
        // case that wrote the attribute with the value 0 would need a different condition.
        EXPECT_EQ(log.count("EXPECT: xml_reader.exists(path + \"/@not_everpresent_objects_percentage\")\n"),
                  c.not_everpresent == 0.0f ? 1u : 0u);
        ASSERT_NE(params.necessary_objects, nullptr);
        EXPECT_EQ(params.necessary_objects->m_num, 4);
        EXPECT_EQ(params.necessary_objects->m_output_group, 2);
    }

    // Without a play mode nothing is read.
    PlayParams untouched;
    untouched.random_filling_percentage = 7.0f;
    // The file says 50 but the member keeps its 7: the mode is looked for before anything is
    // stored.
    EXPECT_FALSE(load(R"(random_filling_percentage="50")", untouched));
    EXPECT_EQ(untouched.random_filling_percentage, 7.0f);
    EXPECT_EQ(untouched.necessary_objects, nullptr);

    struct Failure
    {
        const char* attributes;
        std::string message;
    };
    // The modes search_pairs and by_image need a second text. Leaving out task_mode fails just
    // like a wrong text does, with nothing after the colon.
    const Failure failures[] = {
        {R"(play_mode="By_Title")", "Wrong play_mode: By_Title"},
        {R"(play_mode="search_pairs")", "Wrong task_mode: "},
        {R"(play_mode="by_image" image_type="shadow")", "Wrong image_type: shadow"},
    };
    for (const Failure& f : failures) {
        SCOPED_TRACE(f.attributes);
        PlayParams params;
        try {
            load(f.attributes, params);
            // Reached when load returns instead of throwing, so a silent success counts as a
            // failure too.
            ADD_FAILURE() << "read";
        } catch (const std::exception& error) {
            EXPECT_EQ(std::string(error.what()), f.message);
        }
    }

    // A task whose objects the catalogue lacks stops the level.
    testsupport::write_file(file, R"(<root><level><play_params play_mode="by_title">
        <necessary_objects num="1" output_group="1" obj0="cup"/></play_params></level></root>)");
    // Read without the load helper, because this element has to name an object of its own.
    vantr::lumora::XmlAttributesReader xml;
    ASSERT_TRUE(xml.load(file));
    PlayParams missing;
    try {
        missing.load_xml(catalogue, file, xml, "level/play_params");
        ADD_FAILURE() << "read";
    } catch (const std::runtime_error& error) {
        // The message is thrown in the narrow code page, so the UTF-8 literal is converted before
        // the comparison.
        EXPECT_EQ(std::string(error.what()), platform::utf8_to_ansi("Объекты задания - не корректны"));
    }
}
