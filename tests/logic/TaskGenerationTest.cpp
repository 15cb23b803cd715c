/*
 * Checks the building blocks of task generation: random choices of entries, places and records,
 * the creation of placed objects, the catalogue pools and the final thinning. Most tests seed
 * platform::rand, make one call and compare both the result and the number of values drawn,
 * because the same seed gives the same level only if each step draws exactly as often as expected.
 * draws_since_seed takes a value and seeds again, so it comes after the call under test and ends
 * that sequence. Removal fills the gap with the last entry, which explains the orders expected
 * here.
 */
#include "RandDraws.h"
#include "TestCatalogue.h"

#include "logic/TaskGeneration.h"
#include "logic/TasksListTitles.h"
#include "platform/system/Rand.h"
#include "support/ProcessLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vantr::game::logic;
using logic_test::draws_since_seed;
using logic_test::TestCatalogue;
using logic_test::test_place;

namespace {

// Keeps the order of the places, so that a comparison also shows which slot each place ended in.
std::vector<int> ids_of(const std::vector<Place>& places)
{
    std::vector<int> ids;
    for (const Place& place : places)
        ids.push_back(place.id);
    return ids;
}

std::vector<std::string> names_of(const ObjDataList& records)
{
    std::vector<std::string> names;
    for (const auto& record : records)
        names.push_back(record->name);
    return names;
}

std::vector<std::string> names_of(const std::vector<ObjCreationData>& objs)
{
    std::vector<std::string> names;
    for (const ObjCreationData& obj : objs)
        names.push_back(obj.obj_name);
    return names;
}

} // namespace

// The last entry fills the gap, so removal does not shift the rest but changes the order. From 0,
// 1, 2 the removal of index 0 leaves 2, 1. Index 1 is then the last entry itself and is simply
// dropped.
TEST(TaskGeneration, RemovingAPlaceMovesTheLastIntoItsSlot)
{
    std::vector<Place> places = {test_place(0), test_place(1), test_place(2)};
    places[2].everpresent = false;
    remove_place_unordered(places, 0);
    EXPECT_EQ(ids_of(places), (std::vector<int>{2, 1}));
    EXPECT_FALSE(places[0].everpresent);  // every member moves
    remove_place_unordered(places, 1);
    EXPECT_EQ(ids_of(places), (std::vector<int>{2}));
}

