/*
 * Checks how each kind of task list matches objects to its elements, counts takes, gives tips and
 * reports completed elements. Some tests install the list in a TaskListLevel and take objects
 * through the game; the level then records each erased element with its group and its state at
 * that moment. Others call take_element on a list directly, where -1 means that no element was
 * completed and another value is the element's index. Lists are filled before the level starts.
 * The shown groups and the tips draw from platform::rand, so the expected results depend on the
 * seed and on the order of calls.
 */
#include "LogicStreamKit.h"
#include "TaskListLevel.h"

#include "logic/DynObjInfo.h"
#include "logic/DynamicObjData.h"
#include "logic/TaskElementQueries.h"
#include "logic/TasksListDifferences.h"
#include "logic/TasksListGroups.h"
#include "logic/TasksListImages.h"
#include "logic/TasksListPairs.h"
#include "logic/TasksListTitles.h"
#include "platform/system/CodePage.h"
#include "platform/system/Rand.h"
#include "support/ProcessLog.h"
#include "vantr/Exception.h"

#include <gtest/gtest.h>

using namespace vantr::game::logic;
using logic_test::TaskListLevel;
using Erased = TaskListLevel::Erased;
using Ids = std::vector<int>;
using Set = TasksList::IndexSet;

namespace {

// Keeps the order of the list, which matters where a tip offers two objects.
std::vector<std::string> names_of(const TasksList::MaterialList& objs)
{
    std::vector<std::string> names;
    for (const auto& obj : objs)
        names.push_back(obj->name());
    return names;
}

// Builds a holder with several keys in one expression, as the objects and groups below need.
KeysHolder keys_of(std::initializer_list<const char*> keys)
{
    KeysHolder holder;
    for (const char* key : keys)
        holder.add(key);
    return holder;
}

} // namespace

// Each take completes one element, the lowest open one, so two elements of the same title need two
// objects. The object "lost" has the right title when it is placed, but its presentation is erased
// from the catalogue after the start, and from then on it matches nothing.
TEST(TasksListTitles, TwoElementsOfOneTitleNeedTwoObjectsAndAnUnknownPresentationMatchesNothing)
{
    auto list = std::make_shared<TasksListTitles>();
    list->add_title("cup");
    list->add_title("cup");
    list->set_output_group_size(2);
    TaskListLevel level(list);
    level.place("x", "cup");
    level.place("y", "cup");
    level.place("lost", "cup");
    level.start();
    level.level.creator.catalogue->data()->presentations.erase("lost");

    EXPECT_FALSE(list->accepts(level.obj("lost")));
    EXPECT_TRUE(list->open_elements(level.obj("lost")).empty());
    EXPECT_EQ(list->open_elements(level.obj("y")), (std::vector<int>{0, 1}));
    // Both the take (9) and the erased element (33) are posted, in this order. A take that
    // completes nothing posts 9 alone, as the pairs and groups tests show.
    EXPECT_EQ(level.take("y"), (Ids{9, 33}));
    EXPECT_EQ(level.take("x"), (Ids{9, 33}));
    // When the subscriber hears of an element, it is already marked as done and already gone from
    // the shown groups. Code that reacts to action 33 can rely on this state.
    EXPECT_EQ(level.erased, (std::vector<Erased>{{0, 0, true, false}, {0, 1, true, false}}));
    EXPECT_EQ(list->remaining(), 0u);
    EXPECT_FALSE(list->accepts(level.obj("lost")));
}

// The question is asked with a name, so the answer comes from the catalogue and not from the
// objects in play. An unknown name and a known name without its presentation both give false, but
// log different lines.
TEST(TasksListTitles, ContainsObjByTheTitleOfTheCataloguePresentation)
{
    auto list = std::make_shared<TasksListTitles>();
    list->add_title("cup");
    TaskListLevel level(list);
    level.place("x", "cup");
    level.place("k", "key");
    level.place("lost", "cup");
    level.start();
    const ObjsDataManager& catalogue = *level.level.creator.catalogue;
    catalogue.data()->presentations.erase("lost");

    const testsupport::ProcessLog log;
    EXPECT_TRUE(list->contains_obj("x", catalogue));
    EXPECT_FALSE(list->contains_obj("k", catalogue));
    EXPECT_FALSE(list->contains_obj("zz", catalogue));
    EXPECT_FALSE(list->contains_obj("lost", catalogue));
    EXPECT_EQ(log.count("EXPECT: exist(zz)\n"), 1u);
    EXPECT_EQ(log.count("EXPECT: presentation_exists(presentation_name)\n"), 1u);
}

