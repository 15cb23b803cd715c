/*
 * Tests the generator whose task is a list of object titles, from its stored forms to the objects
 * it puts on places. Generating picks the titles, listed ones before random ones, finds each an
 * object and a place, then fills free places and finally thins out objects the task does not need.
 * Tests of exact output seed the shared random sequence just before generating, because each draw
 * moves it on. The XML tests also cover score groups, which travel between the file and the
 * places.
 */
#include "LogicStreamKit.h"
#include "RandDraws.h"
#include "TestCatalogue.h"

#include "logic/NecessaryObjectsTitles.h"
#include "logic/TasksListTitles.h"
#include "platform/system/CodePage.h"
#include "platform/system/Rand.h"
#include "support/ProcessLog.h"
#include "support/TempDir.h"
#include "vantr/TextConversion.h"
#include "lumora/xml/Document.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using namespace vantr::game::logic;
using logic_test::draws_since_seed;
using logic_test::fixture;
using logic_test::read_all;
using logic_test::TestCatalogue;
using logic_test::test_place;
using logic_test::written;
using vantr::lumora::xml::Document;

namespace {

const std::string kPath = "root/level/play_params/necessary_objects";

Document document_of(const std::string& body)
{
    const testsupport::TempDir dir;
    const std::string file = dir.file("level.xml");
    // The body is wrapped in root because the paths used by the tests start there. Document is
    // built from a file path here, so the text goes to disk first.
    testsupport::write_file(file, "<?xml version=\"1.0\"?>\n<root>" + body + "</root>");
    return Document(file);
}

std::string attribute(const Document& document, const std::string& path, const std::string& name)
{
    std::wstring value;
    return document.get_attribute(path, name, value) ? vantr::wide_to_ansi(value) : "<none>";
}

// The default output group of 3 is the value the stream fixtures hold.
NecessaryObjectsTitles titles_generator(std::vector<std::string> titles, int num, int output_group = 3)
{
    NecessaryObjectsTitles generator;
    generator.m_title_keys = std::move(titles);
    generator.m_num = num;
    generator.m_output_group = output_group;
    return generator;
}

// "name@place id" of each record: the test places stand at (id, 2 id).
std::vector<std::string> created(const GeneratedObjs& result)
{
    std::vector<std::string> objs;
    for (const ObjCreationData& obj : result.objs)
        objs.push_back(obj.obj_name + "@" + std::to_string(int(obj.first_position().position().x)));
    return objs;
}

const std::vector<std::string>& titles_of(const GeneratedObjs& result)
{
    // The reference points into the result's task list, so the result has to outlive it.
    return dynamic_cast<const TasksListTitles&>(*result.tasks_list).titles();
}

// Shelf and floor objects of their own titles; the lamp is never taken.
TestCatalogue room_catalogue()
{
    // The ring is an item and the lamp cannot be taken, which leaves t_cup, t_key and t_vase for
    // the shelf and t_hat for the floor as task titles. The order of the records matters to the
    // seeded test: 11478 % 2 is 0 and draws cup1 as the first candidate.
    return {{"cup1", "t_cup", {"shelf"}},
            {"key1", "t_key", {"shelf"}},
            {"hat1", "t_hat", {"floor"}},
            {"vase", "t_vase", {"shelf"}},
            {"lamp", "t_lamp", {"floor"}, true, false, false},
            {"ring", "t_ring", {"shelf"}, true, true}};
}

} // namespace

