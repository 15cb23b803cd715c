/*
 * Plays levels frame by frame to check when persons arrive, how one swaps its own task list for
 * the level's, and how persons and their manager survive streaming. A scenario starts the level,
 * takes objects to make progress, calls update so that the game reacts, and calls proceed once the
 * person stands. The helpers find persons and the manager by searching the game's object list. The
 * stream tests compare written bytes with stored fixtures and expect altered copies to be refused.
 */
#include "LogicStreamKit.h"
#include "TestLevel.h"

#include "logic/Mission.h"
#include "logic/Person.h"
#include "logic/PersonsManager.h"
#include "lumora/gui/Skin.h"
#include "lumora/gui/SkinSettings.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>

using logic_test::TestLevel;
using vantr::game::logic::Game;
using vantr::game::logic::Mission;
using vantr::game::logic::Person;
using vantr::game::logic::PersonInfo;
using vantr::game::logic::PersonsManager;
using vantr::game::logic::TasksList;
using vantr::game::logic::TasksListTitles;

namespace {

// Called without an argument, it makes a new list without titles, which counts as done as soon as
// the person has handed it over. A list passed in is shared, not copied, so a test can compare
// pointers later.
PersonInfo person_info(std::shared_ptr<TasksList> tasks = std::make_shared<TasksListTitles>())
{
    PersonInfo info;
    info.image_path = "p.png";
    info.lang_xml_path = "persons/p1";
    info.tasks_list = std::move(tasks);
    info.title_key = "persons/p1/title";
    info.move_params = {4.0f, 2.0f, 8.0f};
    info.tooltip_position = {10, -20};
    return info;
}

// The returned pointers own the persons, so a result kept across updates would keep a person alive
// after the game has dropped it.
std::vector<std::shared_ptr<Person>> persons_of(const Game& game)
{
    std::vector<std::shared_ptr<Person>> persons;
    for (const auto& obj : game.objs())
        if (auto person = std::dynamic_pointer_cast<Person>(obj))
            persons.push_back(person);
    return persons;
}

std::shared_ptr<PersonsManager> manager_of(const Game& game)
{
    for (const auto& obj : game.objs())
        if (auto manager = std::dynamic_pointer_cast<PersonsManager>(obj))
            return manager;
    return nullptr;
}

// Frames of 50 ms until the person's state is `state` (at most 10 s).
void walk_until(TestLevel& level, const Person& person, int state)
{
    for (int frame = 0; frame < 200 && person.state() != state; ++frame)
        level.update(0.05f);
    // A fatal assertion leaves this helper alone; the calling test goes on unless it checks
    // HasFatalFailure itself.
    ASSERT_EQ(person.state(), state);
}

// A level of `entries` objects "o0", "o1", ... to find.
void fill(TestLevel& level, int entries)
{
    for (int i = 0; i < entries; ++i) {
        const std::string name = "o" + std::to_string(i);
        level.titles->add_title(name);
        // A grid of 30 columns, 30 units apart: object 29 lies at (870, 0) and object 30 would
        // start the next row at (0, 30).
        level.place(name, {float(30 * (i % 30)), float(30 * (i / 30))});
    }
}

void take(TestLevel& level, const std::string& name)
{
    level.game.take(level.obj(name).get());
}

// The skin with the closing line of "persons/p1" when `closing_line`.
class PersonsSkin
{
public:
    explicit PersonsSkin(bool closing_line)
    {
        // The elements follow the path "persons/p1" that person_info gives. Without complete_task
        // there is no closing line, and the person does not come back.
        const std::string texts = closing_line ? "<persons><p1><complete_task>Thank you!</complete_task></p1></persons>"
                                               : "<persons><p1>Hello</p1></persons>";
        testsupport::write_file(m_dir.path() / "texts.xml",
                                "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n" + texts + "\n");
        vantr::lumora::set_skin_file(m_dir.file("skin.xml"));
        vantr::lumora::set_language("en");
        vantr::lumora::set_text_file(m_dir.file("texts.xml"));
        vantr::lumora::create_skin(nullptr);
    }
    // Clears the global text file and language for the tests that follow. The body runs before
    // m_dir is destroyed, so the skin goes before its directory does.
    ~PersonsSkin()
    {
        vantr::lumora::destroy_skin();
        vantr::lumora::set_text_file("");
        vantr::lumora::set_language("");
    }

private:
    testsupport::TempDir m_dir;
};

} // namespace