// The shown group is drawn on first use, so seeding after the start puts that draw inside the
// sequence followed here. The first tip takes two values, the choice of the bonus group one and
// the second tip one, which leaves 19169 as the next.
TEST(TasksListTitles, ATipPointsAtAnAcceptedObjectOrAtTheBonusGroupsTitle)
{
    auto list = std::make_shared<TasksListTitles>();
    list->add_title("cup");
    list->add_title("key");
    list->set_output_group_size(1);
    TaskListLevel level(list);
    level.place("x", "cup");
    level.place("y", "cup");
    level.place("k", "key");
    level.start();
    // Seed 1 draws 41, 18467, 6334, 26500, 19169, ...
    platform::srand(1);
    EXPECT_EQ(names_of(list->hint_objs(level.level.game.objs())), std::vector<std::string>{"k"})
        << "41 % 2 shows the key; 18467 % 1 picks it";
    ASSERT_TRUE(list->choose_output_group_1(1));
    // With a bonus group chosen, the tip follows its title and not the main group's: the group
    // holds the cup, x and y both fit, and 26500 % 2 takes the first.
    EXPECT_EQ(names_of(list->hint_objs(level.level.game.objs())), std::vector<std::string>{"x"}) << "26500 % 2";
    EXPECT_EQ(platform::rand(), 19169);
}

// The list has a single element that stands for all three differences. The first two takes return
// -1 and the third returns index 0. The level runs on a separate titles list and serves to supply
// a material object; the list under test is called directly.
TEST(TasksListDifferences, EveryTakeCountsAndTheLastCompletesTheElement)
{
    TasksListDifferences list(3);
    auto titles = std::make_shared<TasksListTitles>();
    TaskListLevel level(titles);
    level.place("d", "d");
    level.start();
    const MaterialObj& obj = level.obj("d");
    EXPECT_EQ(list.size(), 1u);
    EXPECT_EQ(list.open_elements(obj), std::vector<int>{0});
    EXPECT_EQ(list.take_element(obj), -1);
    EXPECT_EQ(list.take_element(obj), -1);
    EXPECT_TRUE(list.accepts(obj));
    EXPECT_EQ(list.take_element(obj), 0);
    EXPECT_EQ(list.num_left(), 0);
    EXPECT_FALSE(list.accepts(obj));
    EXPECT_TRUE(list.open_elements(obj).empty());
    // This list can't tell from a name whether an object belongs to it, so a caller has to be
    // ready for the exception.
    try {
        list.contains_obj("d", *level.level.creator.catalogue);
        ADD_FAILURE() << "the differences list answered contains_obj";
    } catch (const vantr::Exception& error) {
        EXPECT_STREQ(error.what(), "NOT IMPLEMENTED");
    }
}

// An object with a twin of the same name at the same position in the other window is no
// difference. The pair x is therefore left out. d has no counterpart, m and n share a position but
// not a name, and the two y stand one unit apart, so these five remain as candidates.
TEST(TasksListDifferences, ATipNeverPointsAtAnObjectWithATwinInTheOtherWindow)
{
    auto list = std::make_shared<TasksListDifferences>(3);
    TaskListLevel level(list);
    logic_test::TestLevel& scene = level.level;
    scene.marking.windows() = {{0, 0, 512, 768}, {512, 0, 1024, 768}};
    scene.place("x", {100.0f, 100.0f}, 1, 0);
    scene.place("x", {100.0f, 100.0f}, 1, 1);
    scene.place("d", {200.0f, 100.0f}, 1, 0);
    scene.place("m", {300.0f, 300.0f}, 1, 0);
    scene.place("n", {300.0f, 300.0f}, 1, 1);
    scene.place("y", {400.0f, 100.0f}, 1, 0);
    scene.place("y", {400.0f, 101.0f}, 1, 1);
    // A dynamic object without a twin in the other window. It would look like a difference by the
    // rule for names and positions, yet a tip must not point at it.
    auto box_record = std::make_shared<DynamicObjData>();
    box_record->name = "box";
    scene.creator.catalogue->data()->objs["box"] = box_record;
    DynObjInfo box;
    box.obj_name = "box";
    box.id = "d1";
    box.states.emplace_back();
    box.states.back().position = PlacePosition(0, 0, {600.0f, 600.0f}, 1, true);
    scene.marking.dyn_objs().push_back(box);
    level.start();
    // Makes sure that the box is really in play; otherwise the check below that it is not offered
    // would show nothing.
    ASSERT_FALSE(scene.game.dyn_obj("d1").expired());
    platform::srand(1);  // 41 % 5 of d, m, n and both y
    EXPECT_EQ(names_of(list->hint_objs(scene.game.objs())), std::vector<std::string>{"m"});
    // More draws from the same sequence, because a single tip could miss a wrong candidate by
    // chance.
    for (int i = 0; i < 20; ++i) {
        const std::vector<std::string> hint = names_of(list->hint_objs(scene.game.objs()));
        EXPECT_NE(hint, std::vector<std::string>{"x"});
        EXPECT_NE(hint, std::vector<std::string>{"box"});
    }
}

