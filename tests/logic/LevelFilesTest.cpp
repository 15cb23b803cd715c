/*
 * Writes small level files into a temporary folder, loads them through a running game and checks
 * what the marking holds, what was logged and how a failure reads. A test first fills the
 * catalogue and writes the XML, then may save places into the data file beside it, and loads the
 * level again to see the two combined. The tests cover numbered lists, wrong values, windows,
 * persons, dynamic objects and their children, edits kept in the data file, and the mending of
 * places and drawing levels. Log counts matter because many faults are reported there without
 * stopping the load.
 */
#include "TestLevel.h"

#include "logic/DynamicObjData.h"
#include "logic/LevelMarking.h"
#include "logic/StaticObjData.h"
#include "logic/TasksListGroups.h"
#include "logic/TasksListTitles.h"
#include "platform/system/CodePage.h"
#include "support/ProcessLog.h"
#include "support/TempDir.h"
#include "vantr/Exception.h"
#include "lumora/ConfigDocument.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace vantr::game::logic;

namespace {

// Play parameters that ask for nothing, as a level's element `name`.
std::string params(const std::string& name)
{
    // The name goes into both tags, so passing "play_params0" or "play_params1" makes a numbered
    // set.
    return "<" + name + " play_mode=\"by_title\" not_everpresent_objects_percentage=\"100\">" +
           "<necessary_objects num=\"0\" output_group=\"0\"/></" + name + ">";
}

const std::string kResults = "<results-default result_default=\"1000\" result_default_delta=\"-50\"/>";
const std::string kOneWindow = "<window0 position=\"0;0\" dimensions=\"1024;768\"/><plane0 dimensions=\"1024;768\"/>";

// Level files in a folder of their own, loaded by a running game whose
// catalogue the tests fill.
class LevelFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        vantr::lumora::app_config().load_values();
        game_level.start();
    }

    // Writes `name`.xml with `body` inside its level element and answers the level path.
    std::string write(const std::string& name, const std::string& body, const std::string& level_attributes = " prize=\"30\"")
    {
        // The answered path has no extension, because load adds ".xml" to it and the data file is
        // the same path with ".dat". Writing a name again replaces the XML but leaves a data file
        // beside it as it was.
        const std::string path = dir.file(name);
        testsupport::write_file(path + ".xml", "<root><level" + level_attributes + ">" + body + "</level></root>");
        return path;
    }

    // With `check` off, places keep the names of unknown objects and shared drawing levels stay as
    // stored. With it on, both are mended during the load, so the marking can differ from the
    // files.
    LevelMarking load(const std::string& path, bool check = true)
    {
        LevelMarking marking;
        marking.load(game_level.game, path, check);
        return marking;
    }

    // Must run before the load that is to find the object. Name and presentation are the same
    // string, so an expected "lamp" fits either of them.
    void add_static(const std::string& name)
    {
        auto record = std::make_shared<StaticObjData>();
        record->set_name_and_presentation(name, name);
        game_level.creator.catalogue->data()->objs[name] = record;
    }

    // The record is shared with the catalogue, so a test can keep the answer and see what a load
    // wrote into it.
    std::shared_ptr<DynamicObjData> add_dynamic(const std::string& name)
    {
        auto record = std::make_shared<DynamicObjData>();
        record->name = name;
        game_level.creator.catalogue->data()->objs[name] = record;
        return record;
    }

    // A place at (x, 0) of plane 0 drawn at `level`, holding `obj_name`.
    static Place place(int id, float x, int level, const std::string& obj_name = "")
    {
        // Both indices are 0; a test that needs another window or plane changes the front position
        // afterwards.
        Place result(id, PlacePosition(0, 0, {x, 0.0f}, level, true));
        result.m_obj_creation_data.obj_name = obj_name;
        return result;
    }

    // Saves `places` as the data file of the level at `path`.
    void save_places(const std::string& path, const std::vector<Place>& places)
    {
        // The level's XML must already exist, since the marking gets its path from this load. The
        // check is off so that the places reach the file exactly as given, with their faults. The
        // records of the dynamic objects read from the XML are saved along with them.
        LevelMarking marking = load(path, false);
        marking.set_places(places);
        marking.save_dat();
    }

    // Declared before the game, so it is destroyed after it and the folder outlives the game that
    // reads from it.
    testsupport::TempDir dir;
    logic_test::TestLevel game_level;
};

// The order is fixed: first the states of the dynamic objects, then the positions of the places,
// both as they stand in their lists. The expected vectors below are written in that order, so
// changing the loops breaks them.
std::vector<int> levels_of(const LevelMarking& marking)
{
    std::vector<int> levels;
    for (const DynObjInfo& info : marking.dyn_objs())
        for (const DynObjStateInfo& state : info.states)
            levels.push_back(state.position.level());
    for (const Place& place : marking.places())
        for (const PlacePosition& position : place.m_obj_creation_data.positions)
            levels.push_back(position.level());
    return levels;
}

} // namespace

