#include "CreatedObjs.h"
#include "LogicStreamKit.h"
#include "RandDraws.h"
#include "TestCatalogue.h"

#include "logic/NecessaryObjectsDifferences.h"
#include "logic/TasksListDifferences.h"
#include "platform/system/Rand.h"
#include "lumora/xml/Document.h"

#include <gtest/gtest.h>

namespace {

using namespace logic_test;
using vantr::game::logic::GeneratedObjs;
using vantr::game::logic::NecessaryObjectsDifferences;
using vantr::game::logic::Place;
using vantr::game::logic::TasksListDifferences;

NecessaryObjectsDifferences generator(int num)
{
    NecessaryObjectsDifferences differences;
    differences.m_num = num;
    differences.m_output_group = 2;
    return differences;
}

TEST(NecessaryObjectsDifferences, DifferencesStandInOneWindowEverythingElseInBoth)
{
    // A and B are takeable, the torch T is an item and L cannot be taken.
    // Seed 1 draws 41, 18467, 6334, 26500: the chosen takeable places, then
    // the window of the difference.
    const TestCatalogue catalogue{{"A", "cup"}, {"B", "hat"}, {"T", "torch", {}, true, true},
                                  {"L", "lamp", {}, true, false, false}};
    const std::vector<Place> places{test_place(0, {}, "A"), test_place(1, {}, "B"), test_place(2, {}, "T"),
                                    test_place(3, {}, "L")};
    struct Case
    {
        float not_everpresent;
        std::vector<std::string> objs;
        int draws;
    };
    // 0 per cent still shows the one difference asked for; 100 shows A too.
    for (const Case& c : {Case{0.0f, {"B@1/1", "T@2/0", "T@2/1", "L@3/0", "L@3/1"}, 2},
                          Case{100.0f, {"B@1/0", "A@0/0", "A@0/1", "T@2/0", "T@2/1", "L@3/0", "L@3/1"}, 3}}) {
        SCOPED_TRACE(c.not_everpresent);
        platform::srand(1);
        GeneratedObjs result;
        generator(1).generate_objs(result, catalogue.manager, places, 0.0f, c.not_everpresent);
        EXPECT_EQ(draws_since_seed(1), c.draws);
        EXPECT_EQ(created(result), c.objs);
        const auto& differences = dynamic_cast<const TasksListDifferences&>(*result.tasks_list);
        EXPECT_EQ(differences.num_left(), 1);
        EXPECT_EQ(differences.output_group_0_required_size(), 2);
    }
}

TEST(NecessaryObjectsDifferences, FillsFreePlacesUpToTheShare)
{
    // Half of two places: the second place (41 % 2) gets B (18467 % 2 of
    // A, B; C lacks the key), then B is the difference in window 0.
    const TestCatalogue catalogue{{"A", "cup", {"k"}}, {"B", "hat", {"k"}}, {"C", "pen"}};
    platform::srand(1);
    GeneratedObjs result;
    generator(1).generate_objs(result, catalogue.manager, {test_place(0, {"k"}), test_place(1, {"k"})}, 50.0f, 100.0f);
    EXPECT_EQ(draws_since_seed(1), 4);
    EXPECT_EQ(created(result), std::vector<std::string>{"B@1/0"});
}

TEST(NecessaryObjectsDifferences, TaskCountsOnlyTheDifferencesPlaced)
{
    // More differences asked for than takeable objects: both become
    // differences; without any, the list has none.
    const TestCatalogue catalogue{{"A", "cup"}, {"B", "hat"}, {"T", "torch", {}, true, true}};
    for (const auto& [places, left] : std::vector<std::pair<std::vector<Place>, int>>{
             {{test_place(0, {}, "A"), test_place(1, {}, "B")}, 2}, {{test_place(0, {}, "T")}, 0}}) {
        GeneratedObjs result;
        generator(5).generate_objs(result, catalogue.manager, places, 0.0f, 0.0f);
        EXPECT_EQ(result.objs.size(), 2u);  // two differences, or the item in both windows
        EXPECT_EQ(dynamic_cast<const TasksListDifferences&>(*result.tasks_list).num_left(), left);
    }
}

TEST(NecessaryObjectsDifferences, NoDifferenceAskedForLeavesATaskOfNothingToFind)
{
    // A count of none, or a negative one, shows no takeable object when the
    // percentage shows none, and the list it gives is complete at once.
    const TestCatalogue catalogue{{"A", "cup"}, {"B", "hat"}};
    const std::vector<Place> places{test_place(0, {}, "A"), test_place(1, {}, "B")};
    for (const int num : {0, -1}) {
        SCOPED_TRACE(num);
        GeneratedObjs result;
        generator(num).generate_objs(result, catalogue.manager, places, 0.0f, 0.0f);
        EXPECT_TRUE(result.objs.empty());
        const auto& differences = dynamic_cast<const TasksListDifferences&>(*result.tasks_list);
        EXPECT_EQ(differences.num_left(), 0);
        EXPECT_EQ(differences.size(), 0u);
        EXPECT_EQ(differences.remaining(), 0u);
    }
}

TEST(NecessaryObjectsDifferences, CheckMarkingAsksForTheDifferencesTheMarkingLacks)
{
    // Only A fits the two free places.
    const TestCatalogue catalogue{{"A", "cup", {"k"}}, {"B", "hat", {"j"}}};
    const std::vector<Place> places{test_place(0, {}, "B"), test_place(1, {"k"}), test_place(2, {"k"})};
    EXPECT_TRUE(generator(1).check_marking(catalogue.manager, places));
    EXPECT_TRUE(generator(2).check_marking(catalogue.manager, places));
    EXPECT_FALSE(generator(3).check_marking(catalogue.manager, places));
}

TEST(NecessaryObjectsDifferences, StreamAndXmlForms)
{
    EXPECT_EQ(written(generator(5)), hex_bytes_of("00 05 00 00 00 02 00 00 00 00"));
    NecessaryObjectsDifferences back;
    ASSERT_TRUE(read_all(fixture("necessary_objects_differences.hex"), back));
    EXPECT_EQ(back.m_num, 5);
    EXPECT_EQ(back.m_output_group, 1);
    EXPECT_FALSE(read_all(fixture("necessary_objects_differences.hex").substr(0, 9), back));

    vantr::lumora::xml::Document document;
    EXPECT_THROW(back.save_xml(document, "root/n"), std::exception);
    EXPECT_THROW(back.save_score_groups(TestCatalogue().manager, document, "root/n", {}), std::exception);
    EXPECT_TRUE(back.check_objs(TestCatalogue().manager));
}

} // namespace
