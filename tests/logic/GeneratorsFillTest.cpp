#include "TestCatalogue.h"

#include "logic/NecessaryObjectsImages.h"
#include "logic/NecessaryObjectsKeys.h"
#include "logic/TasksListGroups.h"
#include "platform/system/Rand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace logic_test;
using namespace vantr::game::logic;

// Small random levels: a catalogue of up to six records and up to six
// places over three keys, some places fixed to an object. The boards
// come from their own generator, so the game's sequence is untouched.
class Board
{
public:
    explicit Board(unsigned seed) : m_random(seed)
    {
        const int records = pick(3, 6);
        for (int i = 0; i < records; ++i) {
            const std::string name = "R" + std::to_string(i);
            catalogue.add({name, "t" + std::to_string(i), {}, chance(6, 7), chance(1, 10)});
            for (const char* key : {"a", "b", "c"})
                if (chance(1, 2))
                    catalogue.manager.presentation_data(name)->keys.add(key);
            names.push_back(name);
        }
        const int place_count = pick(1, 6);
        for (int i = 0; i < place_count; ++i) {
            Place place = test_place(i, {}, chance(1, 5) ? names[std::size_t(pick(0, records - 1))] : "",
                                     chance(1, 2));
            for (const char* key : {"a", "b", "c"})
                if (chance(1, 4))
                    place.keys.add(key);
            places.push_back(place);
        }
    }

    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }
    bool chance(int in, int of) { return pick(1, of) <= in; }

    TestCatalogue catalogue;
    std::vector<std::string> names;  // each record's own presentation too
    std::vector<Place> places;

private:
    std::minstd_rand m_random;
};

constexpr unsigned kBoards = 400;
constexpr unsigned kRuns = 200;

// Runs the generation 200 times on every board whose checks pass; a board
// on which some run leaves the task short must be of the kind the checks
// are known to pass over (`known_gap`). Answers how many boards passed the
// checks.
int boards_filled(const std::function<bool(Board&)>& make_task, const std::function<bool(unsigned seed)>& whole,
                  const std::function<bool()>& known_gap, Board*& board)
{
    int checked = 0;
    for (unsigned board_seed = 1; board_seed <= kBoards; ++board_seed) {
        Board current(board_seed);
        board = &current;
        if (!make_task(current))
            continue;
        ++checked;
        for (unsigned seed = 1; seed <= kRuns; ++seed) {
            platform::srand(seed);
            if (!whole(seed)) {
                EXPECT_TRUE(known_gap()) << "board " << board_seed << " seed " << seed;
                break;
            }
        }
    }
    return checked;
}

TEST(GeneratorsFill, KeysTaskIsWholeWheneverTheCheckPasses)
{
    // The known gap: a group whose only records are not randomable passes
    // both checks (the catalogue check takes any record, the fill check
    // tests only randomable ones) and the generator places none of them.
    NecessaryObjectsKeys keys;
    Board* board = nullptr;
    const int checked = boards_filled(
        [&keys](Board& b) {
            keys.m_groups.clear();
            const int groups = b.pick(1, 2);
            for (int g = 0; g < groups; ++g)
                keys.m_groups.push_back(
                    {"g" + std::to_string(g), KeysHolder(std::string(1, char('a' + b.pick(0, 2)))), b.pick(1, 3)});
            return keys.check_objs(b.catalogue.manager) && keys.check_marking(b.catalogue.manager, b.places);
        },
        [&](unsigned) {
            GeneratedObjs result;
            keys.generate_objs(result, board->catalogue.manager, board->places, float(board->pick(0, 100)),
                               float(board->pick(0, 100)));
            const auto& built = dynamic_cast<const TasksListGroups&>(*result.tasks_list).groups();
            return std::all_of(keys.m_groups.begin(), keys.m_groups.end(), [&built](const TaskGroup& group) {
                const auto found = built.find(group.title_key);
                return found != built.end() && found->second.num == group.num;
            });
        },
        [&] {
            return std::any_of(keys.m_groups.begin(), keys.m_groups.end(), [&](const TaskGroup& group) {
                return board->catalogue.manager.objs_data_with_keys(group.keys, true, true).empty();
            });
        },
        board);
    EXPECT_GT(checked, 20);
}