// An entry that is missing or lacks a needed value ends its list, and valid entries behind it are
// dropped. So window1 without dimensions leaves one window although window2 is complete, and
// person_0 without an image leaves no persons although person_1 is complete. Play parameters
// differ in one point: the unnumbered element counts too, ahead of those numbered from 0.
TEST_F(LevelFiles, NumberedListsStartAtZeroAndEndAtTheFirstGap)
{
    struct Case
    {
        const char* what;
        std::string body;
        std::size_t play_params;
        std::size_t windows;
        std::size_t planes;
        std::size_t persons;
    };
    const std::string person = "<person_0 image_path=\"p.png\" lang_xml_path=\"p\" tooltip_position=\"1;2\">"
                               "<task_list type=\"titles\" output_group=\"1\"/></person_0>";
    const Case cases[] = {
        {"unnumbered set only", params("play_params"), 1, 0, 0, 0},
        {"two numbered sets", params("play_params0") + params("play_params1"), 2, 0, 0, 0},
        {"unnumbered then numbered", params("play_params") + params("play_params0"), 2, 0, 0, 0},
        {"numbering from 1", params("play_params1"), 0, 0, 0, 0},
        {"windows from 1", params("play_params") + "<window1 position=\"0;0\" dimensions=\"10;10\"/>", 1, 0, 0, 0},
        {"a window without dimensions",
         params("play_params") + "<window0 position=\"0;0\" dimensions=\"10;10\"/><window1 position=\"5;5\"/>" +
             "<window2 position=\"0;0\" dimensions=\"10;10\"/>",
         1, 1, 0, 0},
        {"planes 0 and 2", params("play_params") + "<plane0 dimensions=\"10;10\"/><plane2 dimensions=\"10;10\"/>", 1, 0, 1,
         0},
        {"a person without image",
         params("play_params") + "<persons><person_0 lang_xml_path=\"p\"/>" +
             "<person_1 image_path=\"p.png\" lang_xml_path=\"p\" tooltip_position=\"1;2\"/></persons>",
         1, 0, 0, 0},
        {"two persons", params("play_params") + "<persons>" + person + "<person_1 image_path=\"q.png\" lang_xml_path=\"q\" "
                                                                        "tooltip_position=\"1;2\"><task_list type=\"groups\" "
                                                                        "output_group=\"1\"/></person_1></persons>",
         1, 0, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new log for each case, so that the message of one case is not counted in the next.
        const testsupport::ProcessLog log;
        const std::string path = write("level", c.body + kResults);
        const LevelMarking marking = load(path);
        EXPECT_EQ(marking.play_params().size(), c.play_params);
        EXPECT_EQ(marking.windows().size(), c.windows);
        EXPECT_EQ(marking.planes().size(), c.planes);
        EXPECT_EQ(marking.persons().size(), c.persons);
        EXPECT_TRUE(marking.places().empty());  // no data file
        // Having no set of play parameters is only logged while loading. The load succeeds, and
        // the error comes when a set is drawn.
        EXPECT_EQ(log.count("EXPECT: !m_play_params.empty()\n"), c.play_params == 0 ? 1u : 0u);
        if (c.play_params == 0) {
            // Such a level cannot start: the failure names its file.
            try {
                marking.play_params_rand();
                ADD_FAILURE() << "a set was drawn";
            } catch (const std::runtime_error& error) {
                EXPECT_NE(std::string(error.what()).find(path + ".xml"), std::string::npos) << error.what();
            }
        }
    }
}

// A value that does not read stops the level with its own text, the file
// and the place after it; the failure is logged once.
TEST_F(LevelFiles, AWrongValueKeepsItsTextNamingTheFileAndThePlace)
{
    // The elements stay open so that a case can add its task list and close them itself.
    const std::string person = "<persons><person_0 image_path=\"p.png\" lang_xml_path=\"p\" tooltip_position=\"1;2\">";
    struct Case
    {
        std::string body;
        const char* where;
        std::string fault;
    };
    // The names of kinds are matched by case: "By_Title" and "Groups" are refused where "by_title"
    // and "groups" read. A missing attribute is reported as an empty value, hence the text that
    // ends after "Wrong task_mode: ". In the fourth case nothing has put "cup" into the catalogue.
    const Case cases[] = {
        {"<play_params play_mode=\"By_Title\"/>", "level/play_params", "Wrong play_mode: By_Title"},
        {"<play_params0 play_mode=\"search_pairs\"/>", "level/play_params0", "Wrong task_mode: "},
        {"<play_params play_mode=\"by_image\" image_type=\"shadow\"/>", "level/play_params", "Wrong image_type: shadow"},
        {"<play_params play_mode=\"by_title\"><necessary_objects num=\"1\" output_group=\"1\" obj0=\"cup\"/></play_params>",
         "level/play_params", platform::utf8_to_ansi("Объекты задания - не корректны")},
        {params("play_params") + person + "<task_list type=\"Groups\" output_group=\"1\"/></person_0></persons>",
         "level/persons/person_0", "Wrong task_list_type: Groups"},
        {params("play_params") + person + "<task_list type=\"groups\" output_group=\"many\"/></person_0></persons>",
         "level/persons/person_0", "Cannot convert value to Int"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        const std::string path = write("wrong", c.body + kOneWindow + kResults);
        const testsupport::ProcessLog log;
        try {
            load(path);
            ADD_FAILURE() << "the level loaded";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(std::string(error.what()), c.fault + " (in " + path + ".xml at " + c.where + ")");
        }
        EXPECT_EQ(log.count("[exception] error: "), 1u) << log.added();
    }
    // The prize's value too, at its key.
    const std::string path = write("wrong", params("play_params") + kOneWindow + kResults, " prize=\"many\"");
    try {
        load(path);
        ADD_FAILURE() << "the level loaded";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()), "Cannot convert value to Int (in " + path + ".xml at level/@prize)");
    }
}

