/*
 * Checks the forecasts that tell whether a level's places can take the objects a generator may
 * choose. FillChecker works on required lists plus picks from a pool, keys_can_fill on groups with
 * a number of missing objects, and level_need splits such a group into objects sure to come and
 * candidates for the remaining picks. The last test looks at the matching of objects to places
 * beneath them. The answers are cautious: true means that an unlucky choice of places or picks
 * cannot leave an object without a place.
 */
#include "TestCatalogue.h"

#include "logic/FillChecker.h"
#include "logic/KeysFillCheck.h"
#include "logic/PlacesMatching.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vantr::game::logic;
using logic_test::TestCatalogue;
using logic_test::test_place;

namespace {

// Shelf records fit shelf places only, floor records floor places only;
// "any" fits both, and a place without keys takes every record.
TestCatalogue board_catalogue()
{
    return {{"a", "t_a", {"shelf"}},
            {"b", "t_b", {"shelf"}},
            {"c", "t_c", {"shelf"}},
            {"f", "t_f", {"floor"}},
            {"any", "t_any", {"shelf", "floor"}},
            {"nowhere", "t_nowhere", {"roof"}}};
}

// Makes one place per key and numbers it by its position in the list, so place 0 is the first key
// given.
std::vector<Place> board(std::vector<const char*> place_keys)
{
    std::vector<Place> places;
    for (const char* key : place_keys)
        places.push_back(test_place(int(places.size()), {key}));
    return places;
}

// Looks the names up in the catalogue given, so the records are the same ones its manager knows.
ObjsDataManager::ObjDataList records(const TestCatalogue& catalogue, std::vector<const char*> names)
{
    ObjsDataManager::ObjDataList list;
    for (const char* name : names)
        list.push_back(catalogue.record(name));
    return list;
}

} // namespace

