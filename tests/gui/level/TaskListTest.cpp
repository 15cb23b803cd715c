// The task list panel on the hall: the grid filled column by column, the
// braked closing-up, counters that change, the necessary action's element,
// a replaced list fading out first, elements too tall for the box, the
// developer's click that takes an element's object, the hint outline of the
// hovered element, and the bonus task sheet over the same list.

#include "PanelFixture.h"

#include "gui/render/AppearanceByAlpha.h"
#include "gui/level/BonusTask.h"
#include "gui/render/DisappearanceByAlpha.h"
#include "gui/level/TaskListInterface.h"
#include "logic/Game.h"
#include "logic/GameAction.h"
#include "logic/GameActionData_EraseFromTask.h"
#include "logic/GameActionData_Value.h"
#include "logic/GamePacketClient.h"
#include "logic/TaskElementQueries.h"
#include "logic/TasksListImages.h"
#include "logic/TasksListPairs.h"
#include "logic/TasksListTitles.h"
#include "menus/DemoDataApp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

namespace leveltest {
namespace {

using namespace vantr::game;
using Element = gui::TaskListInterface::Element;

// Fixture owning a task panel of its own, built over the desktop and session that PanelFixture
// sets up. A test puts a list on the game with replace(), lets time pass with frames(), and reads
// the result back from elements(). Panel animations advance by drawing, so a check made right
// after a call sees what that call did by itself.
class TaskListOnHall : public PanelFixture
{
protected:
    void SetUp() override
    {
        // The task panel is constructed from desktop() and session(), so the base set-up has to
        // run first.
        PanelFixture::SetUp();
        tasks = std::make_unique<gui::TaskListInterface>(desktop(), session(), "menu/game/interface/tasks_list");
    }

    logic::Game& game() const { return desktop().game(); }

    // A new titles list of these objects, all on show at once.
    std::shared_ptr<logic::TasksListTitles> titles(std::initializer_list<const char*> names)
    {
        auto list = std::make_shared<logic::TasksListTitles>();
        for (const char* name : names)
            list->add_title(name);
        // A test that wants entries held back sets the size again before replace(), as the bonus
        // sheet tests do with 3 and 0.
        list->set_output_group_size(int(names.size()));
        return list;
    }

    // The list set on the game; this panel fades its old elements out and
    // fills in the new ones.
    void replace(const std::shared_ptr<logic::TasksList>& list)
    {
        // The game gets the list first: on_task_list_changed() takes no argument, so the panel has
        // to find the new list there.
        game().set_tasks_list(list);
        tasks->on_task_list_changed();
    }

    // Each draw both paints and moves the animations on by dt seconds, so the frame counts in the
    // tests are waiting times: 60 frames at the default step are 60 * 0.033, about 2 seconds.
    void frames(int count, float dt = 0.033f)
    {
        Vorn::Graphics graphics(&screen_image);
        for (int i = 0; i < count; ++i)
            tasks->draw(graphics, dt);
    }

    std::set<std::pair<int, int>> cells() const
    {
        // Being a set, it folds two elements in one cell into a single entry, so its size counts
        // distinct cells rather than elements.
        std::set<std::pair<int, int>> taken;
        for (const Element& element : tasks->elements())
            taken.insert({element.column, element.row});
        return taken;
    }

    // Searches by the entry's index in the list, not by its place on the panel, and returns null
    // when the entry has no element. The pointer leads into the panel's own container. Tests keep
    // it across frames, which relies on the panel not moving its elements in memory while others
    // come and go.
    const Element* element_of(int task_index) const
    {
        for (const Element& element : tasks->elements())
            if (element.task_index == task_index)
                return &element;
        return nullptr;
    }

    // The entry leaves the bonus group as a find would take it out (a bonus
    // take waits for its confirmation in play: here the list is told directly).
    void leave_bonus_group(logic::TasksList& list, int index)
    {
        // The list changes before the action goes out, so whoever receives action 33 finds the
        // entry already gone from its group.
        list.erase_from_output_groups(index);
        auto erased = std::make_shared<logic::GameActionData_EraseFromTask>();
        // Group 1 is the bonus group, the one choose_output_group_1() fills.
        erased->group = 1;
        erased->element = index;
        logic::GameAction action(33, erased);
        session().packets_sender().send(action);
    }