// A window whose far corner no int holds is refused: the level does not
// load, naming its file and the window, and the window-size query answers
// nothing.
TEST_F(LevelFiles, AWindowReachingPastTheIntRangeIsRefused)
{
    // The far corner is position plus dimension. The first gives 2147483000 + 1024 = 2147484024,
    // which is 377 above the largest int; the second gives -2147483000 - 1000 = -2147484000, which
    // is 352 below the smallest. So both ends of the range and both axes are tried.
    for (const char* window : {"<window0 position=\"2147483000;0\" dimensions=\"1024;768\"/>",
                               "<window0 position=\"0;-2147483000\" dimensions=\"10;-1000\"/>"}) {
        SCOPED_TRACE(window);
        const std::string path = write("far", params("play_params") + window + kResults);
        try {
            load(path);
            ADD_FAILURE() << "the level loaded";
        } catch (const std::runtime_error& error) {
            // rfind with start 0 can match at the beginning only, so this compares the start of
            // the message and leaves its ending free.
            EXPECT_EQ(std::string(error.what()).rfind("Wrong window in " + path + ".xml: level/window0 reaches past", 0),
                      0u)
                << error.what();
        }
        const testsupport::ProcessLog log;
        // Unlike load, this query takes the path with its extension, and it answers a zero size
        // where load throws.
        EXPECT_EQ(LevelMarking::window_size(path + ".xml").width, 0);
        EXPECT_EQ(log.count("EXPECT: Could not load window size\n"), 1u);
    }
}