// In mode 1 the titles only give the number of pairs: three titles make one element that needs six
// takes. num_left drops with every second take, from 3 to 2 and finally to 0. take_element counts
// without comparing the objects, so the same object can serve for all six.
TEST(TasksListPairs, InModeNumEveryOtherTakeEndsAPairAndTheElementEndsWithTheLast)
{
    TasksListPairs list(1);
    list.add_title("cup");
    list.add_title("key");
    list.add_title("vase");
    EXPECT_EQ(list.size(), 1u);
    TaskListLevel level(std::make_shared<TasksListTitles>());
    level.place("x", "cup");
    level.start();
    const MaterialObj& obj = level.obj("x");
    EXPECT_EQ(list.take_element(obj), -1);
    EXPECT_EQ(list.take_element(obj), -1);
    EXPECT_EQ(list.num_left(), 2);
    EXPECT_EQ(list.take_element(obj), -1);
    EXPECT_EQ(list.num_left(), 2);
    EXPECT_EQ(list.take_element(obj), -1);
    EXPECT_EQ(list.take_element(obj), -1);
    // Five takes leave a pair half done, so the list must still accept one more object.
    EXPECT_TRUE(list.accepts(obj));
    EXPECT_EQ(list.take_element(obj), 0);
    EXPECT_EQ(list.num_left(), 0);
    EXPECT_FALSE(list.accepts(obj));
}

// In mode 0 each title is an element of its own. The first cup counts as taken but completes
// nothing, so num_left stays at 2 and 9 is posted alone. The second cup completes element 1, the
// cup's index in the order of adding.
TEST(TasksListPairs, InModeTitlesTheSecondObjectOfAPairCompletesItsTitle)
{
    auto list = std::make_shared<TasksListPairs>(0);
    list->add_title("key");
    list->add_title("cup");
    list->set_output_group_size(2);
    TaskListLevel level(list);
    level.place("x", "cup");
    level.place("y", "cup");
    level.place("v", "vase");
    level.start();
    EXPECT_FALSE(list->accepts(level.obj("v")));
    EXPECT_EQ(level.take("x"), Ids{9});
    EXPECT_EQ(list->num_taken(), 1);
    EXPECT_EQ(list->num_left(), 2);
    EXPECT_EQ(level.take("y"), (Ids{9, 33}));
    EXPECT_EQ(level.erased, (std::vector<Erased>{{0, 1, true, false}}));
    EXPECT_EQ(list->num_left(), 1);
    EXPECT_EQ(list->remaining(), 1u);
}

TEST(TasksListPairs, AStreamInTheMiddleOfAPairResumesThere)
{
    auto list = std::make_shared<TasksListPairs>();
    // The list is read before it is handed to the level, and the start must keep the progress from
    // the stream. If the count of takes were lost, the next cup would open a new pair and post 9
    // alone.
    ASSERT_TRUE(logic_test::read_all(logic_test::fixture("pairs_list.hex"), *list));
    TaskListLevel level(list);
    level.place("x", "cup");
    level.start();
    EXPECT_EQ(level.take("x"), (Ids{9, 33})) << "the fourth take ends the pair of the bonus group's cup";
    EXPECT_EQ(level.erased, (std::vector<Erased>{{1, 0, true, false}}));
    EXPECT_EQ(list->num_left(), 1);
}

// Mode 0 compares titles and mode 1 compares titles and keys, so the red and the blue cup are a
// pair in the first mode alone. Any other mode is reported in the log and pairs nothing, not even
// a presentation with itself.
TEST(TasksListPairs, PresentationsPairByTitleOrByTitleAndKeys)
{
    PresentationData cup_red;
    cup_red.title_key = "cup";
    cup_red.keys = keys_of({"red"});
    PresentationData cup_blue = cup_red;
    cup_blue.keys = keys_of({"blue"});
    EXPECT_TRUE(TasksListPairs(0).is_pair(cup_red, cup_blue));
    EXPECT_FALSE(TasksListPairs(1).is_pair(cup_red, cup_blue));
    EXPECT_TRUE(TasksListPairs(1).is_pair(cup_red, cup_red));
    const testsupport::ProcessLog log;
    EXPECT_FALSE(TasksListPairs(2).is_pair(cup_red, cup_red));
    EXPECT_EQ(log.count("EXPECT: false\n"), 1u);
}