TEST(GeneratorsFill, ImagesTaskIsWholeWheneverTheCheckPasses)
{
    // The known gaps: the fill check gives each listed name the places the
    // names listed before it may take, but the generator places the names
    // in a random order, so with two names or more to draw places for, a
    // later one may crowd out an earlier one; and the check's pool still
    // holds the records of the listed names, which the generator's top-up
    // no longer draws once their elements are in the task.
    NecessaryObjectsImages images(1);
    Board* board = nullptr;
    const int checked = boards_filled(
        [&images](Board& b) {
            images.m_num = b.pick(1, 4);
            images.m_presentation_names.clear();
            for (int i = b.pick(1, 3); i > 0; --i)
                images.m_presentation_names.push_back(b.names[std::size_t(b.pick(0, int(b.names.size()) - 1))]);
            return images.check_objs(b.catalogue.manager) && images.check_marking(b.catalogue.manager, b.places);
        },
        [&](unsigned) {
            GeneratedObjs result;
            images.generate_objs(result, board->catalogue.manager, board->places, float(board->pick(0, 100)),
                                 float(board->pick(0, 100)));
            return result.tasks_list->size() == unsigned(images.m_num);
        },
        [&] {
            std::vector<std::string> drawn = images.m_presentation_names;
            for (const Place& place : board->places)
                if (const auto at = std::find(drawn.begin(), drawn.end(), place.obj_name()); at != drawn.end())
                    drawn.erase(at);
            const bool pool_holds_listed =
                images.m_num > int(images.m_presentation_names.size()) &&
                std::any_of(drawn.begin(), drawn.end(), [&](const std::string& name) {
                    return !board->catalogue.manager.objs_data_with_presentation(name, true, true).empty();
                });
            return drawn.size() >= 2 || pool_holds_listed;
        },
        board);
    EXPECT_GT(checked, 20);
}

// The smallest boards of the known gaps: each passes both checks, and
// some run leaves its task short.
TEST(GeneratorsFill, KnownGapsOfTheChecks)
{
    {
        // Keys: the group's only record is not randomable.
        const TestCatalogue catalogue{{"R1", "t1", {"a"}, false}};
        NecessaryObjectsKeys keys;
        keys.m_groups = {{"g", KeysHolder("a"), 1}};
        const std::vector<Place> places{test_place(0)};
        ASSERT_TRUE(keys.check_objs(catalogue.manager));
        ASSERT_TRUE(keys.check_marking(catalogue.manager, places));
        GeneratedObjs result;
        keys.generate_objs(result, catalogue.manager, places, 100.0f, 100.0f);
        EXPECT_EQ(result.tasks_list->size(), 0u);
    }
    auto short_runs = [](const NecessaryObjectsImages& images, const TestCatalogue& catalogue,
                         const std::vector<Place>& places) {
        EXPECT_TRUE(images.check_objs(catalogue.manager));
        EXPECT_TRUE(images.check_marking(catalogue.manager, places));
        int short_count = 0;
        for (unsigned seed = 1; seed <= kRuns; ++seed) {
            platform::srand(seed);
            GeneratedObjs result;
            images.generate_objs(result, catalogue.manager, places, 0.0f, 100.0f);
            short_count += result.tasks_list->size() < unsigned(images.m_num) ? 1 : 0;
        }
        return short_count;
    };
    {
        // Images, order: R1 fits only the "a" place, R0 both; R0 drawn
        // first may take the "a" place.
        const TestCatalogue catalogue{{"R0", "t0", {"a", "b"}}, {"R1", "t1", {"a"}}};
        NecessaryObjectsImages images(1);
        images.m_num = 2;
        images.m_presentation_names = {"R1", "R0"};
        const int short_count = short_runs(images, catalogue, {test_place(0, {"b"}), test_place(1, {"a"})});
        EXPECT_GT(short_count, 0);
        EXPECT_LT(short_count, int(kRuns));
    }
    {
        // Images, pool: the one object to top up with is the listed one.
        const TestCatalogue catalogue{{"R0", "t0"}};
        NecessaryObjectsImages images(1);
        images.m_num = 2;
        images.m_presentation_names = {"R0"};
        EXPECT_EQ(short_runs(images, catalogue, {test_place(0), test_place(1)}), int(kRuns));
    }
}

} // namespace