TEST_F(LevelFiles, ValuesPathsAndSoftChecksOfTheLevelElement)
{
    const std::string body = params("play_params") + "<window0 position=\"10;20\" dimensions=\"800;600\"/>" +
                             "<plane0 dimensions=\"1600;15\"/>" + kResults;
    const std::string nested = dir.file("levels");
    std::filesystem::create_directories(nested);
    write("levels/level_3", body);
    // The same file is reached through a backslash and through a slash. The music and ambience
    // paths are built from the last part of the name, so both separators must be recognised, while
    // file_name() keeps the path as it was given.
    for (const std::string& name : {nested + "\\level_3", dir.file("levels/level_3")}) {
        SCOPED_TRACE(name);
        const LevelMarking marking = load(name);
        EXPECT_EQ(marking.file_name(), name);
        EXPECT_EQ(marking.music_path(), "data/music/level_3.txt");
        EXPECT_EQ(marking.ambience_path(), "data/sound/game/amb/level_3.xml");
        // A window is held by its edges, not by its size: 10 + 800 = 810 and 20 + 600 = 620.
        // window_size below answers the plain dimensions, 800 and 600.
        EXPECT_EQ(marking.windows().front(), LevelMarking::Window(10, 20, 810, 620));
        EXPECT_EQ(marking.planes().front().width, 1600);
        EXPECT_EQ(marking.planes().front().height, 15);
        EXPECT_EQ(marking.prize(), 30);
        EXPECT_EQ(marking.result_default(), 1000);
        EXPECT_EQ(marking.result_default_delta(), -50);
        EXPECT_EQ(LevelMarking::window_size(name + ".xml").width, 800);
        EXPECT_EQ(LevelMarking::window_size(name + ".xml").height, 600);
    }

    const testsupport::ProcessLog log;
    // No prize and no results element: the missing values are logged and the level still loads,
    // unlike a value that is present but does not read.
    const LevelMarking bare = load(write("bare", params("play_params"), ""));
    EXPECT_EQ(bare.prize(), 0);
    EXPECT_EQ(log.count("EXPECT: level_reader.exists(\"level/@prize\")\n"), 1u);
    EXPECT_EQ(log.count("EXPECT: level_reader.exists(\"level/results-default/@result_default\")\n"), 1u);
    EXPECT_EQ(log.count("EXPECT: level_reader.exists(\"level/results-default/@result_default_delta\")\n"), 1u);
    EXPECT_EQ(LevelMarking::window_size(dir.file("bare.xml")).width, 0);
    EXPECT_EQ(LevelMarking::window_size(dir.file("missing.xml")).height, 0);
    // One message for the level without a window and one for the file that does not exist.
    EXPECT_EQ(log.count("EXPECT: Could not load window size\n"), 2u);

    // A missing file, an empty one, and one cut short whose readers would keep what came before the cut.
    const std::string whole = "<root><level prize=\"30\">" + body + "</level></root>";
    // The eight characters are "</root>" and the ">" of "</level>". All the values of the level
    // stand before the cut, so a reader that kept them would load the level as if it were whole.
    testsupport::write_file(dir.file("cut.xml"), whole.substr(0, whole.size() - 8));
    testsupport::write_file(dir.file("empty.xml"), "");
    for (const char* name : {"missing", "empty", "cut"}) {
        try {
            load(dir.file(name));
            ADD_FAILURE() << name << " loaded";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(std::string(error.what()), "Could not open: " + dir.file(name) + ".xml");
        }
    }
}

TEST_F(LevelFiles, PersonsCarryTitlesOrGroupsListsAndOtherKindsAreNotOffered)
{
    // The titles skip obj2, so obj3 is not read, and the nested obj element is added after the
    // numbered ones: "cup", "pen", "map". person_1 lacks its language path and tooltip position
    // but has an image, which is enough to keep it in the list.
    const std::string persons =
        "<persons><person_0 image_path=\"men/a.png\" lang_xml_path=\"talk/a\" tooltip_position=\"12;-5\">"
        "<move_params accel_abs=\"1.5\" speed_max_abs=\"2\" back_accel_abs=\"3\"/>"
        "<task_list type=\"titles\" output_group=\"2\" title_key=\"menu/a\" obj0=\"cup\" obj1=\"pen\" obj3=\"x\">"
        "<obj title_key=\"map\"/></task_list></person_0>"
        "<person_1 image_path=\"men/b.png\"><task_list type=\"groups\" output_group=\"3\">"
        "<group title_key=\"books\" num=\"2\" key0=\"book\"/></task_list></person_1></persons>";
    const testsupport::ProcessLog log;
    const LevelMarking marking = load(write("persons", params("play_params") + persons + kResults));
    ASSERT_EQ(marking.persons().size(), 2u);
    const PersonInfo& a = marking.persons()[0];
    EXPECT_EQ(a.image_path, "men/a.png");
    EXPECT_EQ(a.lang_xml_path, "talk/a");
    EXPECT_EQ(a.tooltip_position, vantr::math::Point2<int>(12, -5));
    EXPECT_EQ(a.move_params.accel_abs, 1.5f);
    EXPECT_EQ(a.title_key, "menu/a");
    // A cast to a reference throws std::bad_cast when the list is of another kind, so a wrong type
    // fails the test here.
    const auto& titles = dynamic_cast<const TasksListTitles&>(*a.tasks_list);
    EXPECT_EQ(titles.titles(), (std::vector<std::string>{"cup", "pen", "map"}));
    EXPECT_EQ(titles.output_group_0_required_size(), 2);

    const PersonInfo& b = marking.persons()[1];
    EXPECT_EQ(b.lang_xml_path, "");
    EXPECT_EQ(b.title_key, "");
    const auto& groups = dynamic_cast<const TasksListGroups&>(*b.tasks_list);
    ASSERT_EQ(groups.groups().size(), 1u);
    EXPECT_EQ(groups.groups().begin()->second.num, 2);
    EXPECT_TRUE(groups.groups().begin()->second.keys.contains("book"));
    EXPECT_EQ(b.tasks_list->output_group_0_required_size(), 3);
    // A missing attribute leaves an empty value and one message that names its full path.
    EXPECT_EQ(log.count("EXPECT: Not exists value for: level/persons/person_1/@lang_xml_path\n"), 1u);
    EXPECT_EQ(log.count("EXPECT: Not exists value for: level/persons/person_1/@tooltip_position\n"), 1u);

    for (const char* kind : {"pairs", "differences", "images"}) {
        SCOPED_TRACE(kind);
        const std::string other = "<persons><person_0 image_path=\"a.png\"><task_list type=\"" + std::string(kind) +
                                  "\"/></person_0></persons>";
        try {
            load(write("other", params("play_params") + other + kResults));
            ADD_FAILURE() << "read";
        } catch (const vantr::Exception& error) {
            // The text is compared whole: here no file and place are added to it, as they are for
            // a wrong value.
            EXPECT_EQ(std::string(error.what()), "NOT IMPLEMENTED");
        }
    }
}

