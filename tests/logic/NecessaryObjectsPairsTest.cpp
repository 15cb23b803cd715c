#include "CreatedObjs.h"
#include "LogicStreamKit.h"
#include "RandDraws.h"
#include "TestCatalogue.h"

#include "logic/NecessaryObjectsPairs.h"
#include "logic/TasksListPairs.h"
#include "platform/system/CodePage.h"
#include "platform/system/Rand.h"
#include "support/ProcessLog.h"
#include "vantr/Profiler.h"
#include "lumora/xml/Document.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using namespace logic_test;
using vantr::game::logic::GeneratedObjs;
using vantr::game::logic::NecessaryObjectsPairs;
using vantr::game::logic::Place;
using vantr::game::logic::TasksListPairs;

const TasksListPairs& pairs_of(const GeneratedObjs& result)
{
    return dynamic_cast<const TasksListPairs&>(*result.tasks_list);
}

NecessaryObjectsPairs generator(int task_mode, int num, std::vector<std::string> titles = {})
{
    NecessaryObjectsPairs pairs(task_mode);
    pairs.m_num = num;
    pairs.m_output_group = 4;
    pairs.m_title_keys = std::move(titles);
    return pairs;
}

TEST(NecessaryObjectsPairs, UsesAPairTheMarkingShowsWithFiveDraws)
{
    // Draws: the variant, entry a, entry b, one record for each entry; the
    // titles mode draws its chosen title first.
    struct Case
    {
        int task_mode;
        std::vector<std::string> titles;
        std::vector<std::string> objs;
        int draws;
    };
    const TestCatalogue catalogue{{"A", "cup"}, {"A2", "cup"}};
    for (const Case& c : {Case{1, {}, {"A2@1/0", "A@0/0"}, 5}, Case{0, {"cup"}, {"A@0/0", "A2@1/0"}, 6}}) {
        SCOPED_TRACE(c.task_mode);
        platform::srand(1);
        GeneratedObjs result;
        generator(c.task_mode, 1, c.titles)
            .generate_objs(result, catalogue.manager, {test_place(0, {}, "A"), test_place(1, {}, "A2"), test_place(2)},
                           0.0f, 100.0f);
        EXPECT_EQ(draws_since_seed(1), c.draws);
        EXPECT_EQ(created(result), c.objs);
        EXPECT_EQ(pairs_of(result).titles(), std::vector<std::string>{"cup"});
        EXPECT_EQ(pairs_of(result).num_left(), 1);
        EXPECT_EQ(pairs_of(result).task_mode(), c.task_mode);
        EXPECT_EQ(pairs_of(result).output_group_0_required_size(), 4);
    }
}

TEST(NecessaryObjectsPairs, AFixedObjectIsTheFirstOfAPairCreatedBesideIt)
{
    // Only B fits the "k" place: the variant of {A, B} has A's fixed place
    // as its entry a, so no draw chooses a (title, variant, b and the two
    // records are the five draws).
    const TestCatalogue catalogue{{"A", "cup"}, {"B", "cup", {"k"}}};
    platform::srand(1);
    GeneratedObjs result;
    generator(0, 1, {"cup"}).generate_objs(result, catalogue.manager, {test_place(0, {}, "A"), test_place(1, {"k"})},
                                           0.0f, 100.0f);
    EXPECT_EQ(draws_since_seed(1), 5);
    EXPECT_EQ(created(result), (std::vector<std::string>{"A@0/0", "B@1/0"}));
}

TEST(NecessaryObjectsPairs, CreatesAPairOnEmptyPlacesThenFillsAndShowsLoneObjectsByPercentage)
{
    // Seed 1 draws 41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962:
    // the title; variant 1 of {A, B} and {B}; entry 1 (p1), then entry 0
    // (p0), B on both; the filling puts C on the one shelf left; 100 per
    // cent then shows the lone C (one more draw), 50 per cent does not.
    const TestCatalogue catalogue{{"A", "cup", {"shelf"}}, {"B", "cup", {"shelf"}}, {"C", "hat", {"shelf"}}};
    const std::vector<Place> places{test_place(0, {"shelf"}, "", false), test_place(1, {"shelf"}, "", false),
                                    test_place(2, {"shelf"}, "", false), test_place(3, {"floor"}, "", false)};
    struct Case
    {
        float not_everpresent;
        std::vector<std::string> objs;
        int draws;
    };
    for (const Case& c : {Case{100.0f, {"B@1/0", "B@0/0", "C@2/0"}, 9}, Case{50.0f, {"B@1/0", "B@0/0"}, 8}}) {
        SCOPED_TRACE(c.not_everpresent);
        platform::srand(1);
        GeneratedObjs result;
        generator(0, 1, {"cup"}).generate_objs(result, catalogue.manager, places, 100.0f, c.not_everpresent);
        EXPECT_EQ(draws_since_seed(1), c.draws);
        EXPECT_EQ(created(result), c.objs);
        EXPECT_EQ(pairs_of(result).titles(), std::vector<std::string>{"cup"});
    }
}