TEST(NecessaryObjectsTitles, StreamForms)
{
    const NecessaryObjectsTitles generator = titles_generator({"t_cup", "t_key"}, 5);
    EXPECT_EQ(written(generator), fixture("necessary_objects_titles.hex"));
    // Both fixtures must read to the same values, although writing gives just the first form.
    // Starting from an old title and zeros shows that the read replaces each field.
    for (const char* name : {"necessary_objects_titles.hex", "necessary_objects_titles_marker.hex"}) {
        SCOPED_TRACE(name);
        NecessaryObjectsTitles back = titles_generator({"old"}, 0, 0);
        ASSERT_TRUE(read_all(fixture(name), back));
        EXPECT_EQ(back.m_num, 5);
        EXPECT_EQ(back.m_output_group, 3);
        EXPECT_EQ(back.m_title_keys, generator.m_title_keys);
    }

    const std::string bytes = fixture("necessary_objects_titles.hex");
    // Every shorter prefix is tried, from the empty string up, so a cut at any point has to make
    // the read fail.
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        NecessaryObjectsTitles cut;
        EXPECT_FALSE(read_all(bytes.substr(0, size), cut)) << size;
    }
    std::string huge = bytes;
    // The four bytes at offset 10 become 2147483647 in little-endian order; the read has to refuse
    // this without storing a title.
    huge.replace(10, 4, std::string("\xff\xff\xff\x7f", 4));
    NecessaryObjectsTitles refused;
    EXPECT_FALSE(read_all(huge, refused));
    EXPECT_TRUE(refused.m_title_keys.empty());
}