TEST_F(LevelFiles, DynamicObjectsAreReadOncePerWindowWithTheirStatesAndChildren)
{
    add_static("lamp");
    add_static("vase");
    const std::shared_ptr<DynamicObjData> door = add_dynamic("door");
    // The game asks this hook for the catalogue name of a dynamic object by its path in the level
    // file. The empty answer for other paths is why d2 ends up without an object name.
    game_level.creator.dyn_obj_data = [](const std::string&, const std::string& path) {
        return path == "level/dyn_obj0" ? std::string("door") : std::string();
    };
    // The drawing level equals the state's number, so the level shows which state was read.
    const auto picture = [](int k, const std::string& extra) {
        return "<state" + std::to_string(k) + " plane_index=\"0\" position=\"5;6\" level=\"" + std::to_string(k) + "\"" +
               extra + "><presentation file_name=\"door_" + std::to_string(k) + "\"/></state" + std::to_string(k) +
               ">";
    };
    const std::string windows = "<window0 position=\"0;0\" dimensions=\"512;768\"/>"
                                "<window1 position=\"512;0\" dimensions=\"512;768\"/><plane0 dimensions=\"512;768\"/>";
    // The faults are placed on purpose. state3 has no level and ends the states of d1, state2 of
    // d2 names an object the catalogue lacks, and dyn_obj3 follows a gap at 2 and is not read.
    const std::string body =
        params("play_params") + windows + "<dyn_obj0 id=\"d1\" locked=\"true\" key_name=\"key\">" + picture(0, "") +
        "<state1 obj_name=\"lamp\" separate_window=\"true\"/>" + picture(2, "") +
        "<state3 plane_index=\"0\" position=\"1;1\"><presentation file_name=\"x\"/></state3>"
        "<mini_game type=\"jigsaw\" id=\"j1\"/></dyn_obj0>"
        "<dyn_obj1 id=\"d2\">" +
        picture(0, "") + picture(1, "") + "<state2 obj_name=\"ghost\"/></dyn_obj1>" + "<dyn_obj3 id=\"d4\"/>" + kResults;
    const std::string path = write("doors", body);
    Place lamp = place(4, 40.0f, 1, "lamp");
    // The lamp stands in window 1, so the state that uses it must report window 1 in both passes,
    // while picture states take the window of the pass.
    lamp.m_obj_creation_data.positions.front().set_window(1);
    save_places(path, {lamp});

    // Opened after save_places, whose own load reads the same level and would add its messages to
    // the counts.
    const testsupport::ProcessLog log;
    const LevelMarking marking = load(path, false);
    ASSERT_EQ(marking.xml_dyn_objs().size(), 4u);  // two objects in two windows
    for (int w = 0; w < 2; ++w) {
        SCOPED_TRACE(w);
        // The records are grouped by window: d1 and d2 for window 0 at 0 and 1, then the same two
        // for window 1 at 2 and 3.
        const DynObjInfo& d1 = marking.xml_dyn_objs()[std::size_t(2 * w)];
        EXPECT_EQ(d1.id, "d1");
        EXPECT_EQ(d1.obj_name, "door");
        EXPECT_TRUE(d1.locked);
        EXPECT_EQ(d1.key_name, "key");
        EXPECT_EQ(d1.mini_game_type, "jigsaw");
        EXPECT_EQ(d1.mini_game_id, "j1");
        ASSERT_EQ(d1.states.size(), 3u);  // state3 has no level
        EXPECT_EQ(d1.states[0].presentation, "door_0");
        // A picture state stands on no place, which -1 marks; a state with an object name takes
        // the id of the place holding that object.
        EXPECT_EQ(d1.states[0].place_id, -1);
        EXPECT_EQ(d1.states[0].position.window_index(), w);
        EXPECT_EQ(d1.states[0].position.position(), vantr::math::Point2<float>(5.0f, 6.0f));
        EXPECT_TRUE(d1.states[0].position.visible());
        EXPECT_EQ(d1.states[2].position.level(), 2);
        EXPECT_EQ(d1.states[1].presentation, "lamp");
        EXPECT_EQ(d1.states[1].place_id, 4);
        EXPECT_EQ(d1.states[1].position.window_index(), 1);  // the place's own
        EXPECT_TRUE(d1.states[1].separate_window);
        EXPECT_FALSE(d1.states[0].separate_window);

        const DynObjInfo& d2 = marking.xml_dyn_objs()[std::size_t(2 * w + 1)];
        EXPECT_EQ(d2.obj_name, "");
        EXPECT_EQ(d2.states.size(), 2u);  // no catalogue object "ghost"
        EXPECT_EQ(d2.mini_game_type, "");
    }
    // The single state of "door" that names an object is read once for each of the two windows.
    EXPECT_EQ(door->state_presentations, (std::vector<std::string>{"lamp", "lamp"}));
    // The unknown "ghost" is reported in both window passes.
    EXPECT_EQ(log.count("EXPECT: obj_data\n"), 2u);
    EXPECT_EQ(log.count("EXPECT: dyn_obj_data\n"), 0u);
    // Without a data file's edits the level file's records are in use.
    EXPECT_EQ(marking.dyn_objs(), marking.xml_dyn_objs());
}