    std::unique_ptr<gui::TaskListInterface> tasks;
};

TEST_F(TaskListOnHall, SevenEntriesFillThreeColumnsOfTwoAndTheSeventhWaits)
{
    // The group size is 7 here but the grid has 3 * 2 = 6 cells, so it is the room on the panel,
    // not the group size, that keeps the last entry waiting.
    replace(titles({"cup", "book", "boot", "vase", "mirror", "portrait", "apple"}));
    // Long enough for the elements to finish appearing; sooner, their state might not be shown
    // yet.
    frames(60);
    EXPECT_EQ(tasks->elements().size(), 6u);
    // The demo's panel: two rows of three, filled a column at a time.
    EXPECT_EQ(cells(), (std::set<std::pair<int, int>>{{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}}));
    for (const Element& element : tasks->elements()) {
        EXPECT_EQ(element.state, Element::shown);
        EXPECT_EQ(element.text.empty(), false);
    }
    // The waiting entry has no element at all, rather than one that is hidden or transparent.
    EXPECT_EQ(element_of(6), nullptr);
}

TEST_F(TaskListOnHall, FoundElementVanishesAndThoseBelowCloseUpBraked)
{
    auto list = titles({"cup", "book", "boot", "vase", "mirror", "portrait", "apple"});
    replace(list);
    frames(60);
    // Followed through the whole test, so that the speeds and positions below belong to one and
    // the same element while its neighbour is removed.
    const Element* second = element_of(1);
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(second->row, 1);
    const float first_row_y = element_of(0)->y;
    // Entry 0 stands in the cell above entry 1. The list counts it as done at once, while its
    // element is still there a frame later, on its way out.
    logic::take_element_obj(game(), *list, 0);
    ASSERT_TRUE(list->is_done(0));
    frames(1);
    EXPECT_EQ(element_of(0)->state, Element::disappearing);
    float last_y = second->y;
    bool moved = false;
    bool braked = false;
    float top_speed = 0.0f;
    // Runs until the element has moved and stands on the first row. The second condition keeps the
    // loop going if the height matched without any speed having been seen; the cap of 200 frames
    // makes a stuck element fail the checks below instead of hanging the test.
    for (int i = 0; i < 200 && (second->y != first_row_y || !moved); ++i) {
        frames(1);
        if (second->speed > 0.0f)
            moved = true;
        // The maximum is updated before the comparison, so a lower speed afterwards proves an
        // earlier faster frame. With speeds 10, 20, 15 the third frame compares 15 with 20 and
        // counts as braking.
        top_speed = std::max(top_speed, second->speed);
        if (second->speed > 0.0f && second->speed < top_speed)
            braked = true;
        // Heights grow downwards, so moving up means y never increases. Equality is allowed for
        // frames in which the element has not set off yet.
        EXPECT_LE(second->y, last_y) << "elements only move up";
        last_y = second->y;
    }
    EXPECT_TRUE(moved);
    EXPECT_TRUE(braked);
    EXPECT_EQ(second->row, 0);
    // An exact comparison of floats is meant: the last step has to put the element on the cell's
    // own coordinate, since stopping merely near it would leave rows slightly out of line.
    EXPECT_EQ(second->y, first_row_y) << "it snaps exactly onto its new cell";
    EXPECT_EQ(second->speed, 0.0f);
    frames(30);
    // Which cell the waiting entry ends up in is left open; the checks ask that it has an element
    // and that six different cells are in use again.
    EXPECT_NE(element_of(6), nullptr) << "the waiting entry takes the freed cell";
    EXPECT_EQ(cells().size(), 6u);
}

TEST_F(TaskListOnHall, PairsCounterRedrawsItsElement)
{
    auto pairs = std::make_shared<logic::TasksListPairs>(1);
    pairs->add_title("cup");
    pairs->add_title("book");
    // Two titles but a single element: for this kind of list element 0 shows a count for the whole
    // list instead of one title.
    pairs->set_output_group_size(1);
    replace(pairs);
    frames(40);
    const Element* counter = element_of(0);
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->text, L"Pairs left:2");
    // Kept for comparison, because text and picture are separate: a new text over the old image
    // would still paint the old number.
    const auto before = counter->image;
    // Neither replace() nor on_task_list_changed() is called after this, so the panel has to pick
    // up the new count within one ordinary frame.
    pairs->add_title("boot");
    frames(1);
    EXPECT_EQ(counter->text, L"Pairs left:3");
    EXPECT_NE(counter->image, before);
}

TEST_F(TaskListOnHall, LastEntryFoundLeavesTheNecessaryActionAlone)
{
    auto list = titles({"cup"});
    list->set_necessary_action("menu/tasks/open_door", "door");
    replace(list);
    frames(40);
    ASSERT_NE(element_of(0), nullptr);
    // While entries are on show the title takes room from the top of the box, which pushes its top
    // edge below 672.
    EXPECT_GT(tasks->box().top, 672) << "under the title";
    logic::take_element_obj(game(), *list, 0);
    // These frames cover the cup's fade and the title's removal, after which the necessary action
    // is the one element left.
    frames(90);
    ASSERT_EQ(tasks->elements().size(), 1u);
    const Element& action = tasks->elements().front();
    // The necessary action is not an entry of the list, so its element carries -1 instead of an
    // index; code that looks up entries by task_index has to expect this value.
    EXPECT_EQ(action.task_index, -1);
    EXPECT_EQ(std::make_pair(action.column, action.row), std::make_pair(0, 0));
    EXPECT_EQ(action.text, L"Open the door");
    EXPECT_EQ(tasks->box().top, 672) << "the title is gone and the box whole again";
}

TEST_F(TaskListOnHall, NewListAppearsOnlyAfterTheOldHasFaded)
{
    replace(titles({"cup", "book"}));
    frames(40);
    ASSERT_EQ(tasks->elements().size(), 2u);
    logic::GamePacketClient listener(&session().packets_sender());
    std::multiset<int> vanishing;
    // Connected after the first list is up, so what is collected comes from the replacement alone.
    // Action 54 carries the index of the vanishing element.
    listener.connect(54, [&](logic::GameAction& action) {
        vanishing.insert(action.data<logic::GameActionData_Value<int>>()->value);
    });
    replace(titles({"boot", "vase", "mirror"}));
    // Checked before any frame is drawn: the messages go out during replace(), not when the fade
    // ends. A multiset is used so that a message sent twice would show up as an extra value.
    EXPECT_EQ(vanishing, (std::multiset<int>{0, 1})) << "each old element says it vanishes";
    bool mixed = false;
    // Looks at the panel after each single frame, because an overlap lasting one frame would be
    // gone by the time the final count is taken.
    for (int i = 0; i < 60; ++i) {
        frames(1);
        bool old_one = false;
        bool new_one = false;
        // Whatever is not disappearing counts as new, so an old element that failed to start its
        // fade would be noticed as a mixture too.
        for (const Element& element : tasks->elements())
            (element.state == Element::disappearing ? old_one : new_one) = true;
        mixed = mixed || (old_one && new_one);
    }
    EXPECT_FALSE(mixed);
    EXPECT_EQ(tasks->elements().size(), 3u);
}

TEST_F(TaskListOnHall, ElementTallerThanTheBoxLeavesTheGroupOnShow)
{
    auto images = std::make_shared<logic::TasksListImages>();
    for (const char* name : {"cup", "book", "boot"})
        images->add_item({name, 0.0f, false, false});
    images->set_output_group_size(3);
    replace(images);
    frames(40);
    // One picture row fits under the title: the next free cell, below the
    // first, does not, and the tasks that would go there leave the group.
    EXPECT_EQ(cells(), (std::set<std::pair<int, int>>{{0, 0}}));
    // Laying out the panel changes the list itself: group 0 shrinks from the three entries asked
    // for to {0}, so code reading the group sees what is really on show.
    EXPECT_EQ(images->output_group_0(), (logic::TasksList::IndexSet{0}));
}

TEST_F(TaskListOnHall, CheatingClickTakesTheObjectAndTheElementIsWiped)
{
    menutest::DemoDataApp::configure("debug/@cheating", "true");
    auto list = titles({"cup", "book", "boot"});
    // No replace() here: this test drives panel() from the base fixture, which has a task list of
    // its own, and leaves the fixture's tasks member alone.
    game().set_tasks_list(list);
    Vorn::Graphics graphics(&screen_image);
    for (int i = 0; i < 60; ++i)
        panel().draw(graphics, 0.033f, 0.033f);
    ASSERT_EQ(panel().task_elements_count(), 3);
    logic::GamePacketClient listener(&session().packets_sender());
    std::vector<int> clicked;
    int vanishing = 0;
    listener.connect(53, [&](logic::GameAction& action) {
        clicked.push_back(action.data<logic::GameActionData_Value<int>>()->value);
    });
    listener.connect(54, [&](logic::GameAction&) { ++vanishing; });
    const vantr::math::Box2<int> box = panel().tasks_box_rect();
    click_at(box.left + 20, box.top + 8);  // the first cell: the cup
    EXPECT_EQ(clicked, std::vector<int>{0});
    EXPECT_TRUE(list->is_done(0));
    // The entry is done as soon as the click returns, but its element needs these frames to go. By
    // then one vanishing message has been sent and three elements have become two.
    for (int i = 0; i < 90; ++i)
        panel().draw(graphics, 0.033f, 0.033f);
    EXPECT_EQ(vanishing, 1);
    EXPECT_EQ(panel().task_elements_count(), 2);
    menutest::DemoDataApp::configure("debug/@cheating", "false");
}

TEST_F(TaskListOnHall, HintFadesInOnTheHoveredElementAndOutBeforeTheNext)
{
    replace(titles({"cup", "book", "boot"}));
    frames(60);
    // A reference, so the calls below read the live state of the hint after each frame rather than
    // a snapshot.
    const gui::TaskElementHintImage& hint = tasks->hint_image();
    const Element* cup = element_of(0);
    const Element* book = element_of(1);
    ASSERT_TRUE(cup && book);
    // Five pixels inside the element's corner. The hint reacts on the next drawn frame, hence the
    // frames(1) after each move.
    move_to(int(cup->x) + 5, int(cup->y) + 5);
    frames(1);
    ASSERT_EQ(hint.shown_index(), 0);
    ASSERT_NE(hint.appearance(), nullptr) << "the cup's outline fades in";
    frames(3);
    // The fade-in is four frames old here. Its alpha is the ceiling for the fade-out: starting
    // that from full strength would make the outline flash.
    const float reached = hint.appearance()->alpha();
    EXPECT_GT(reached, 0.0f);
    move_to(int(book->x) + 5, int(book->y) + 5);
    frames(1);
    // The index switches to the book at once although the cup is still fading, so shown_index()
    // names the hint that is wanted, not the one most visible.
    EXPECT_EQ(hint.shown_index(), 1);
    ASSERT_NE(hint.disappearance(), nullptr);
    EXPECT_LE(hint.disappearance()->alpha(), reached) << "the cup fades out from where it was";
    ASSERT_NE(hint.appearance(), nullptr);
    EXPECT_EQ(hint.appearance()->alpha(), 0.0f) << "the book waits for the fade-out";
    // About 0.66 seconds, enough for the cup's fade-out and then the book's fade-in. A finished
    // fade is dropped, so null in both places means nothing is running.
    frames(20);
    EXPECT_EQ(hint.disappearance(), nullptr);
    EXPECT_EQ(hint.appearance(), nullptr) << "faded in fully";
    // Finding the hovered element's object hides its hint at once.
    logic::take_element_obj(game(), *game().tasks_list(), 1);
    // The pointer has not left the book, so hovering alone does not keep a hint once the entry is
    // done.
    frames(1);
    EXPECT_EQ(hint.shown_index(), -1);
    EXPECT_NE(hint.disappearance(), nullptr);
}

TEST_F(TaskListOnHall, BonusSheetSlidesInCrossesItsEntriesAndSlidesAway)
{
    auto list = titles({"cup", "book", "boot", "vase", "mirror", "portrait"});
    // Three of the six entries go on show and three are held back, enough for the bonus group of
    // three chosen below.
    list->set_output_group_size(3);
    replace(list);
    frames(30);
    gui::BonusTask sheet(desktop(), session());
    ASSERT_TRUE(list->choose_output_group_1(3));
    // The sheet was built before the group existed; it notices the group in its update, not in its
    // constructor.
    sheet.update(0.033f);
    ASSERT_EQ(sheet.state(), gui::BonusTask::sliding_in);
    ASSERT_EQ(sheet.elements().size(), 4u) << "a title and three entries";
    for (int i = 0; i < 200 && sheet.state() == gui::BonusTask::sliding_in; ++i)
        sheet.update(0.033f);
    ASSERT_TRUE(sheet.is_shown());
    EXPECT_EQ(int(sheet.x()), sheet.rect().left);
    // Copied out because leave_bonus_group() erases from the group, and the indices are still
    // needed after the first entry has left.
    std::vector<int> entries(list->output_group_1().begin(), list->output_group_1().end());
    leave_bonus_group(*list, entries[1]);
    // Element 0 is the title, so entries[1] is element 2. The mark is set while the action is
    // being sent, with no update in between; the stroke itself then grows with time.
    EXPECT_TRUE(sheet.elements()[2].crossed);
    EXPECT_FALSE(sheet.elements()[1].crossed);
    sheet.update(0.3f);
    EXPECT_FLOAT_EQ(sheet.elements()[2].cross_progress, 0.5f) << "half of the 0.6 s stroke";
    // Together 0.9 seconds, which would be 1.5 strokes; the progress stops at 1.
    sheet.update(0.6f);
    EXPECT_FLOAT_EQ(sheet.elements()[2].cross_progress, 1.0f);
    leave_bonus_group(*list, entries[0]);
    leave_bonus_group(*list, entries[2]);
    // One short update after the group has emptied starts the slide, although the last two strokes
    // have had just 0.033 of their 0.6 seconds.
    sheet.update(0.033f);
    EXPECT_EQ(sheet.state(), gui::BonusTask::sliding_out);
    for (int i = 0; i < 400 && sheet.state() == gui::BonusTask::sliding_out; ++i)
        sheet.update(0.033f);
    EXPECT_EQ(sheet.state(), gui::BonusTask::hidden);
    EXPECT_TRUE(sheet.elements().empty());
}

TEST_F(TaskListOnHall, BonusStrokeRunsThroughAnEntrysLinesInTurn)
{
    // A title without a text shows its key, long enough here for some lines.
    auto list = titles({"cup", "book", "heirloom of the hall"});
    // With nothing on the ordinary panel, all three entries are free for the bonus group, the long
    // key among them.
    list->set_output_group_size(0);
    replace(list);
    frames(30);
    gui::BonusTask sheet(desktop(), session());
    list->clear_output_group_1();
    ASSERT_TRUE(list->choose_output_group_1(3));
    for (int i = 0; i < 300 && !sheet.is_shown(); ++i)
        sheet.update(0.033f);
    ASSERT_TRUE(sheet.is_shown());
    // The entry of the most lines is struck.
    const gui::BonusTaskElement& entry = *std::max_element(
        sheet.elements().begin() + 1, sheet.elements().end(),
        [](const auto& a, const auto& b) { return a.lines.size() < b.lines.size(); });
    const int lines = int(entry.lines.size());
    // With a single line, the first and last lines would be the same one and the two checks at
    // half time would contradict each other.
    ASSERT_GE(lines, 2);
    leave_bonus_group(*list, entry.task_index);
    // The hall's bonus rules end a group told of an entry it did not see
    // taken; a group drawn again keeps the sheet up.
    ASSERT_TRUE(list->choose_output_group_1(1));
    // The demo's stroke takes 0.6 s: at half of it the first line is struck
    // through and the last not yet.
    sheet.update(0.3f);
    ASSERT_TRUE(sheet.is_shown());
    // Wipes what earlier drawing left on the image, so the pixels counted below come from the
    // sheet.
    screen_image.Clear();
    Vorn::Graphics graphics(&screen_image);
    sheet.draw(graphics);
    auto struck = [&](int line) {
        int top = sheet.rect().top + 16 + entry.offset;
        for (int above = 0; above < line; ++above)
            top += entry.lines[std::size_t(above)]->GetCelHeight();
        int ink = 0;
        for (int y = top; y < top + entry.lines[std::size_t(line)]->GetCelHeight(); ++y)
            for (int x = sheet.rect().left; x < sheet.rect().right; ++x)
                if (((pixel(x, y) >> 16) & 0xFF) > 120 && ((pixel(x, y) >> 8) & 0xFF) < 60)
                    ++ink;
        return ink;
    };
    EXPECT_GT(struck(0), 50);
    EXPECT_EQ(struck(lines - 1), 0);
    // 0.3 + 0.3 completes the 0.6 seconds. The image is not cleared before this draw, which does
    // no harm to the check because the last line had no struck pixels before.
    sheet.update(0.3f);
    sheet.draw(graphics);
    EXPECT_GT(struck(lines - 1), 20);
}

} // namespace
} // namespace leveltest