TEST(NecessaryObjects, SharedXmlPart)
{
    struct Case
    {
        const char* what;
        std::string body;
        int num;
        int output_group;
        const char* log_line;
    };
    // Both fields start at 9, so a 9 afterwards means untouched. The two attributes are taken
    // together: without output_group, the num of 7 is ignored as well. A number is read up to the
    // first character that does not fit, with leading space skipped, so " 7" gives 7, "-3z" gives
    // -3 and "x" gives 0.
    const std::vector<Case> cases = {
        {"both attributes", R"(<level><play_params><necessary_objects num=" 7" output_group="2"/></play_params></level>)",
         7, 2, nullptr},
        {"text that is no number", R"(<level><play_params><necessary_objects num="x" output_group="-3z"/></play_params></level>)",
         0, -3, nullptr},
        {"no output group", R"(<level><play_params><necessary_objects num="7"/></play_params></level>)", 9, 9,
         "EXPECT: num && output_group\n"},
        {"no element", R"(<level><play_params/></level>)", 9, 9, "EXPECT: node\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NecessaryObjectsTitles generator = titles_generator({}, 9, 9);
        const testsupport::ProcessLog log;
        generator.load_xml(document_of(c.body), kPath);
        EXPECT_EQ(generator.m_num, c.num);
        EXPECT_EQ(generator.m_output_group, c.output_group);
        if (c.log_line) {
            EXPECT_EQ(log.count(c.log_line), 1u);
        }
    }
}

TEST(NecessaryObjectsTitles, TitlesFromNumberedAttributesThenObjChildren)
{
    // obj1 is missing, so the numbered attributes stop at t_a and t_c is not read. Of the
    // children, just obj elements with a title_key count, which skips the one with
    // presentation_name and objx. The second t_a stays, since duplicates are kept.
    const Document document = document_of(R"(<level><play_params>
        <necessary_objects num="2" output_group="1" obj0="t_a" obj2="t_c">
          <obj title_key="t_d" score_group="1"/><obj presentation_name="p"/><objx title_key="t_x"/>
          <obj title_key="t_a"/>
        </necessary_objects></play_params></level>)");
    NecessaryObjectsTitles generator = titles_generator({"old"}, 0);
    generator.load_xml(document, kPath);
    EXPECT_EQ(generator.m_title_keys, (std::vector<std::string>{"t_a", "t_d", "t_a"}));
    EXPECT_EQ(generator.m_num, 2);

    std::vector<std::string> person_titles = {"old"};
    // A path that does not exist still clears the vector, so titles of an earlier read do not stay
    // behind.
    NecessaryObjectsTitles::read_title_keys(document, "root/level/none", person_titles);
    EXPECT_TRUE(person_titles.empty());
}

TEST(NecessaryObjectsTitles, SaveXmlAppendsItsTitlesAndReadsBack)
{
    Document document = document_of(R"(<level><play_params><necessary_objects><obj title_key="kept"/>
        </necessary_objects></play_params></level>)");
    const NecessaryObjectsTitles generator = titles_generator({"t_cup", "t_key"}, 4, 2);
    generator.save_xml(document, kPath);
    // This path is not in the document yet; saving creates it.
    generator.save_xml(document, "root/level/play_params1/necessary_objects");
    EXPECT_EQ(attribute(document, kPath, "num"), "4");
    EXPECT_EQ(attribute(document, kPath, "output_group"), "2");

    NecessaryObjectsTitles back;
    back.load_xml(document, kPath);
    // Saved titles go behind the child already there, hence kept comes first.
    EXPECT_EQ(back.m_title_keys, (std::vector<std::string>{"kept", "t_cup", "t_key"}));
    back.load_xml(document, "root/level/play_params1/necessary_objects");
    EXPECT_EQ(back.m_title_keys, generator.m_title_keys);
    EXPECT_EQ(back.m_num, 4);
    EXPECT_EQ(back.m_output_group, 2);
    const auto node = document.find_node(kPath);
    ASSERT_TRUE(node);
    // One attribute per child shows that saving the titles writes no score_group.
    for (const auto& child : node->children)
        EXPECT_EQ(child->attributes.size(), 1u);
}

TEST(NecessaryObjectsTitles, ScoreGroupsBetweenFileAndPlaces)
{
    const TestCatalogue catalogue = room_catalogue();
    // Titles are matched through the catalogue: t_hat leads to hat1 and so to place 2. Place 0 has
    // no object to look up and is reported.
    std::vector<Place> places = {test_place(0, {"shelf"}), test_place(1, {"shelf"}, "key1"),
                                 test_place(2, {"floor"}, "hat1"), test_place(3, {"shelf"}, "cup1")};
    Document document = document_of(R"(<level><play_params><necessary_objects num="1" output_group="1">
        <obj title_key="t_hat" score_group="2"/><obj title_key="t_cup" score_group=" 5x"/>
        <obj title_key="t_none" score_group="1"/><obj title_key="t_key"/>
        </necessary_objects></play_params></level>)");
    NecessaryObjectsTitles generator;
    const testsupport::ProcessLog log;
    generator.load_score_groups(catalogue.manager, document, kPath, places);
    EXPECT_EQ(places[2].m_obj_creation_data.number, 2);
    EXPECT_EQ(places[3].m_obj_creation_data.number, 5);
    // The t_key element has no score_group, so its place keeps 0.
    EXPECT_EQ(places[1].m_obj_creation_data.number, 0);
    EXPECT_EQ(log.count("EXPECT: Could not find place with title = t_none\n"), 1u);
    EXPECT_GE(log.count("EXPECT: objs_data_manager.exist()\n"), 1u);  // the empty place

    places[1].m_obj_creation_data.number = 8;
    places[2].m_obj_creation_data.number = 3;
    // Saving fills in what the file lacks: t_hat keeps its 2 despite the 3 now on its place, while
    // t_key gets the 8. The log spans loading and saving, so the message about t_none reaches a
    // count of two.
    generator.save_score_groups(catalogue.manager, document, kPath, places);
    EXPECT_EQ(attribute(document, kPath + "/obj", "score_group"), "2");  // a value in the file stays
    const auto node = document.find_node(kPath);
    ASSERT_EQ(node->children.size(), 4u);
    EXPECT_EQ(vantr::wide_to_ansi(node->children[3]->find_attribute("score_group")->value), "8");
    EXPECT_EQ(log.count("EXPECT: Could not find place with title = t_none\n"), 2u);
}

TEST(NecessaryObjectsTitles, CheckObjsWantsANonItemRecordOfEveryTitle)
{
    const TestCatalogue catalogue = room_catalogue();
    // A repeated title passes, and so does the lamp: the check does not ask whether an object may
    // be taken.
    EXPECT_TRUE(titles_generator({"t_cup", "t_lamp", "t_cup"}, 2).check_objs(catalogue.manager));
    const testsupport::ProcessLog log;
    // t_ring has just an item record, which does not count.
    EXPECT_FALSE(titles_generator({"t_cup", "t_ring", "t_none"}, 2).check_objs(catalogue.manager));
    EXPECT_EQ(log.count("EXPECT: " + platform::utf8_to_ansi("Не найден объект c item = false и title_key = ") +
                        "t_ring\n"),
              1u);
    EXPECT_EQ(log.count("t_none"), 0u);  // the first missing title ends the check
}

TEST(NecessaryObjectsTitles, ExactOutputUnderASeed)
{
    const TestCatalogue catalogue = room_catalogue();
    const std::vector<Place> places = {test_place(0, {"shelf"}), test_place(1, {"floor"}),
                                       test_place(2, {"shelf"}, "vase"), test_place(3, {"floor"})};
    // Seed 1: 41 % 3 and 18467 % 2 choose t_hat, then t_key; 6334 % 2 puts
    // hat1 on place 1 of the floor places 1 and 3, 26500 % 1 its record;
    // 19169 % 1 and 15724 % 1 put key1 on place 0; the vase stays; the
    // filling draws cup1 (11478 % 2), which fits no floor, then the lamp
    // (29358 % 1) and its place 3 (26962 % 1). At 50 per cent, one of the
    // three takeable objects goes, the vase (24464 % 1): the others are the task's.
    struct Case
    {
        float not_everpresent;
        std::vector<std::string> objs;
        int draws;
    };
    const std::vector<Case> cases = {
        {100.0f, {"hat1@1", "key1@0", "vase@2", "lamp@3"}, 9},
        {50.0f, {"hat1@1", "key1@0", "lamp@3"}, 10},
    };
    const NecessaryObjectsTitles generator = titles_generator({"t_cup", "t_key", "t_hat"}, 2, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.not_everpresent);
        GeneratedObjs result;
        result.objs.resize(3);  // emptied first
        platform::srand(1);
        generator.generate_objs(result, catalogue.manager, places, 100.0f, c.not_everpresent);
        // A draw among a single candidate still moves the sequence, as the % 1 steps show. Leaving
        // such draws out as needless would shift the later results and both draw counts.
        EXPECT_EQ(draws_since_seed(1), c.draws);
        EXPECT_EQ(created(result), c.objs);
        EXPECT_EQ(titles_of(result), (std::vector<std::string>{"t_hat", "t_key"}));
        EXPECT_EQ(result.tasks_list->output_group_0_required_size(), 3);
        EXPECT_EQ(result.objs[0].first_position().window_index(), 0);
    }
}