TEST_F(LevelFiles, ChildrenAttachTheirPlacesToTheState)
{
    // Both objects must be in the catalogue, because a checked load clears the name of a place
    // whose object it does not know.
    add_static("cup");
    add_static("pen");
    const auto picture = [](int k, const std::string& children) {
        return "<state" + std::to_string(k) + " plane_index=\"0\" position=\"5;6\" level=\"1\"><presentation file_name=\"s" +
               std::to_string(k) + "\"/>" + children + "</state" + std::to_string(k) + ">";
    };
    const std::string body = params("play_params") + kOneWindow + "<dyn_obj0 id=\"d1\">" + picture(0, "") +
                             picture(1, "") + picture(2, "<child obj_name=\"cup\"/><child obj_name=\"nothing\"/>") +
                             "</dyn_obj0><dyn_obj1 id=\"d2\">" + picture(0, "<child obj_name=\"pen\"/>") +
                             picture(1, "") + "</dyn_obj1>" + kResults;
    const std::string path = write("children", body);
    Place pen = place(8, 80.0f, 3, "pen");
    // Another parent than the one the level file gives. The load reports the mismatch and the
    // level file wins, so the place ends up with d2.
    pen.m_obj_creation_data.parent_id = "d9";
    Place cup = place(7, 70.0f, 3, "cup");
    cup.m_obj_creation_data.positions.clear();  // gets a default one to copy
    save_places(path, {cup, pen});

    // While save_places loads the level there are no places yet, so its children would be reported
    // missing; the log starts after that.
    const testsupport::ProcessLog log;
    const LevelMarking marking = load(path);
    const Place& attached = marking.places()[0];
    EXPECT_EQ(attached.parent_id(), "d1");
    // An attached place gets one position for each state of its parent, visible where the state
    // lists it as a child. d1 has three states and the cup belongs to the last, so the visibility
    // runs false, false, true.
    ASSERT_EQ(attached.m_obj_creation_data.positions.size(), 3u);
    EXPECT_FALSE(attached.m_obj_creation_data.positions[0].visible());
    EXPECT_FALSE(attached.m_obj_creation_data.positions[1].visible());
    EXPECT_TRUE(attached.m_obj_creation_data.positions[2].visible());
    const Place& moved = marking.places()[1];
    EXPECT_EQ(moved.parent_id(), "d2");
    ASSERT_EQ(moved.m_obj_creation_data.positions.size(), 2u);
    // The added position copies the place's own point, so the pen stays at x 80 in both states of
    // d2.
    EXPECT_EQ(moved.m_obj_creation_data.positions[1].position(), vantr::math::Point2<float>(80.0f, 0.0f));
    EXPECT_EQ(log.count("EXPECT: place.parent_id().empty() || place.parent_id() == dyn_obj_info.id\n"), 1u);
    // Reported for the child "nothing", which no place holds.
    EXPECT_EQ(log.count("EXPECT: place_it != m_places.end()\n"), 1u);
}