TEST(PersonsScenario, PersonsComeAsTheLevelsListProgresses)
{
    struct Case
    {
        int entries;
        int persons;
        std::vector<int> arrivals;  // completed entries when each person came
    };
    // The persons split the list into persons + 1 parts, rounded down: 12 entries and 1 person
    // give 12 / 2 = 6, while 10 entries and 2 persons give 10 / 3 = 3 and then 6.
    const Case cases[] = {{12, 1, {6}}, {30, 2, {10, 20}}, {10, 2, {3, 6}}, {10, 0, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.persons << " of " << c.entries);
        TestLevel level;
        fill(level, c.entries);
        level.marking.persons().assign(std::size_t(c.persons), person_info());
        level.start();
        std::vector<int> arrivals;
        for (int done = 1; done <= c.entries; ++done) {
            take(level, "o" + std::to_string(done - 1));
            // A frame of zero length lets the game react to the object just taken without any time
            // passing for the person.
            level.update(0.0f);
            const auto persons = persons_of(level.game);
            if (persons.empty())
                continue;
            // The person is seen off within this same pass, so finding one in a later pass means a
            // new arrival, and nobody is counted twice.
            arrivals.push_back(done);
            // The person hands over an empty list and goes.
            walk_until(level, *persons.front(), Person::kStanding);
            persons.front()->proceed();
            for (int frame = 0; frame < 200 && !persons_of(level.game).empty(); ++frame)
                level.update(0.05f);
            EXPECT_EQ(level.game.tasks_list(), level.tasks) << "the level's list is back";
        }
        EXPECT_EQ(arrivals, c.arrivals);
    }
}

TEST(PersonsScenario, TheNextPersonWaitsUntilThePreviousIsGone)
{
    TestLevel level;
    fill(level, 30);
    level.marking.persons().assign(2, person_info());
    level.start();
    // With 30 entries and 2 persons the arrivals are due at 10 and 20. Taking 20 objects before
    // the first update makes both due together.
    for (int i = 0; i < 20; ++i)
        take(level, "o" + std::to_string(i));
    level.update(0.0f);
    ASSERT_EQ(persons_of(level.game).size(), 1u);
    // Held weakly, because an owning pointer would keep the person alive and the expired check
    // below would fail.
    const std::weak_ptr<Person> first = persons_of(level.game).front();
    walk_until(level, *first.lock(), Person::kStanding);
    level.update(1.0f);
    EXPECT_EQ(persons_of(level.game).size(), 1u) << "20 done, but the first is still here";

    first.lock()->proceed();
    walk_until(level, *first.lock(), Person::kOutside);
    level.update(0.05f);  // finishes: the empty list is done and there is no closing line
    EXPECT_EQ(level.game.tasks_list(), level.tasks);
    EXPECT_FALSE(first.expired()) << "it stays outside for one frame";
    // The order of frames matters: the update before gave the level's list back, this one drops
    // the person, and the next brings the second person.
    level.update(0.05f);
    EXPECT_TRUE(first.expired());
    EXPECT_TRUE(persons_of(level.game).empty());
    level.update(0.05f);
    ASSERT_EQ(persons_of(level.game).size(), 1u);
    EXPECT_EQ(manager_of(level.game)->next_index(), 2);
}

namespace {

// One object "a" for the level and one "q" on the person's own list; the
// person comes at once.
class PersonWithList : public ::testing::Test
{
protected:
    // One entry and one person put the arrival at 1 / 2, rounded down to 0, so the person comes
    // before anything is taken. Starting the level is left to hand_over, which lets a test create
    // its skin first.
    void SetUp() override
    {
        level.titles->add_title("a");
        level.place("a", {100.0f, 100.0f});
        level.place("q", {300.0f, 100.0f});
        own->add_title("q");
        own->set_output_group_size(1);
        level.marking.persons() = {person_info(own)};
        level.marking.play_params().front().set_tasks_list_title_key("level/title");
    }