TEST(FillChecker, SmallBoards)
{
    const TestCatalogue catalogue = board_catalogue();
    struct Case
    {
        const char* what;
        // An inner list stands for one required object, which any one of its records may serve.
        // The outer order is the order in which they are placed.
        std::vector<std::vector<const char*>> required;
        std::vector<const char*> pool;
        // How many objects are taken from the pool. Being unsigned, 0u - 3u is 4294967293 and
        // exceeds the pool like any other pick that is too large.
        unsigned pick;
        std::vector<const char*> places;
        bool fillable;
    };
    // Required lists and the pool are judged differently. {"nowhere", "a"} as a required list
    // passes on one shelf because "a" fits, while a pick of 1 from "a" and "nowhere" fails even
    // with two shelves, because the pick may fall on "nowhere".
    const std::vector<Case> cases = {
        {"a required object that fits no place", {{"nowhere"}}, {}, 0, {"shelf"}, false},
        {"a required list served by any of its records", {{"nowhere", "a"}}, {}, 0, {"shelf"}, true},
        {"two required objects on one place", {{"a"}, {"b"}}, {}, 0, {"shelf", "floor"}, false},
        {"two required objects on two places", {{"a"}, {"b"}}, {}, 0, {"shelf", "shelf"}, true},
        // The first may take the shelf the second needs, whatever else it fits.
        {"an earlier object may take the only place", {{"any"}, {"a"}}, {}, 0, {"floor", "shelf"}, false},
        {"a later object with a place to spare", {{"a"}, {"any"}}, {}, 0, {"floor", "shelf"}, true},
        {"a pick above the pool", {}, {"a"}, 2, {"shelf", "shelf", "shelf"}, false},
        {"a pick of 0 takes nothing", {}, {"nowhere", "a"}, 0, {}, true},
        // Computed unsigned by the generators: a list longer than the task
        // asks for more picks than any pool holds.
        {"a list longer than the task", {{"a"}}, {"nowhere"}, 0u - 3u, {"shelf"}, false},
        {"the required object takes the picked one's place", {{"c"}}, {"a", "b"}, 1, {"shelf"}, false},
        {"room for the required object and one picked", {{"c"}}, {"a", "b"}, 1, {"shelf", "shelf"}, true},
        {"one pick of two kinds, each with its place", {}, {"a", "f"}, 1, {"shelf", "floor"}, true},
        {"two picks of shelf objects on one shelf", {}, {"a", "b"}, 2, {"shelf", "floor"}, false},
        {"a picked object that fits nothing", {}, {"a", "nowhere"}, 1, {"shelf", "shelf"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<ObjsDataManager::ObjDataList> required;
        for (const auto& list : c.required) {
            required.emplace_back();
            for (const char* name : list)
                required.back().push_back(catalogue.record(name));
        }
        EXPECT_EQ(FillChecker::can_fill(catalogue.manager, required, records(catalogue, c.pool), c.pick,
                                        board(c.places)),
                  c.fillable);
    }
}

// level_need hands the missing objects to the candidates shown least, one level at a time. Full
// rounds go to sure; the rest that does not cover a whole level is the returned pick, made among
// possible.
TEST(KeysFillCheck, LevelNeedWaterFilling)
{
    const TestCatalogue catalogue = board_catalogue();
    const auto p = catalogue.record("a");
    const auto q = catalogue.record("b");
    const auto s = catalogue.record("c");
    struct Case
    {
        const char* what;
        // Holds the candidates, how often each has been shown so far, and how many objects are
        // missing.
        GroupNeed need;
        ObjsDataManager::ObjDataList sure;
        ObjsDataManager::ObjDataList possible;
        unsigned pick;
    };
    // In the first case p and q rise from 0 to 1 and then to 2, which uses four of the five. Now
    // p, q and s are level at 2, and the one left may be any of them: pick 1. In the fourth case q
    // rises to 1 first, so it also leads the possible list.
    const std::vector<Case> cases = {
        {"counts 0, 0, 2 and five missing", {{p, q, s}, {0, 0, 2}, 5}, {p, q, p, q}, {p, q, s}, 1},
        {"nothing missing", {{p, q}, {0, 0}, 0}, {}, {}, 0},
        {"no candidates", {{}, {}, 3}, {}, {}, 0},
        {"the least shown first, equal counts in candidate order", {{p, q, s}, {1, 0, 1}, 2}, {q}, {q, p, s}, 1},
        {"exactly one round", {{p, q}, {0, 0}, 2}, {p, q}, {p, q}, 0},
        {"one candidate, three missing", {{p}, {4}, 3}, {p, p, p}, {p}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ObjsDataManager::ObjDataList sure;
        ObjsDataManager::ObjDataList possible;
        EXPECT_EQ(level_need(c.need, sure, possible), c.pick);
        EXPECT_EQ(sure, c.sure);
        EXPECT_EQ(possible, c.possible);
    }
}

TEST(KeysFillCheck, GroupsOnSmallBoards)
{
    const TestCatalogue catalogue = board_catalogue();
    const auto a = catalogue.record("a");
    const auto b = catalogue.record("b");
    const auto f = catalogue.record("f");
    const auto nowhere = catalogue.record("nowhere");
    struct Case
    {
        const char* what;
        std::vector<GroupNeed> needs;
        std::vector<const char*> places;
        bool fillable;
    };
    // Groups are served in order, and a group may take any place its objects fit. With a single
    // shelf the first group uses it up and "b" has none. Two copies of "a" need two shelves; the
    // floor does not help.
    const std::vector<Case> cases = {
        {"candidates that fit no place", {{{nowhere}, {0}, 1}}, {"shelf", "floor"}, false},
        {"two of one kind on two places", {{{a}, {0}, 2}}, {"shelf", "shelf"}, true},
        {"two of one kind on one place", {{{a}, {0}, 2}}, {"shelf", "floor"}, false},
        {"an earlier group takes the later one's place", {{{a}, {0}, 1}, {{b}, {0}, 1}}, {"shelf"}, false},
        {"two groups, a place each", {{{a}, {0}, 1}, {{b}, {0}, 1}}, {"shelf", "shelf"}, true},
        {"groups of different places", {{{a}, {0}, 1}, {{f}, {0}, 1}}, {"floor", "shelf"}, true},
        {"a pick among candidates, one of which has no place", {{{a, nowhere}, {0, 0}, 1}}, {"shelf"}, false},
        {"a pick among candidates that all fit", {{{a, b}, {0, 0}, 1}}, {"shelf"}, true},
        {"no needs", {}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(keys_can_fill(catalogue.manager, c.needs, board(c.places)), c.fillable);
    }
}

TEST(KeysFillCheck, APossibleObjectTakesThePlaceOfOneOfAnotherGroupThatCanMove)
{
    // Places 0 and 1 are open. Group 0 may place y (fits 0) or z (fits 1)
    // and has placed y; v of group 1 fits only 0 (and the blocked 2).
    enum Node { q, y, z, v };
    // The nodes are listed in the order of the enum, so a node's value is its index here. A node
    // has the places it fits and then its group: y and z belong to group 0, q and v to group 1.
    PlacesMatching matching(3, {{{0, 1}, 1}, {{0}, 0}, {{1}, 0}, {{0, 2}, 1}});
    std::vector<NeedGraph> graphs(2);
    graphs[0].possible = {y, z};
    graphs[0].pick_count = 1;
    graphs[1].possible = {v};
    graphs[1].pick_count = 1;

    // Opens the places q could use, 0 and 1, and blocks place 2, so the matching answers whether
    // the others can fill what q needs.
    matching.restrict_to(q);
    match_possible(matching, graphs, graphs[0], 1);
    EXPECT_EQ(matching.place_state(0), y);
    EXPECT_EQ(matching.place_state(1), FillMatcher::free_place);

    // v can use only place 0, where y stands. Group 0 must still have one object placed, so z
    // takes place 1 in y's stead, and q would find no free place.
    match_possible(matching, graphs, graphs[1], 1);
    EXPECT_EQ(matching.place_state(0), v);
    EXPECT_EQ(matching.held_place(v), 0);
    EXPECT_EQ(matching.place_state(1), z);
    EXPECT_EQ(matching.held_place(z), 1);
    EXPECT_EQ(matching.held_place(y), -1);
    EXPECT_EQ(matching.place_state(2), FillMatcher::blocked);
    EXPECT_FALSE(matching.has_free_place());

    // A new test starts from an empty matching.
    matching.restrict_to(v);
    EXPECT_EQ(matching.held_place(v), -1);
    EXPECT_EQ(matching.place_state(1), FillMatcher::blocked);
    EXPECT_TRUE(matching.has_free_place());
}