// The data file keeps the edited records together with those read from the level file at the time
// of the save. A load compares the latter with the level file as it is now: if they are equal the
// edits count, otherwise the level file's records replace them.
TEST_F(LevelFiles, TheDataFilesEditsCountWhileTheLevelFilesObjectsAreUnchanged)
{
    const std::string state = "<state0 plane_index=\"0\" position=\"5;6\" level=\"1\"><presentation file_name=\"s\"/></state0>";
    const std::string one = params("play_params") + kOneWindow + "<dyn_obj0 id=\"d1\">" + state + "</dyn_obj0>" + kResults;
    const std::string path = write("edited", one);

    LevelMarking editor = load(path);
    // Changes the records in use but not the copy of the level file's own, which save_dat stores
    // next to them.
    editor.dyn_objs()[0].states[0].presentation = "edited";
    editor.save_dat();
    EXPECT_EQ(load(path).dyn_objs()[0].states[0].presentation, "edited");

    // A dynamic object added to the level file since: its records are used.
    write("edited", params("play_params") + kOneWindow + "<dyn_obj0 id=\"d1\">" + state + "</dyn_obj0><dyn_obj1 id=\"d2\">" +
                        state + "</dyn_obj1>" + kResults);
    // The data file still holds the edit, but the level file now gives two objects where one was
    // stored, so the presentation is "s" again.
    const LevelMarking later = load(path);
    ASSERT_EQ(later.dyn_objs().size(), 2u);
    EXPECT_EQ(later.dyn_objs()[0].states[0].presentation, "s");

    // A damaged data file stops the level, naming it.
    std::string bytes = testsupport::read_file(path + ".dat");
    // A missing data file just means a level without places; one that is there but ends early is
    // an error.
    bytes.resize(bytes.size() - 5);
    testsupport::write_file(path + ".dat", bytes);
    try {
        load(path);
        ADD_FAILURE() << "a damaged data file was read";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find(path + ".dat"), std::string::npos) << error.what();
    }
}

TEST_F(LevelFiles, LoadingMendsPlacesAndOffersTheGeneratorOnlyFreeOnes)
{
    add_static("lamp");
    const std::string state = "<state0 obj_name=\"lamp\"/>";
    const std::string body = params("play_params") + kOneWindow + "<plane1 dimensions=\"10;10\"/><dyn_obj0 id=\"d1\">" +
                             state + "</dyn_obj0>" + kResults;
    const std::string path = write("mend", body);
    // Its level 4 lies among those of plane 0, so it would change if planes were not treated
    // apart.
    Place other_plane = place(3, 30.0f, 4);
    other_plane.m_obj_creation_data.positions.front().set_plane_index(1);
    save_places(path, {place(1, 10.0f, 5, "lamp"), place(2, 20.0f, 9, "gone"), place(4, 40.0f, 5), other_plane,
                       place(5, 50.0f, 2)});

    const std::string renumbered =
        "EXPECT: " + platform::utf8_to_ansi("Есть позиции у объектов одной плоскости с одинаковым уровнем") + "\n";
    {
        const testsupport::ProcessLog log;
        // Without the check the unknown name stays, and the shared level 5 is neither mended nor
        // reported.
        const LevelMarking marking = load(path, false);
        EXPECT_EQ(marking.places()[1].obj_name(), "gone");
        EXPECT_EQ(log.count(renumbered), 0u);
    }
    const testsupport::ProcessLog log;
    const LevelMarking marking = load(path);
    // Unknown objects are cleared; on plane 0 the state (5) and the free
    // places 9, 5 and 2 collide: 5, 9, 5, 2 become 1, 3, 2, 0; the place the
    // state stands on keeps its level, and plane 1 is untouched.
    EXPECT_EQ(marking.places()[1].obj_name(), "");
    // Read in the order of levels_of: the state has 1, then places 1, 2, 4, 3 and 5 have 5, 3, 2,
    // 4 and 0. Of the two positions at level 5 the state comes first, so it gets 1 and the free
    // place 2.
    EXPECT_EQ(levels_of(marking), (std::vector<int>{1, 5, 3, 2, 4, 0}));
    EXPECT_EQ(log.count(renumbered), 1u);
    // The argument is a place's id, not its index in the list.
    EXPECT_TRUE(marking.place_used_by_dyn_obj(1));
    EXPECT_FALSE(marking.place_used_by_dyn_obj(2));

    std::vector<int> offered;
    // Stands in for the generator and notes the ids of the places it is offered, producing no
    // objects. The method is const, so the ids go through a reference to a vector outside.
    struct Spy : logic_test::TestGenerator
    {
        explicit Spy(std::vector<int>& ids) : m_ids(ids) {}
        GeneratedObjs& generate_objs(GeneratedObjs& result, const ObjsDataManager&, std::vector<Place> places, float,
                                     float) const override
        {
            for (const Place& p : places)
                m_ids.push_back(p.id);
            return result;
        }
        std::vector<int>& m_ids;
    };
    game_level.game.play_params().necessary_objects = std::make_shared<Spy>(offered);
    marking.generate_level_objs(game_level.game);
    // Place 1 is left out because a state stands on it. The others come in list order, not by id,
    // and the one on plane 1 is among them.
    EXPECT_EQ(offered, (std::vector<int>{2, 4, 3, 5}));
}