// The chosen entries come in the order of drawing. A count above the number of entries ends when
// they run out: 7 of 3 gives three entries and three draws. The last draw is made although one
// candidate is left, and a count of 0 draws nothing.
TEST(TaskGeneration, RandomSubsetDrawsOncePerChoice)
{
    const std::vector<int> entries = {10, 11, 12};
    platform::srand(1);
    // 41 % 3 takes 12; 18467 % 2 takes 11 of {10, 11}; 6334 % 1 takes 10.
    EXPECT_EQ(random_subset(entries, 7), (std::vector<int>{12, 11, 10}));
    EXPECT_EQ(draws_since_seed(1), 3);

    platform::srand(1);
    EXPECT_TRUE(random_subset(entries, 0).empty());
    EXPECT_EQ(draws_since_seed(1), 0);

    platform::srand(1);
    // 41 % 4 takes b (d moves into its slot), 18467 % 3 takes c.
    EXPECT_EQ(random_strings({"a", "b", "c", "d"}, 2), (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(draws_since_seed(1), 2);
}

// A record is drawn first, then a place among those that fit it. A record without a fitting place
// is removed from the list and another is drawn. The answer holds the index of the place, then the
// index of the record in the shortened list, so it must be used before either list changes.
TEST(TaskGeneration, RandomPlaceForObjsDropsRecordsThatFitNoPlace)
{
    const TestCatalogue catalogue = {{"a", "t", {"shelf"}}, {"b", "t", {"shelf"}}, {"c", "t", {"floor"}}};
    std::vector<Place> places = {test_place(0, {"floor"}), test_place(1, {"wall"}), test_place(2, {"floor"})};
    struct Case
    {
        unsigned seed;
        std::pair<int, int> answer;
        std::vector<std::string> records_left;
        int draws;
    };
    // Seed 1: 41 % 3 draws c at once, 18467 % 2 its second place.
    // Seed 3: 48 % 3 draws a (gone, c moves to 0), 7196 % 2 draws c, 9294 % 2
    // its first place. Seed 4: 51 % 3 draws a, 17945 % 2 draws b (gone),
    // 27159 % 1 draws c, 386 % 2 its first place.
    const std::vector<Case> cases = {
        {1, {2, 2}, {"a", "b", "c"}, 2},
        {3, {0, 0}, {"c", "b"}, 3},
        {4, {0, 0}, {"c"}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        ObjDataList records = {catalogue.record("a"), catalogue.record("b"), catalogue.record("c")};
        // Each case works on its own copy, because the call writes the chosen record's name into
        // the place.
        std::vector<Place> board = places;
        platform::srand(c.seed);
        EXPECT_EQ(random_place_for_objs(catalogue.manager, records, board), c.answer);
        EXPECT_EQ(draws_since_seed(c.seed), c.draws);
        // The order shows the removal rule: with seed 3, c moved from the end into the slot of a,
        // which gives c, b.
        EXPECT_EQ(names_of(records), c.records_left);
        EXPECT_EQ(board[std::size_t(c.answer.first)].obj_name(), "c");
        EXPECT_EQ(ids_of(board), ids_of(places));  // places are named, not removed
    }

    ObjDataList records = {catalogue.record("a")};
    // Without places the call gives up at once: no draw, and the record stays in the list.
    std::vector<Place> none;
    platform::srand(1);
    EXPECT_EQ(random_place_for_objs(catalogue.manager, records, none), std::make_pair(-1, -1));
    EXPECT_EQ(draws_since_seed(1), 0);
    EXPECT_EQ(records.size(), 1u);
    std::vector<Place> wall = {test_place(0, {"wall"})};
    // With a place that does not fit, the answer is the same but the record is used up. A caller
    // can't tell the two apart by the indexes alone.
    EXPECT_EQ(random_place_for_objs(catalogue.manager, records, wall), std::make_pair(-1, -1));
    EXPECT_TRUE(records.empty());
}

// The order is the other way round here: a place is drawn first, then a record that fits it. Place
// 0 already has an object and place 1 has the wrong key, so neither is a candidate. The index
// given back counts in the list that was passed in, not among the candidates: the second candidate
// is reported as 3.
TEST(TaskGeneration, ChoosePlaceAndObjTakesOnlyEmptyPlaces)
{
    const TestCatalogue catalogue = {{"a", "t_a", {"shelf"}},
                                     {"b", "t_b", {"shelf"}},
                                     {"c", "t_a", {"shelf"}, false},
                                     {"d", "t_a", {"shelf"}, true, true},
                                     {"e", "t_e", {"floor"}}};
    const std::vector<Place> places = {test_place(0, {"shelf"}, "b"), test_place(1, {"floor"}),
                                       test_place(2, {"shelf"}), test_place(3, {"shelf"})};
    platform::srand(1);
    // Kept places 2 and 3 (41 % 2 takes place 3), their records a, b (18467 % 2 takes b).
    PlaceObjChoice choice = choose_place_and_obj(catalogue.manager, {catalogue.record("a"), catalogue.record("b")},
                                                 places);
    EXPECT_TRUE(choice.found);
    EXPECT_EQ(choice.place_index, 3);
    EXPECT_EQ(choice.obj_name, "b");
    EXPECT_EQ(draws_since_seed(1), 2);

    // By title t_a: a and the record that is not randomable, never the item.
    for (unsigned seed = 1; seed < 30; ++seed) {
        platform::srand(seed);
        choice = choose_place_and_obj_by_title_key(catalogue.manager, places, "t_a");
        EXPECT_TRUE(choice.obj_name == "a" || choice.obj_name == "c") << choice.obj_name;
        EXPECT_TRUE(choice.place_index == 2 || choice.place_index == 3);
    }
    platform::srand(1);
    // One empty place has the floor key and one record shows e, so the outcome does not depend on
    // the seed.
    choice = choose_place_and_obj_by_presentation_name(catalogue.manager, places, "e");
    EXPECT_EQ(choice.place_index, 1);
    EXPECT_EQ(choice.obj_name, "e");

    // A choice without an empty place is reported through found.
    const std::vector<Place> named = {test_place(0, {"shelf"}, "b")};
    EXPECT_FALSE(choose_place_and_obj(catalogue.manager, {catalogue.record("a")}, named).found);
}

// One choice gives as many creation records as there are windows, here two, which differ in their
// window index. The parent and the number come from the place, so they are set before the call.
TEST(TaskGeneration, PlaceRandomObjCreatesOneRecordPerWindow)
{
    const TestCatalogue catalogue = {{"a", "t_a", {"shelf"}}};
    std::vector<Place> places = {test_place(0, {"floor"}), test_place(1, {"shelf"}), test_place(2, {"floor"})};
    places[1].m_obj_creation_data.parent_id = "door";
    places[1].m_obj_creation_data.number = 4;
    ObjDataList records = {catalogue.record("a")};
    GeneratedObjs result;
    platform::srand(1);
    const PlacedObj placed = place_random_obj(catalogue.manager, result, records, places, 2);
    EXPECT_EQ(placed.obj_data, catalogue.record("a"));
    EXPECT_EQ(placed.place.id, 1);
    EXPECT_EQ(placed.place.obj_name(), "a");
    ASSERT_EQ(result.objs.size(), 2u);
    for (int window = 0; window < 2; ++window) {
        const ObjCreationData& obj = result.objs[std::size_t(window)];
        EXPECT_EQ(obj.obj_name, "a");
        EXPECT_EQ(obj.parent_id, "door");
        EXPECT_EQ(obj.number, 4);
        EXPECT_EQ(obj.first_position().window_index(), window);
        EXPECT_EQ(obj.first_position().position(), (vantr::math::Point2<float>{1.0f, 2.0f}));
    }
    // Both the place and the record are used up, so neither can be chosen again.
    EXPECT_EQ(ids_of(places), (std::vector<int>{0, 2}));
    EXPECT_TRUE(records.empty());
    // With no records left the call returns null and adds nothing to the result.
    EXPECT_EQ(place_random_obj_data(catalogue.manager, result, records, places, 1), nullptr);
    EXPECT_EQ(result.objs.size(), 2u);
}

TEST(TaskGeneration, FinalPresentationOfAMissingNameIsEmpty)
{
    TestCatalogue catalogue = {{"a", "t_a", {}}};
    catalogue.add({"lost", "t", {}, true, false, true, "gone"});
    // The record "lost" stays in the catalogue while the presentation it refers to is gone. This
    // separates an unknown object from a known object with a broken reference.
    catalogue.manager.data()->presentations.erase("gone");
    const testsupport::ProcessLog log;
    EXPECT_EQ(data_of_final_presentation(catalogue.manager, "none"), nullptr);
    EXPECT_EQ(final_presentation_title_key(catalogue.manager, "lost"), "");
    EXPECT_EQ(final_presentation_file_name(catalogue.manager, "a"), "a");
    EXPECT_EQ(final_presentation_title_key(catalogue.manager, "a"), "t_a");
    // Each failed lookup logs its own line once, and the two lookups of "a" add none.
    EXPECT_EQ(log.count("EXPECT: objs_data_manager.exist(obj_name)\n"), 1u);
    EXPECT_EQ(log.count("EXPECT: objs_data_manager.presentation_exists(presentation_name)\n"), 1u);
}

// The pool leaves out d, which is not randomable, and e, which is an item. It comes out in name
// order and not in the order of the catalogue, so a seed draws the same record however the
// catalogue was filled.
TEST(TaskGeneration, PoolAndRemovalsByTitleAndPresentation)
{
    const TestCatalogue catalogue = {{"b", "t_1", {"shelf"}},
                                     {"a", "t_1", {"shelf"}},
                                     {"c", "t_2", {"floor"}},
                                     {"d", "t_1", {"shelf"}, false},
                                     {"e", "t_3", {"shelf"}, true, true},
                                     {"f", "t_2", {"floor"}, true, false, true, "c"}};
    EXPECT_EQ(names_of(objs_data_of_map(make_objs_data_map(catalogue.manager))),
              (std::vector<std::string>{"a", "b", "c", "f"}));
    EXPECT_EQ(names_of(objs_data_of_map(make_objs_data_map(catalogue.manager, KeysHolder("floor")))),
              (std::vector<std::string>{"c", "f"}));

    ObjDataList records = objs_data_of_map(make_objs_data_map(catalogue.manager));
    // Removing by title takes a and b together, since both have t_1.
    remove_objs_with_title_key(catalogue.manager, records, "t_1");
    EXPECT_EQ(names_of(records), (std::vector<std::string>{"c", "f"}));
    // Object f shows the presentation of c, so one name removes both.
    remove_objs_with_presentation_name(records, "c");
    EXPECT_TRUE(records.empty());
}

// The percentage says how many of the objects not always present may stay, and objects that the
// task list contains are passed over. The flags run parallel to the objects, one for each index.
TEST(TaskGeneration, ThinningRemovesOnlyObjectsTheTaskDoesNotNeed)
{
    const TestCatalogue catalogue = {{"w", "t_w"}, {"x", "t_x"}, {"y", "t_y"}, {"z", "t_z"}, {"fixed", "t_f"}};
    // Objects 1 and 3 are the task's; 0, 2 and 4 may go; 5 is always there.
    const std::vector<std::string> objs = {"w", "x", "y", "z", "fixed", "fixed"};
    const std::vector<bool> everpresents = {false, false, false, false, true, true};
    struct Case
    {
        float percentage;
        std::vector<std::string> kept;
        int draws;
    };
    // Four objects not always present, two of them the task's: 50 per cent
    // removes two (both others: 41 % 2 draws y, 18467 % 1 then w), 75 per
    // cent one (y), 0 per cent both others; the percentage is clamped.
    const std::vector<Case> cases = {
        {100.0f, {"w", "x", "y", "z", "fixed", "fixed"}, 0},
        {50.0f, {"fixed", "x", "fixed", "z"}, 2},
        {75.0f, {"w", "x", "fixed", "z", "fixed"}, 1},
        {0.0f, {"fixed", "x", "fixed", "z"}, 2},
        {-20.0f, {"fixed", "x", "fixed", "z"}, 2},
        {180.0f, {"w", "x", "y", "z", "fixed", "fixed"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percentage);
        GeneratedObjs result;
        // The titles t_x and t_z are what protects objects x and z.
        auto tasks = std::make_shared<TasksListTitles>();
        tasks->add_title("t_x");
        tasks->add_title("t_z");
        result.tasks_list = tasks;
        for (const std::string& name : objs)
            result.objs.push_back({name, "", {}, {}, "", false, 0});
        platform::srand(1);
        remove_not_everpresent_objs(result, everpresents, c.percentage, catalogue.manager);
        EXPECT_EQ(names_of(result.objs), c.kept);
        EXPECT_EQ(draws_since_seed(1), c.draws);
    }

    GeneratedObjs result;
    result.tasks_list = std::make_shared<TasksListTitles>();
    // Ten objects against nine flags: the mismatch is logged and no object is removed, although 0
    // per cent would otherwise thin the list.
    result.objs.resize(10);
    const testsupport::ProcessLog log;
    remove_not_everpresent_objs(result, std::vector<bool>(9, false), 0.0f, catalogue.manager);
    EXPECT_EQ(result.objs.size(), 10u);
    EXPECT_EQ(log.count("EXPECT: objs_num == everpresents.size()\n"), 1u);
}