    // Walks the person in and has it hand its list over.
    std::shared_ptr<Person> hand_over()
    {
        level.start();
        std::shared_ptr<Person> person = persons_of(level.game).at(0);
        walk_until(level, *person, Person::kStanding);
        // Discards what the start and the walk posted, so that the comparison below sees the
        // messages of proceed alone.
        level.creator.take_posted();
        person->proceed();
        // The list connects (32) and the panel hears of the new list (52).
        EXPECT_EQ(level.creator.take_posted(), (std::vector<int>{32, 52}));
        return person;
    }

    TestLevel level;
    std::shared_ptr<TasksListTitles> own = std::make_shared<TasksListTitles>();
};

} // namespace

TEST_F(PersonWithList, HandsItsListOverAndComesBackForTheClosingLine)
{
    const PersonsSkin skin(true);
    const std::shared_ptr<Person> person = hand_over();
    EXPECT_EQ(person->state(), Person::kLeaving);
    EXPECT_EQ(level.game.tasks_list(), own);
    EXPECT_EQ(level.game.play_params().tasks_list_title_key(), "persons/p1/title");
    EXPECT_TRUE(level.game.mission()->held());
    walk_until(level, *person, Person::kOutside);
    level.update(1.0f);
    EXPECT_EQ(person->state(), Person::kOutside) << "waits for its list";

    // "q" is the last title on the person's list. The hold on the mission keeps this short list
    // from ending the level when it runs empty.
    take(level, "q");
    EXPECT_EQ(level.update(0.05f), std::vector<int>{}) << "held: the empty list completes nothing";
    EXPECT_EQ(person->state(), Person::kEntering);
    EXPECT_EQ(level.game.tasks_list(), own) << "the closing line's click gives the level's list back";
    walk_until(level, *person, Person::kStanding);
    EXPECT_TRUE(person->has_saved_tasks_list());
    EXPECT_EQ(vantr::lumora::skin()->text(person->complete_task_key()), L"Thank you!");

    // The second proceed is the closing click: it swaps the lists back, restores the level's title
    // key and releases the mission.
    person->proceed();
    EXPECT_EQ(level.creator.take_posted(), (std::vector<int>{32, 52}));
    EXPECT_EQ(level.game.tasks_list(), level.tasks);
    EXPECT_EQ(level.game.play_params().tasks_list_title_key(), "level/title");
    EXPECT_FALSE(level.game.mission()->held());
    EXPECT_FALSE(person->has_saved_tasks_list());
    walk_until(level, *person, Person::kOutside);
    level.update(0.05f);
    EXPECT_TRUE(persons_of(level.game).empty());
}

TEST_F(PersonWithList, WithoutAClosingLineTheLevelsListReturnsAtOnce)
{
    const PersonsSkin skin(false);
    // The owning pointer from hand_over is dropped here, so the person expires as soon as the game
    // lets go of it.
    const std::weak_ptr<Person> person = hand_over();
    walk_until(level, *person.lock(), Person::kOutside);
    take(level, "q");
    level.update(0.05f);
    EXPECT_EQ(level.game.tasks_list(), level.tasks);
    EXPECT_EQ(level.game.play_params().tasks_list_title_key(), "level/title");
    EXPECT_FALSE(level.game.mission()->held());
    EXPECT_EQ(person.lock()->state(), Person::kOutside);
    level.update(0.05f);
    EXPECT_TRUE(person.expired());
}

TEST_F(PersonWithList, ARestoredPersonHoldingItsListHoldsTheMissionAgain)
{
    hand_over();
    logic_test::TestGameCreator creator;
    vantr::game::logic::Game restored;
    level.save_and_restore(restored, creator);
    if (HasFatalFailure())
        return;

    const auto persons = persons_of(restored);
    ASSERT_EQ(persons.size(), 1u);
    EXPECT_EQ(persons.front()->state(), Person::kLeaving);
    EXPECT_TRUE(persons.front()->has_saved_tasks_list());
    EXPECT_EQ(persons.front()->saved_title_key(), "level/title");
    // This compares pointers: the game's list and the one in the person's description must come
    // back as one object, and two equal copies would fail.
    EXPECT_EQ(restored.tasks_list(), persons.front()->info().tasks_list) << "one list, shared";
    EXPECT_TRUE(restored.mission()->held());
    EXPECT_EQ(manager_of(restored)->current().lock(), persons.front());
}