TEST_F(LevelFiles, SharedLevelsOfAPlaneAreRenumberedInOrderAndOthersKeepTheirValues)
{
    struct Case
    {
        std::vector<int> levels;
        std::vector<int> fixed;
    };
    const std::string path = write("levels", params("play_params") + kOneWindow + kResults);
    // One shared level renumbers the whole plane from 0: with 5, 5, 9 the 9 becomes 2 though
    // nothing collides with it. Equal levels are numbered in list order, and the places themselves
    // are not moved, so 9, 5, 5 becomes 2, 0, 1. Without a shared level gaps stay, as in 2, 7.
    for (const Case& c : {Case{{5, 5, 9}, {0, 1, 2}}, Case{{2, 7}, {2, 7}}, Case{{9, 5, 5}, {2, 0, 1}}}) {
        std::vector<Place> places;
        for (int level : c.levels)
            places.push_back(place(int(places.size()), 10.0f * float(places.size()), level));
        // From the second case on, the load inside reads the data file of the case before, whose
        // places are then replaced as a whole.
        save_places(path, places);
        EXPECT_EQ(levels_of(load(path)), c.fixed);
    }
}

TEST_F(LevelFiles, PositionsOfOneObjectMayShareALevelThoseOfTwoMayNot)
{
    // A door whose two pictures stand at one level, and a lamp riding on its
    // second state: the lamp's place gets one position per state, at its
    // own level. Neither is ever drawn twice at once.
    add_static("lamp");
    const auto picture = [](int k, const std::string& inside) {
        const std::string state = "state" + std::to_string(k);
        return "<" + state + " plane_index=\"0\" position=\"5;6\" level=\"4\"><presentation file_name=\"s\"/>" +
               inside + "</" + state + ">";
    };
    const std::string door = "<dyn_obj0 id=\"door\">" + picture(0, "") + picture(1, "<child obj_name=\"lamp\"/>") +
                             "</dyn_obj0>";
    const std::string path = write("door", params("play_params") + kOneWindow + door + kResults);
    const std::string renumbered =
        "EXPECT: " + platform::utf8_to_ansi("Есть позиции у объектов одной плоскости с одинаковым уровнем") + "\n";

    save_places(path, {place(0, 10.0f, 7, "lamp"), place(1, 20.0f, 2)});
    {
        const testsupport::ProcessLog log;
        // The door's two states at 4, the lamp's two positions at 7 and the free place at 2. Both
        // shared levels lie within one object, so nothing is renumbered.
        EXPECT_EQ(levels_of(load(path)), (std::vector<int>{4, 4, 7, 7, 2}));
        EXPECT_EQ(log.count(renumbered), 0u);
    }
    // A place at the door's level: which of the two is drawn over the
    // other would be left to chance.
    save_places(path, {place(0, 10.0f, 7, "lamp"), place(1, 20.0f, 4)});
    const testsupport::ProcessLog log;
    // Now the free place shares level 4 with the door, and the whole plane is renumbered: the
    // door's states get 0 and 1, the free place 2 and the lamp's positions 3 and 4. Once this
    // happens, positions of one object get different numbers too.
    EXPECT_EQ(levels_of(load(path)), (std::vector<int>{0, 1, 3, 4, 2}));
    EXPECT_EQ(log.count(renumbered), 1u);
}

TEST_F(LevelFiles, TheDevelopersFillCheckStopsALevelThatCannotAlwaysBeFilled)
{
    vantr::lumora::ConfigDocument& config = vantr::lumora::app_config();
    const std::string path = write("short", "<play_params play_mode=\"by_title\" not_everpresent_objects_percentage=\"100\">"
                                            "<necessary_objects num=\"1\" output_group=\"1\" obj0=\"cup\"/></play_params>" +
                                                kOneWindow + kResults);
    add_static("cup");
    // The level plays by title, so the object gets a presentation with a title key besides its
    // catalogue record.
    game_level.creator.catalogue->data()->presentations["cup"] = std::make_shared<PresentationData>();
    game_level.creator.catalogue->data()->presentations["cup"]->title_key = "cup";
    // Before the setting is turned on such a level loads, and can_fill merely answers that one
    // needed object has nowhere to go.
    EXPECT_FALSE(load(path).can_fill(game_level.game));  // no place at all

    config.set_string("debug/@check_level_marking", "true");
    // A changed string takes effect once the values are loaded again.
    config.load_values();
    try {
        load(path);
        ADD_FAILURE() << "loaded";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("(m_fname = " + path + ")"), std::string::npos);
    }
    // The document is shared by the tests of this process, so the setting is put back; left on, it
    // would also apply to levels loaded later.
    config.set_string("debug/@check_level_marking", "false");
    config.load_values();
}