TEST(NecessaryObjectsPairs, LoneObjectsOfPlacesNotAlwaysPresent)
{
    // A and A2 pair, B pairs with nothing; C stands on an always-present
    // place. Of the three others, percentage x 3 / 100 are shown, the
    // paired two counted first (the fixed places are taken over from the
    // place vector as it reorders when places leave it).
    const TestCatalogue catalogue{{"A", "cup"}, {"A2", "cup"}, {"B", "hat"}, {"C", "pen"}};
    const std::vector<Place> places{test_place(0, {}, "A", false), test_place(1, {}, "A2", false),
                                    test_place(2, {}, "B", false), test_place(3, {}, "C")};
    for (const auto& [percentage, objs] : std::vector<std::pair<float, std::vector<std::string>>>{
             {100.0f, {"A@0/0", "C@3/0", "A2@1/0", "B@2/0"}},
             {50.0f, {"A@0/0", "C@3/0", "A2@1/0"}},
             {0.0f, {"A@0/0", "C@3/0", "A2@1/0"}},
             {250.0f, {"A@0/0", "C@3/0", "A2@1/0", "B@2/0"}}}) {
        SCOPED_TRACE(percentage);
        GeneratedObjs result;
        generator(1, 0).generate_objs(result, catalogue.manager, places, 0.0f, percentage);
        EXPECT_EQ(created(result), objs);
    }
}

TEST(NecessaryObjectsPairs, NumModePairsOnlyEqualKeySetsAndMayRepeatARecord)
{
    // In mode num "cup" of the shelf and "cup" of the floor do not pair: the
    // only pairs are two copies of one record.
    const TestCatalogue catalogue{{"A", "cup", {"shelf"}}, {"B", "cup", {"floor"}}};
    GeneratedObjs result;
    platform::srand(3);
    generator(1, 2).generate_objs(result, catalogue.manager,
                                  {test_place(0, {"shelf"}), test_place(1, {"shelf"}), test_place(2, {"floor"}),
                                   test_place(3, {"floor"})},
                                  0.0f, 100.0f);
    ASSERT_EQ(result.objs.size(), 4u);
    for (const auto& obj : result.objs)
        EXPECT_EQ(obj.obj_name, obj.first_position().position().x < 2 ? "A" : "B");
    EXPECT_EQ(pairs_of(result).titles(), (std::vector<std::string>{"cup", "cup"}));
    EXPECT_EQ(pairs_of(result).size(), 1u);
}

// The pool's candidate groups are timed one by one in scopes of their own;
// the groups of a title are not.
TEST(NecessaryObjectsPairs, ThePoolsCandidateGroupsAreTimedOneByOne)
{
    const TestCatalogue catalogue{{"A", "cup", {"shelf"}}, {"B", "cup", {"floor"}}, {"C", "cup", {"shelf"}}};
    const std::vector<Place> places{test_place(0, {"shelf"}), test_place(1, {"shelf"})};
    // How often the report's scopes of that name ran, wherever they stand.
    const auto runs = [](const std::string& name) {
        std::ostringstream out;
        vantr::profile_report(out, 0.0f);
        const std::string text = out.str();
        int total = 0;
        for (std::size_t at = text.find(" " + name + ": "); at != std::string::npos;
             at = text.find(" " + name + ": ", at + 1)) {
            const std::string line = text.substr(at, text.find('\n', at) - at);
            const std::size_t n = line.find(". n: "); // none for a scope that did not run
            if (n != std::string::npos)
                total += std::stoi(line.substr(n + 5));
        }
        return total;
    };
    GeneratedObjs result;
    vantr::profile_reset();
    generator(1, 1).generate_objs(result, catalogue.manager, places, 0.0f, 100.0f);
    EXPECT_EQ(runs("objs_for_pairs::add pair"), 1) << "A and C";
    EXPECT_EQ(runs("objs_for_pairs::add single"), 2) << "B, and C paired with none after it";
    EXPECT_EQ(runs("objs_for_pairs.reserve(sqr(objs.size()));"), 1);

    vantr::profile_reset();
    generator(0, 1, {"cup"}).generate_objs(result, catalogue.manager, places, 0.0f, 100.0f);
    EXPECT_EQ(pairs_of(result).titles(), std::vector<std::string>{"cup"});
    EXPECT_EQ(runs("objs_for_pairs::add pair"), 0);
    EXPECT_EQ(runs("objs_for_pairs::add single"), 0);
    EXPECT_EQ(runs("objs_for_pairs.reserve(sqr(objs.size()));"), 1);
}

TEST(NecessaryObjectsPairs, ShortfallIsReportedAndCheckMarkingRunsTenTimes)
{
    // Each run places one pair on the two places with five draws; a second
    // pair never fits, so asking for two fails at the first run.
    const TestCatalogue catalogue{{"A", "cup"}};
    const std::vector<Place> places{test_place(0), test_place(1)};

    platform::srand(1);
    EXPECT_TRUE(generator(1, 1).check_marking(catalogue.manager, places));
    EXPECT_EQ(draws_since_seed(1), 50);

    const testsupport::ProcessLog log;
    platform::srand(1);
    EXPECT_FALSE(generator(1, 2).check_marking(catalogue.manager, places));
    EXPECT_EQ(draws_since_seed(1), 5);
    EXPECT_EQ(log.count(platform::utf8_to_ansi("EXPECT: В задание не попало задаваемое число предметов")), 1u);
}

