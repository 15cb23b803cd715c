/*
 * Checks that each kind of task list survives its binary stream: what is read is written back byte
 * for byte, an older form comes out in the current one, and damaged input is refused. A table
 * gives each kind a factory, fixture names and a check, and the main test runs them through
 * read_all() and written(). Other tests build or patch byte strings, so they depend on the base
 * part's layout: two leading bytes, the size of output group 0, that group's count at offset 6 and
 * its first index at offset 10.
 */
#include "LogicStreamKit.h"

#include "logic/TaskListType.h"
#include "logic/TasksListDifferences.h"
#include "logic/TasksListGroups.h"
#include "logic/TasksListImages.h"
#include "logic/TasksListPairs.h"
#include "logic/TasksListTitles.h"
#include "support/ProcessLog.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>

using namespace vantr::game::logic;
using logic_test::fixture;
using logic_test::hex_bytes_of;
using logic_test::read_all;
using logic_test::written;
using Set = TasksList::IndexSet;

TEST(TaskListType, NamesAreLookedUpExactly)
{
    EXPECT_EQ(task_list_type_from_str("titles"), TaskListType::titles);
    EXPECT_EQ(task_list_type_from_str("pairs"), TaskListType::pairs);
    EXPECT_EQ(task_list_type_from_str("differences"), TaskListType::differences);
    EXPECT_EQ(task_list_type_from_str("images"), TaskListType::images);
    EXPECT_EQ(task_list_type_from_str("groups"), TaskListType::groups);
    // Opened before the call, so that the message counted below comes from this lookup, which both
    // logs and throws.
    const testsupport::ProcessLog log;
    try {
        task_list_type_from_str("Groups");
        ADD_FAILURE() << "a name of another case was taken";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Wrong task_list_type: Groups");
    }
    EXPECT_EQ(log.count("logic/TaskListType(27) : vantr::game::logic::task_list_type_from_str : "), 1u) << log.added();
    // 4 is the top of the accepted range and comes back unchanged; 5, just above it, gives -1, the
    // same answer as a negative value.
    EXPECT_EQ(checked_tasks_list_type(4), 4);
    EXPECT_EQ(checked_tasks_list_type(5), -1);
    EXPECT_EQ(checked_tasks_list_type(-1), -1);
}