TEST(NecessaryObjectsTitles, AFixedTitleTakesItsPlaceWithoutADraw)
{
    const TestCatalogue catalogue = room_catalogue();
    const std::vector<Place> places = {test_place(0, {"shelf"}), test_place(1, {"shelf"}, "cup1"),
                                       test_place(2, {"floor"})};
    GeneratedObjs result;
    platform::srand(1);
    // With filling at 0, places 0 and 2 stay empty. cup1 already stands on place 1, so neither a
    // place nor a record is drawn for its title.
    titles_generator({"t_cup"}, 1).generate_objs(result, catalogue.manager, places, 0.0f, 100.0f);
    EXPECT_EQ(draws_since_seed(1), 1);  // choosing the one title
    EXPECT_EQ(created(result), (std::vector<std::string>{"cup1@1"}));
    EXPECT_EQ(titles_of(result), (std::vector<std::string>{"t_cup"}));
}

TEST(NecessaryObjectsTitles, ListedTitlesFirstThenDistinctRandomTitles)
{
    TestCatalogue catalogue;
    std::vector<Place> places;
    for (int i = 0; i < 8; ++i) {
        const std::string n = std::to_string(i);
        catalogue.add({"obj" + n, "t_" + n, {"shelf"}});
        places.push_back(test_place(i, {"shelf"}));
    }
    // t_5 now has two records. Drawing by record could bring that title up twice, so five distinct
    // titles are expected only if repeats of a title are kept out.
    catalogue.add({"twin", "t_5", {"shelf"}});
    const NecessaryObjectsTitles generator = titles_generator({"t_0", "t_1", "t_2"}, 5);
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        GeneratedObjs result;
        platform::srand(seed);
        generator.generate_objs(result, catalogue.manager, places, 0.0f, 0.0f);
        const std::vector<std::string>& titles = titles_of(result);
        ASSERT_EQ(titles.size(), 5u);
        // The listed titles are drawn too, so they may come in any order among the first three.
        // The size assertion above makes begin() + 3 valid.
        EXPECT_TRUE(std::is_permutation(titles.begin(), titles.begin() + 3, generator.m_title_keys.begin()));
        EXPECT_EQ(std::set<std::string>(titles.begin(), titles.end()).size(), 5u);
        // No filling, and every object is the task's: nothing is thinned.
        EXPECT_EQ(result.objs.size(), 5u);
    }
}