// A tip here is a couple of objects, drawn among the possible couples. Three cups would make three
// couples; once the record of x is dynamic, y and z are the one couple left. The record is
// replaced after the start, which shows that the catalogue is asked when the tip is made.
TEST(TasksListPairs, ATipInModeNumOffersTwoLookAlikesButNoDynamicRecord)
{
    auto list = std::make_shared<TasksListPairs>(1);
    list->add_title("cup");
    TaskListLevel level(list);
    level.place("x", "cup");
    level.place("y", "cup");
    level.place("k", "key");
    level.place("z", "cup");
    level.start();
    auto dynamic = std::make_shared<DynamicObjData>();
    dynamic->name = "x";
    level.level.creator.catalogue->data()->objs["x"] = dynamic;
    platform::srand(1);
    EXPECT_EQ(names_of(list->hint_objs(level.level.game.objs())), (std::vector<std::string>{"y", "z"}));
    EXPECT_EQ(platform::rand(), 18467) << "one draw among one couple";
}

// Elements are matched by the name of the presentation, not by its title, which is t_cup here. The
// two cup elements differ in angle and mirroring, but a cup fits both.
TEST(TasksListImages, AnObjectCompletesTheLowestElementOnShowBonusGroupFirst)
{
    auto list = std::make_shared<TasksListImages>();
    list->add_item({"cup", 0.0f, false, false});
    list->add_item({"cup", 1.0f, true, false});
    list->add_item({"key", 0.0f, false, false});
    list->set_output_group_size(1);
    TaskListLevel level(list);
    level.place("cup", "t_cup");
    level.place("key", "t_key");
    level.start();

    // The calls are in the order of drawing: the main group is drawn first and gets element 2,
    // then the bonus group is drawn from 0 and 1 and gets 1.
    platform::srand(1);
    EXPECT_EQ(list->output_group_0(), (Set{2})) << "41 % 3";
    ASSERT_TRUE(list->choose_output_group_1(1));
    EXPECT_EQ(list->output_group_1(), (Set{1})) << "18467 % 2";
    // open_elements names the elements not yet done, on show or not. The take is stricter: it
    // completes element 1, which is on show in the bonus group, and passes over the lower element
    // 0.
    EXPECT_EQ(list->open_elements(level.obj("cup")), (std::vector<int>{0, 1}));
    EXPECT_EQ(level.take("cup"), (Ids{9, 33}));
    EXPECT_EQ(level.erased, (std::vector<Erased>{{1, 1, true, false}}));
    EXPECT_FALSE(list->accepts(level.obj("cup"))) << "element 0 is not on show";
    EXPECT_EQ(level.take("key"), (Ids{9, 33}));
    EXPECT_EQ(list->remaining(), 1u);

    const testsupport::ProcessLog log;
    EXPECT_TRUE(list->contains_obj("cup", *level.level.creator.catalogue));
    EXPECT_FALSE(list->contains_obj("zz", *level.level.creator.catalogue));
    EXPECT_EQ(log.count("EXPECT: exist(zz)\n"), 1u);
}