namespace {

// One kind of list and its hand-written stream: the whole form, the base
// part's fields it uses and its own part, so that the older form (base
// version 0, no kind) can be put together from the same pieces.
struct StreamCase
{
    const char* kind;
    // A new list is made for every read, so a refused read leaves no state behind for the next.
    // The constructor arguments of pairs and differences differ from the streamed values (9
    // against 4 left for differences), so a field the read skipped would show in check.
    std::function<std::shared_ptr<TasksList>()> make;
    const char* whole;
    const char* base;
    const char* own;
    std::function<void(const TasksList&)> check;
};

// Expects the state in tasks_list_base_bonus.hex, shared by all kinds but differences. Element 2
// was chosen for the bonus group together with 0 and is completed, so it is gone from the current
// set but stays in the chosen one. Group 0 holds only element 1 although its required size is 2.
void check_bonus_base(const TasksList& list)
{
    EXPECT_EQ(list.output_group_0_required_size(), 2);
    EXPECT_EQ(list.output_group_1_cur(), (Set{0}));
    EXPECT_EQ(list.output_group_1(), (Set{0, 2}));
    EXPECT_EQ(list.done(), (Set{2}));
    EXPECT_EQ(list.output_group_0(), (Set{1})) << "no refresh was due";
    EXPECT_TRUE(list.necessary_action().title_key.empty());
}

const StreamCase g_cases[] = {
    {"titles", [] { return std::make_shared<TasksListTitles>(); }, "titles_list.hex", "tasks_list_base_bonus.hex",
     "titles_list_elements.hex",
     [](const TasksList& list) {
         check_bonus_base(list);
         // The repeated title has to stay a separate element: the index sets of the base part name
         // positions, and index 2, the completed one, is the second "cup".
         EXPECT_EQ(dynamic_cast<const TasksListTitles&>(list).titles(),
                   (std::vector<std::string>{"cup", "key", "cup"}));
     }},
    {"pairs", [] { return std::make_shared<TasksListPairs>(1); }, "pairs_list.hex", "tasks_list_base_bonus.hex",
     "pairs_list_elements.hex",
     [](const TasksList& list) {
         check_bonus_base(list);
         const auto& pairs = dynamic_cast<const TasksListPairs&>(list);
         EXPECT_EQ(pairs.task_mode(), 0);
         EXPECT_EQ(pairs.titles(), (std::vector<std::string>{"cup", "key", "vase"}));
         EXPECT_EQ(pairs.num_left(), 2);
         EXPECT_EQ(pairs.num_taken(), 3);
     }},
    {"differences", [] { return std::make_shared<TasksListDifferences>(9); }, "differences_list.hex",
     "tasks_list_base.hex", "differences_list_elements.hex",
     [](const TasksList& list) {
         EXPECT_EQ(dynamic_cast<const TasksListDifferences&>(list).num_left(), 4);
         EXPECT_EQ(list.necessary_action().title_key, "open_box");
         EXPECT_EQ(list.necessary_action().dyn_obj_id, "d1");
         EXPECT_TRUE(list.output_group_1().empty());
         EXPECT_EQ(list.output_group_0(), (Set{0})) << "topped up: the one element is on show already";
     }},
    {"images", [] { return std::make_shared<TasksListImages>(); }, "images_list.hex", "tasks_list_base_bonus.hex",
     "images_list_elements.hex",
     [](const TasksList& list) {
         check_bonus_base(list);
         const std::vector<ImageTaskItem> items = {
             {"cup_1", 0.5f, true, false}, {"key_2", 0.0f, false, true}, {"cup_1", 0.0f, false, false}};
         EXPECT_EQ(dynamic_cast<const TasksListImages&>(list).items(), items);
     }},
    {"groups", [] { return std::make_shared<TasksListGroups>(); }, "groups_list.hex", "tasks_list_base_bonus.hex",
     "groups_list_elements.hex",
     [](const TasksList& list) {
         check_bonus_base(list);
         const auto& groups = dynamic_cast<const TasksListGroups&>(list).groups();
         // A fatal assertion returns only from this lambda; the calling test goes on with its next
         // step.
         ASSERT_EQ(groups.size(), 3u);
         KeysHolder food;
         food.add("red");
         food.add("fruit");
         EXPECT_EQ(groups.at("b_food"), (TaskGroup{"b_food", food, 1}));
         EXPECT_EQ(groups.at("a_tools").num, 2);
         EXPECT_TRUE(groups.at("c_toys").keys.empty());
     }},
};

} // namespace

TEST(TasksListStream, EveryKindReadsAndWritesItsFormsAndRefusesDamagedCopies)
{
    for (const StreamCase& c : g_cases) {
        SCOPED_TRACE(c.kind);
        const std::string bytes = fixture(c.whole);
        const std::shared_ptr<TasksList> list = c.make();
        ASSERT_TRUE(read_all(bytes, *list));
        // Compared before check runs, because check reads output_group_0(), which carries out a
        // due refresh and so can change what would be written.
        EXPECT_EQ(written(*list), bytes);
        c.check(*list);

        // The older base form has no kind: the list keeps its own.
        const std::string older = std::string(1, '\0') + std::string(1, '\0') + fixture(c.base) + fixture(c.own);
        const std::shared_ptr<TasksList> old = c.make();
        ASSERT_TRUE(read_all(older, *old));
        // The result is the current form even though the input named no kind; the kind written is
        // the one the list was made with.
        EXPECT_EQ(written(*old), bytes);
        c.check(*old);

        // Every proper prefix has to fail, from the empty string to one byte short, so no trailing
        // field may be treated as optional.
        for (std::size_t size = 0; size < bytes.size(); ++size)
            EXPECT_FALSE(read_all(bytes.substr(0, size), *c.make())) << size << " bytes";
        // Output group 0's count, six bytes in, grown past the stream.
        std::string huge = bytes;
        // In little-endian order this is 0x3fffffff, a count of 1,073,741,823 indexes that the
        // remaining bytes cannot supply.
        huge.replace(6, 4, hex_bytes_of("ff ff ff 3f"));
        EXPECT_FALSE(read_all(huge, *c.make()));
    }
}