TEST(NecessaryObjectsPairs, TitleWithoutAPlaceIsReported)
{
    const TestCatalogue catalogue{{"A", "cup", {"shelf"}}, {"B", "hat", {"floor"}}};
    const testsupport::ProcessLog log;
    GeneratedObjs result;
    generator(0, 1, {"cup"}).generate_objs(result, catalogue.manager, {test_place(0, {"floor"}), test_place(1, {"floor"})},
                                           0.0f, 100.0f);
    EXPECT_EQ(log.count("EXPECT: Could not add pair with title_key = cup"), 1u);
    // The pool then gives the pair: two copies of B, which fits the floor.
    EXPECT_EQ(pairs_of(result).titles(), std::vector<std::string>{"hat"});
}

TEST(NecessaryObjectsPairs, ChecksTitlesAgainstTheCatalogue)
{
    const TestCatalogue catalogue{{"A", "cup", {}, false}, {"T", "torch", {}, true, true}};
    EXPECT_TRUE(generator(0, 1, {"cup"}).check_objs(catalogue.manager));
    const testsupport::ProcessLog log;
    EXPECT_FALSE(generator(1, 1, {"cup", "torch", "nothing"}).check_objs(catalogue.manager));
    EXPECT_EQ(log.count(platform::utf8_to_ansi("Не найден объект c item = false и title = torch\n")), 1u);
    EXPECT_EQ(log.count("nothing"), 0u);
}

TEST(NecessaryObjectsPairs, StreamForm)
{
    NecessaryObjectsPairs pairs = generator(1, 2, {"cup", "hat"});
    pairs.m_output_group = 3;
    EXPECT_EQ(written(pairs), fixture("necessary_objects_pairs.hex"));

    NecessaryObjectsPairs back(0);
    back.m_title_keys = {"old"};
    ASSERT_TRUE(read_all(fixture("necessary_objects_pairs.hex"), back));
    EXPECT_EQ(written(back), written(pairs));

    std::string marked = fixture("necessary_objects_pairs.hex");
    marked.insert(14, "\xfe\xff\xff\xff", 4);
    ASSERT_TRUE(read_all(marked, back));
    EXPECT_EQ(back.m_title_keys, pairs.m_title_keys);

    for (std::string damaged : {fixture("necessary_objects_pairs.hex").substr(0, 20),
                                fixture("necessary_objects_pairs.hex").replace(14, 4, "\xff\xff\xff\x7f", 4)})
        EXPECT_FALSE(read_all(damaged, back));
}

TEST(NecessaryObjectsPairs, XmlTitlesAndScoreGroups)
{
    vantr::lumora::xml::Document document;
    const std::string path = "root/level/play_params/necessary_objects";
    document.set_attribute(path, "num", L"2");
    document.set_attribute(path, "output_group", L"3");
    document.set_attribute(path, "obj0", L"cup");
    document.set_attribute(path, "obj2", L"pen");
    const auto node = document.find_node(path);
    for (const wchar_t* title : {L"hat", L"pen"}) {
        auto child = std::make_shared<vantr::lumora::xml::Node>();
        child->name = "obj";
        child->attributes.insert({"title_key", title});
        child->attributes.insert({"score_group", L"7"});
        node->children.push_back(child);
    }
    NecessaryObjectsPairs pairs(1);
    pairs.load_xml(document, path);
    EXPECT_EQ(pairs.m_num, 2);
    EXPECT_EQ(pairs.m_output_group, 3);
    EXPECT_EQ(pairs.m_title_keys, (std::vector<std::string>{"cup", "hat", "pen"}));
    EXPECT_EQ(pairs.m_task_mode, 1);

    // Both hats get group 7; the single pen gets it too, with a warning.
    const TestCatalogue catalogue{{"H", "hat"}, {"H2", "hat"}, {"P", "pen"}};
    std::vector<Place> places{test_place(0, {}, "H"), test_place(1, {}, "P"), test_place(2, {}, "H2")};
    const testsupport::ProcessLog log;
    pairs.load_score_groups(catalogue.manager, document, path, places);
    for (const Place& place : places)
        EXPECT_EQ(place.m_obj_creation_data.number, 7);
    EXPECT_EQ(log.count(platform::utf8_to_ansi("EXPECT: На уровне меньше 2 предметов с title_key = pen")), 1u);
    EXPECT_EQ(log.count(platform::utf8_to_ansi("EXPECT: На уровне меньше 2 предметов с title_key = hat")), 0u);

    EXPECT_THROW(pairs.save_xml(document, path), std::exception);
    EXPECT_THROW(pairs.save_score_groups(catalogue.manager, document, path, places), std::exception);
}

} // namespace