TEST(PersonStreams, APersonIsWrittenAndReadByteForByteAndWalksIn)
{
    const std::string bytes = logic_test::fixture("person.hex");
    Person person;
    ASSERT_TRUE(logic_test::read_all(bytes, person));
    EXPECT_EQ(logic_test::written(person), bytes);
    EXPECT_EQ(person.info().tooltip_position, vantr::math::Point2<int>(10, -20));

    // From (-100, 568) to (0, 568), ending standing exactly there.
    float last_x = -100.0f;
    // The person moves by its own update, without a level. It may not step back or overshoot the
    // place where it stops.
    for (int frame = 0; frame < 200 && person.state() == Person::kEntering; ++frame) {
        person.update(0.05f);
        EXPECT_GE(person.position().x, last_x);
        EXPECT_EQ(person.position().y, 568.0f);
        last_x = person.position().x;
    }
    EXPECT_EQ(person.state(), Person::kStanding);
    EXPECT_EQ(person.position(), vantr::math::Point2<float>(0.0f, 568.0f));

    struct Case
    {
        const char* what;
        std::string bytes;
    };
    // The state fills bytes 2 to 5 and the name's length bytes 7 to 10, lowest byte first. So "ff
    // ff ff 7f" asks for 2147483647 characters, far more than the stream holds, and the read must
    // fail.
    const Case cases[] = {
        {"cut short", bytes.substr(0, bytes.size() - 3)},
        {"state 4", bytes.substr(0, 2) + logic_test::hex_bytes_of("04 00 00 00") + bytes.substr(6)},
        {"huge name", bytes.substr(0, 7) + logic_test::hex_bytes_of("ff ff ff 7f") + bytes.substr(11)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Person read;
        EXPECT_FALSE(logic_test::read_all(c.bytes, read));
    }
}

TEST(PersonStreams, TheManagerWritesItsCurrentPersonAsASharedReference)
{
    TestLevel level;
    level.marking.persons() = {person_info(nullptr)};
    level.start();  // an empty list: the person comes at once
    const std::shared_ptr<PersonsManager> manager = manager_of(level.game);
    ASSERT_NE(manager, nullptr);
    const std::string bytes = logic_test::fixture("persons_manager.hex");
    EXPECT_EQ(logic_test::written(*manager), bytes);

    PersonsManager read;
    ASSERT_TRUE(logic_test::read_all(bytes, read));
    EXPECT_EQ(read.next_index(), 1);
    // The manager holds its person weakly. Once read_all has returned, nothing owns the person
    // that was read, although the read itself succeeded.
    EXPECT_TRUE(read.current().expired()) << "the stream alone kept the person";

    // The next index fills bytes 2 to 5, and "00 00 00 80" is -2147483648.
    const std::string negative_index = bytes.substr(0, 2) + logic_test::hex_bytes_of("00 00 00 80") + bytes.substr(6);
    EXPECT_FALSE(logic_test::read_all(negative_index, read)) << "a negative index";
    EXPECT_FALSE(logic_test::read_all(bytes.substr(0, bytes.size() - 5), read));
}

TEST(PersonStreams, ADescriptionWithItsListIsWrittenByteForByteAndDamagedCopiesFail)
{
    const std::string bytes = logic_test::fixture("person_info.hex");
    PersonInfo info;
    ASSERT_TRUE(logic_test::read_all(bytes, info));
    EXPECT_EQ(logic_test::written(info), bytes);
    EXPECT_EQ(info.title_key, "t");
    const auto* titles = dynamic_cast<const TasksListTitles*>(info.tasks_list.get());
    ASSERT_NE(titles, nullptr);
    // The list keeps its order and the second "cup"; it is not a set.
    EXPECT_EQ(titles->titles(), (std::vector<std::string>{"cup", "key", "cup"}));

    // The image's length made huge, the list's data length beyond the end, the end cut.
    const std::string cases[] = {
        bytes.substr(0, 1) + logic_test::hex_bytes_of("ff ff ff 7f") + bytes.substr(5),
        bytes.substr(0, 77) + logic_test::hex_bytes_of("ff ff 00 00") + bytes.substr(81),
        bytes.substr(0, bytes.size() - 2),
    };
    // The image's length fills bytes 1 to 4 and the list's data length bytes 77 to 80, where "ff
    // ff 00 00" means 65535.
    for (const std::string& damaged : cases) {
        PersonInfo read;
        EXPECT_FALSE(logic_test::read_all(damaged, read));
    }
}