TEST(TasksListStream, AMarkedCountIsReadAndAnElementOutsideTheListRefused)
{
    // The titles' count as the marker -2 followed by the real count.
    std::string bytes = fixture("titles_list.hex");
    // The whole form ends with the list's own part, so the difference in length is where that part
    // and its count begin. The marker goes in front of the count, which stays in place, and
    // writing leaves the marker out again.
    const std::size_t titles_at = bytes.size() - fixture("titles_list_elements.hex").size();
    bytes.insert(titles_at, hex_bytes_of("fe ff ff ff"));
    TasksListTitles titles;
    ASSERT_TRUE(read_all(bytes, titles));
    EXPECT_EQ(titles.size(), 3u);
    EXPECT_EQ(written(titles), fixture("titles_list.hex"));

    // Output group 0 naming element 5 of a list of one.
    std::string outside = fixture("differences_list.hex");
    // Offset 10 is the first index, just after the count at offset 6. With one element only index
    // 0 is in range.
    outside.replace(10, 4, hex_bytes_of("05 00 00 00"));
    TasksListDifferences differences;
    EXPECT_FALSE(read_all(outside, differences));
}

TEST(TasksListStream, ANewListWritesItsKindAndADueRefresh)
{
    TasksListTitles titles;
    titles.add_title("cup");
    titles.add_title(std::string("key"));
    titles.set_output_group_size(2);
    titles.set_necessary_action("open_box", "d1");
    // The size 2 is followed by four empty index sets and then 01, the due refresh: writing does
    // not draw the group itself. Texts carry their length first, as in 8 for "open_box". The base
    // part closes with the kind, 0 for titles, and the two titles follow.
    const std::string expected = hex_bytes_of(
        "00  01  02 00 00 00  00 00 00 00  00 00 00 00  00 00 00 00  00 00 00 00  01"
        "    00  08 00 00 00  6f 70 65 6e 5f 62 6f 78  02 00 00 00  64 31  00 00 00 00  00 00 00 00"
        "    02 00 00 00  03 00 00 00  63 75 70  03 00 00 00  6b 65 79");
    EXPECT_EQ(written(titles), expected);
}

// A count left read back negative would never come down to 0, and the level
// would never complete: none is left, as when a list is generated for a
// negative count. An element on show then lies outside the list.
TEST(TasksListStream, ANegativeCountLeftReadsAsNoneLeft)
{
    // Nothing on show, no bonus group, nothing completed; the necessary
    // action as in the fixtures; no reserved text.
    const std::string base = "00  01  02 00 00 00  00 00 00 00  00 00 00 00  00 00 00 00  00 00 00 00  01"
                             "    00  08 00 00 00  6f 70 65 6e 5f 62 6f 78  02 00 00 00  64 31  00 00 00 00";
    struct Case
    {
        const char* kind;
        std::function<std::shared_ptr<TasksList>()> make;
        // Starts with the kind, which ends the base part but differs per case, and goes on with
        // the list's own fields.
        std::string own;
        std::function<int(const TasksList&)> num_left;
    };
    // As little-endian 32-bit values, fd ff ff ff is -3 and fe ff ff ff is -2; both have to read
    // as 0.
    const Case cases[] = {
        {"differences", [] { return std::make_shared<TasksListDifferences>(9); }, "02 00 00 00  fd ff ff ff",
         [](const TasksList& list) { return dynamic_cast<const TasksListDifferences&>(list).num_left(); }},
        {"pairs by count", [] { return std::make_shared<TasksListPairs>(0); },
         "01 00 00 00  01 00 00 00  00 00 00 00  fe ff ff ff  01 00 00 00",
         [](const TasksList& list) { return dynamic_cast<const TasksListPairs&>(list).num_left(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const std::shared_ptr<TasksList> list = c.make();
        ASSERT_TRUE(read_all(hex_bytes_of(base + c.own), *list));
        EXPECT_EQ(c.num_left(*list), 0);
        EXPECT_EQ(list->remaining(), 0u) << "complete";

        // Output group 0 showing element 0 of a list with none left.
        std::string shown = hex_bytes_of(base + c.own);
        // Four bytes give way to eight: the count 0 becomes 1 and index 0 follows it, moving the
        // rest along by four. With no element left even index 0 is out of range.
        shown.replace(6, 4, hex_bytes_of("01 00 00 00  00 00 00 00"));
        EXPECT_FALSE(read_all(shown, *c.make()));
    }
}