TEST(NecessaryObjectsTitles, FillingShares)
{
    const TestCatalogue catalogue = {{"a", "t_a", {"shelf"}}, {"b", "t_b", {"shelf"}}, {"c", "t_c", {"shelf"}},
                                     {"d", "t_d", {"shelf"}}};
    std::vector<Place> places;
    for (int i = 0; i < 10; ++i)
        places.push_back(test_place(i, {"shelf"}, "", false));
    struct Case
    {
        float filling;
        float not_everpresent;
        std::size_t objs;
    };
    // One task object; 30 per cent of ten places stops at three used; the
    // candidates run out at four objects; thinning keeps the task's object.
    const std::vector<Case> cases = {{0.0f, 100.0f, 1}, {30.0f, 100.0f, 3}, {100.0f, 100.0f, 4}, {100.0f, 0.0f, 1}};
    // The filling share includes places the task already uses: 30 per cent of ten is three, so
    // filling adds two to the one. Full filling has ten places to use, but each of the four
    // records appears once. With the last share at 0, the three fillers go again. The counts do
    // not depend on which records the seed picks.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filling);
        GeneratedObjs result;
        platform::srand(5);
        titles_generator({}, 1).generate_objs(result, catalogue.manager, places, c.filling, c.not_everpresent);
        EXPECT_EQ(result.objs.size(), c.objs);
        EXPECT_EQ(titles_of(result).size(), 1u);
    }
}

TEST(NecessaryObjectsTitles, FillCheckOfTheMarking)
{
    const TestCatalogue catalogue = room_catalogue();
    struct Case
    {
        const char* what;
        std::vector<std::string> titles;
        int num;
        std::vector<Place> places;
        bool fillable;
    };
    // The check has to hold for the worst choice of random titles. With one shelf, t_cup takes it
    // and a second title such as t_key or t_vase finds none; a second shelf settles that, and
    // t_hat has the floor. key1 on its fixed place meets t_key, while a floor place alone cannot.
    // In the last case each title has a place, and the refusal comes from the count alone, three
    // titles for a task of two.
    const std::vector<Case> cases = {
        {"a place for each title", {"t_cup", "t_hat"}, 2, {test_place(0, {"shelf"}), test_place(1, {"floor"})}, true},
        {"two shelf titles, one shelf", {"t_cup", "t_key"}, 2, {test_place(0, {"shelf"}), test_place(1, {"floor"})},
         false},
        {"a random title may need the shelf", {"t_cup"}, 2, {test_place(0, {"shelf"}), test_place(1, {"floor"})},
         false},
        {"room for any random title",
         {"t_cup"},
         2,
         {test_place(0, {"shelf"}), test_place(1, {"shelf"}), test_place(2, {"floor"})},
         true},
        {"a title the marking fixed", {"t_key"}, 1, {test_place(0, {"shelf"}, "key1"), test_place(1, {"floor"})},
         true},
        {"the same title without its fixed place", {"t_key"}, 1, {test_place(1, {"floor"})}, false},
        {"more titles than the task fail the check",
         {"t_cup", "t_hat", "t_vase"},
         2,
         {test_place(0, {"shelf"}), test_place(1, {"floor"}), test_place(2, {"shelf"})},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(titles_generator(c.titles, c.num).check_marking(catalogue.manager, c.places), c.fillable);
    }
}