// Groups are numbered in the order of their title keys, so a_tools is element 0 although b_food
// was added first. A number may therefore shift while groups are still being added, and should be
// used after the last one is in.
TEST(TasksListGroups, GroupsAreNumberedByTitleKeyAndCompleteWithTheirLastObject)
{
    auto list = std::make_shared<TasksListGroups>();
    list->add_group_obj("b_food", keys_of({"fruit"}));
    list->add_group("a_tools", keys_of({"metal"}), 2);
    list->add_group_obj("a_tools", keys_of({"metal"}));
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ(list->group_at(0)->title_key, "a_tools");
    // Two from add_group and one more from add_group_obj.
    EXPECT_EQ(list->group_at(0)->num, 3);
    EXPECT_EQ(list->group_at(2), nullptr);
    {
        const testsupport::ProcessLog log;
        // Other keys for an existing group are logged and ignored, yet the object still counts:
        // the number goes from 1 to 2. The inner block keeps this log apart from the one opened
        // later.
        list->add_group_obj("b_food", keys_of({"red"}));
        EXPECT_EQ(log.count("EXPECT: m_groups[group_title_key].keys == keys\n"), 1u);
        EXPECT_EQ(list->group_at(1)->keys, keys_of({"fruit"}));
        EXPECT_EQ(list->group_at(1)->num, 2);
    }
    list->set_output_group_size(2);
    TaskListLevel level(list);
    // An object may have more keys than its group asks for: "metal" is enough, and the extra
    // "tool" does no harm.
    for (const char* name : {"hammer", "saw", "axe"})
        level.place(name, name).keys = keys_of({"metal", "tool"});
    level.place("apple", "apple").keys = keys_of({"fruit"});
    const std::string stone = "stone\xb8";  // a name in the narrow code page
    level.place(stone, stone);
    level.start();

    EXPECT_TRUE(list->accepts(level.obj("saw")));
    EXPECT_FALSE(list->accepts(level.obj(stone)));
    EXPECT_EQ(list->open_elements(level.obj("apple")), std::vector<int>{1});
    EXPECT_EQ(level.take("hammer"), Ids{9});
    EXPECT_EQ(level.take("saw"), Ids{9});
    // The group needs three objects, so the first two takes post 9 alone and the third also posts
    // 33.
    EXPECT_EQ(level.take("axe"), (Ids{9, 33}));
    EXPECT_EQ(level.erased, (std::vector<Erased>{{0, 0, true, false}}));

    const testsupport::ProcessLog log;
    // Called on the list directly with an object that has no keys and fits no group. The fixed
    // parts of the log line are converted from UTF-8, while the name goes in as it is, since its
    // last byte already belongs to the narrow code page.
    EXPECT_EQ(list->take_element(level.obj(stone)), -1);
    EXPECT_EQ(log.count(platform::utf8_to_ansi("EXPECT: Взят объект name = ") + stone +
                        platform::utf8_to_ansi(" , для которого нет группы\n")),
              1u);
}

// Finds an object for an element of any list kind: titles by title, groups by keys, images by the
// item's own name. The vase is placed first and shares the key "glass" with the cup, so an answer
// of "cup" shows that the match is made and not just the first object taken.
TEST(TaskElementQueries, ThePanelsPresentationAndTheDevelopersTake)
{
    auto titles = std::make_shared<TasksListTitles>();
    titles->add_title("t_cup");
    titles->add_title("t_none");
    titles->set_output_group_size(2);
    TaskListLevel level(titles);
    level.place("vase", "t_vase").keys = keys_of({"glass"});
    level.place("cup", "t_cup").keys = keys_of({"glass", "red"});
    level.start();
    Game& game = level.level.game;

    TasksListGroups groups;
    groups.add_group("g", keys_of({"red"}), 1);
    TasksListImages images;
    images.add_item({"cup", 0.0f, false, false});
    const testsupport::ProcessLog log;
    EXPECT_EQ(element_presentation_name(game, *titles, 0), "cup");
    EXPECT_EQ(element_presentation_name(game, groups, 0), "cup");
    EXPECT_EQ(element_presentation_name(game, images, 0), "cup");
    // Pairs are not supported here; the call logs that and returns an empty name. An index past
    // the end is handled the same way, with one line for each list kind.
    EXPECT_EQ(element_presentation_name(game, TasksListPairs(0), 0), "");
    EXPECT_EQ(log.count("EXPECT: M_NOT_IMPLEMENTED\n"), 1u);
    EXPECT_EQ(element_presentation_name(game, *titles, 2), "");
    EXPECT_EQ(log.count("EXPECT: element_index < tasks_list.titles().size()\n"), 1u);
    EXPECT_EQ(element_presentation_name(game, groups, 1), "");
    EXPECT_EQ(log.count("EXPECT: element_index < tasks_list.groups().size()\n"), 1u);

    // Drops the ids posted so far, so that the comparison below sees just the two takes that
    // follow.
    level.level.creator.take_posted();
    // No object has the title t_none, so this take fails with a log line. It posts nothing, since
    // the ids compared below come from the next call alone.
    take_element_obj(game, *titles, 1);
    EXPECT_EQ(log.count("EXPECT: ok\n"), 1u);
    take_element_obj(game, *titles, 0);
    // The 8 comes in addition to the 9 and 33 of an ordinary take.
    EXPECT_EQ(level.level.creator.take_posted(), (Ids{8, 9, 33}));
    take_element_obj(game, images, 5);
    EXPECT_EQ(log.count("EXPECT: element_index < items.size()\n"), 1u);
}
