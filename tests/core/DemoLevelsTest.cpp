// The demo levels as the build makes them: the builder's archive mounted,
// the catalogue read as at start-up, each level loaded by a running game and
// filled again and again under many seeds.

#include "../logic/TestGameCreator.h"

#include "core/ObjsDataReader.h"
#include "framework/app/util/DataFile.h"
#include "framework/resources/PakDataFileOpener.h"
#include "framework/resources/PakInterface.h"
#include "logic/Game.h"
#include "logic/LevelMarking.h"
#include "logic/TasksList.h"
#include "logic/TasksListGroups.h"
#include "logic/TasksListTitles.h"
#include "platform/system/Rand.h"
#include "vantr/ArcFormatsManager.h"
#include "lumora/ConfigDocument.h"
#include "lumora/XmlAttributesReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

using namespace vantr::game;

namespace {

// The parameter is a level's folder name under data/logic/levels, so each TEST_P of this fixture
// runs once per level with a freshly loaded game.
class DemoLevels : public ::testing::TestWithParam<const char*>
{
protected:
    // The order matters: the archive and its opener come before any reading, the common catalogue
    // and the level's own objects before the creator gets its catalogue, and the creator is
    // complete before the game is initialised from it.
    void SetUp() override
    {
        ASSERT_TRUE(m_pak.MountArchive(VANTREL_DEMO_PAK)) << m_pak.MountError();
        Vorn::InstallPakDataFileOpener();
        vantr::lumora::app_config().set_string("data/@objects_folder", "data\\Logic\\Objects");
        vantr::lumora::app_config().set_string("data/@objects_images_folder", "data\\Gui\\Objects");
        vantr::lumora::app_config().load_values();
        m_reader.read_all();
        m_path = std::string("data/logic/levels/") + GetParam();
        m_reader.read_level_objs(m_path);
        // Built from the reader's data once the level's objects are in; objects read after this
        // line would have to be handed over again.
        m_creator.catalogue = std::make_shared<logic::ObjsDataManager>(m_reader.data());
        m_creator.level = m_path;
        // Parses the given file with a reader of its own for each call and leaves the rest to
        // m_reader. The callback holds `this`, so it may be used only while the fixture lives.
        m_creator.dyn_obj_data = [this](const std::string& file, const std::string& path) {
            vantr::lumora::XmlAttributesReader xml;
            xml.load(file);
            return m_reader.read_dynamic_obj(xml, path);
        };
        // Comes last because the catalogue, the level path and the callback are all reached
        // through m_creator.
        m_game.init(m_creator, nullptr);
    }
    void TearDown() override
    {
        vantr::io::ArcFormatsManager::instance().set_file_opener({});
        Vorn::SetDataFileOpener({});
    }

    // The members are destroyed from the bottom up: the game goes first, while the creator, the
    // reader behind its callback and the archive still exist.
    Vorn::PakInterface m_pak;
    core::ObjsDataReader m_reader;
    std::string m_path;
    logic_test::TestGameCreator m_creator;
    // The function handed to the game returns 1 each time, so this number cannot make one run
    // differ from the next. The tests seed platform::srand themselves.
    logic::Game m_game{[] { return 1u; }};
};

using Placed = std::pair<std::string, std::pair<float, float>>;  // object at a point

// Turns a filling into a list sorted by name, then x, then y: "key" at (5, 1) comes before "key"
// at (5, 2), and both before "rug" at (0, 0). The sorting is required, as callers use
// std::binary_search and std::includes on the result. Equal entries are kept, so two like objects
// at one point count twice.
std::vector<Placed> placed_objs(const logic::GeneratedObjs& result)
{
    std::vector<Placed> placed;
    for (const logic::ObjCreationData& obj : result.objs) {
        // An object with several positions is listed by its first, the same one the tests take
        // from a place with positions.front(). Both sides must use the same position or nothing
        // would match.
        const vantr::math::Point2<float>& at = obj.first_position().position();
        placed.push_back({obj.obj_name, {at.x, at.y}});
    }
    std::sort(placed.begin(), placed.end());
    return placed;
}

} // namespace

// Fills the level twice for each parameter set and seed, once with all objects kept and once with
// the set's own percentage. The full filling is checked against the places in both directions,
// then the thinned one against the full one.
TEST_P(DemoLevels, EveryLevelCanAlwaysBeFilledAndIsFilledOnlyWhereObjectsFit)
{
    const logic::LevelMarking& marking = m_game.level_marking();
    const logic::ObjsDataManager& catalogue = *m_creator.catalogue;
    // ASSERT, as the loops below would pass without checking anything on a level with no places.
    ASSERT_GE(marking.places().size(), 12u);
    ASSERT_LE(marking.places().size(), 28u);
    EXPECT_TRUE(marking.can_fill(m_game));
    EXPECT_FALSE(m_game.objs().empty());

    // Places by their point; two may share one (the dark room's lamp and
    // what stands under it).
    std::multimap<std::pair<float, float>, const logic::Place*> places_at;
    for (const logic::Place& place : marking.places()) {
        // The point is looked up later by exact float equality, which works because a generated
        // object is expected to carry its place's coordinates unchanged. front() needs every place
        // to have at least one position.
        const vantr::math::Point2<float>& at = place.m_obj_creation_data.positions.front().position();
        places_at.emplace(std::make_pair(at.x, at.y), &place);
    }
    // Whether the object may stand on the place: its own fixed object, or
    // one that fits an empty place; never on a place a dynamic object uses.
    const auto stands_on = [&](const std::string& name, const logic::Place& on) {
        // Tested first, so that a place in use by a dynamic object refuses even the object it
        // names.
        if (marking.place_used_by_dyn_obj(on.id))
            return false;
        return on.obj_name().empty() ? catalogue.obj_data(name)->contain_keys(catalogue, on.keys)
                                     : name == on.obj_name();
    };
    for (const logic::PlayParams& set : marking.play_params()) {
        SCOPED_TRACE(set.play_mode);
        for (unsigned seed = 0; seed < 200; ++seed) {
            SCOPED_TRACE(seed);
            // A copy, so the marking's own set is untouched. At 100 percent none of the objects
            // that may be missing is dropped, which makes this filling the full one to compare
            // with.
            logic::PlayParams always = set;
            always.not_everpresent_objects_percentage = 100.0f;
            m_game.play_params() = always;
            platform::srand(seed);
            const logic::GeneratedObjs full = marking.generate_level_objs(m_game);
            m_game.play_params() = set;
            // The same seed again, so both fillings start from the same random numbers and differ
            // only by the percentage. Without this the second would go on from where the first
            // stopped, and the subset check below would compare unrelated fillings.
            platform::srand(seed);
            const logic::GeneratedObjs thinned = marking.generate_level_objs(m_game);
            // The list is used through its pointer from here on, so a missing one ends the test. A
            // count of zero would mean a level with nothing to find.
            ASSERT_TRUE(thinned.tasks_list);
            EXPECT_GT(thinned.tasks_list->remaining(), 0);

            // Each object on a place it fits, a fixed place holding its own.
            for (const logic::ObjCreationData& obj : full.objs) {
                const vantr::math::Point2<float>& at = obj.first_position().position();
                const auto [first, last] = places_at.equal_range({at.x, at.y});
                // An empty range means that no place lies at the object's point, so there is
                // nothing to check it against.
                ASSERT_NE(first, last) << obj.obj_name;
                // One accepting place is enough. If a lamp's place and an open place share a
                // point, an object other than the lamp is refused by the first but may still fit
                // the second.
                EXPECT_TRUE(std::any_of(first, last, [&](const auto& entry) {
                    return stands_on(obj.obj_name, *entry.second);
                })) << obj.obj_name;
            }
            // Every fixed place offered is filled with its object.
            const std::vector<Placed> all = placed_objs(full);
            // The other direction: above, each object had to find a place; here each fixed place
            // must find its object. Open places may stay empty, and those used by a dynamic object
            // are not offered, so both are skipped.
            for (const logic::Place& place : marking.places()) {
                if (place.obj_name().empty() || marking.place_used_by_dyn_obj(place.id))
                    continue;
                const vantr::math::Point2<float>& at = place.m_obj_creation_data.positions.front().position();
                EXPECT_TRUE(std::binary_search(all.begin(), all.end(), Placed{place.obj_name(), {at.x, at.y}}))
                    << place.obj_name();
            }
            // Thinning only takes objects away, and never one the task needs
            // (where the list tells objects by name: titles and images).
            const std::vector<Placed> kept = placed_objs(thinned);
            // Both lists are sorted, as std::includes demands. It also respects repeats: two equal
            // entries in the thinned filling need two in the full one. An object moved to another
            // point by thinning would fail here as well.
            EXPECT_TRUE(std::includes(all.begin(), all.end(), kept.begin(), kept.end()));
            // The task must keep its size: objects may go, but the number still to be found may
            // not shrink with them.
            EXPECT_EQ(thinned.tasks_list->remaining(), full.tasks_list->remaining());
            if (set.play_mode == logic::by_title || set.play_mode == logic::by_image)
                for (const Placed& obj : all) {
                    if (thinned.tasks_list->contains_obj(obj.first, catalogue)) {
                        // Looks for the name together with the point, so each copy of a wanted
                        // object has to stay, not just one of that name.
                        EXPECT_TRUE(std::binary_search(kept.begin(), kept.end(), obj)) << obj.first;
                    }
                }
        }
    }
}

// A person's list is handed over as the level file gives it: whatever the
// filling, the level must hold what it asks for, beside what the level's
// own list takes of the same titles.
TEST_P(DemoLevels, EveryPersonsTaskCanBeDoneInEveryFilling)
{
    const logic::LevelMarking& marking = m_game.level_marking();
    const logic::ObjsDataManager& catalogue = *m_creator.catalogue;
    for (const logic::PlayParams& set : marking.play_params()) {
        // Unlike the test above, the set is used with its own percentage, so the counts below are
        // made on fillings as thin as the player may get.
        m_game.play_params() = set;
        for (unsigned seed = 0; seed < 200; ++seed) {
            SCOPED_TRACE(seed);
            platform::srand(seed);
            const logic::GeneratedObjs filled = marking.generate_level_objs(m_game);
            // Counts the placed objects whose name passes the given test; both kinds of list below
            // use it with a test of their own.
            const auto count = [&](const auto& matches) {
                return std::count_if(filled.objs.begin(), filled.objs.end(),
                                     [&](const logic::ObjCreationData& obj) { return matches(obj.obj_name); });
            };
            // Null when the level's task is not a list of titles. Then level_takes_one is false
            // below and nothing is set aside for the level.
            const auto* own = dynamic_cast<const logic::TasksListTitles*>(filled.tasks_list.get());
            for (const logic::PersonInfo& person : marking.persons()) {
                if (const auto* titles = dynamic_cast<const logic::TasksListTitles*>(person.tasks_list.get()))
                    for (const std::string& title : titles->titles()) {
                        // The level's own list uses up one object of a title it shares with the
                        // person. If both ask for one title, two such objects must be placed; if
                        // only the person does, one is enough.
                        const bool level_takes_one =
                            own && std::find(own->titles().begin(), own->titles().end(), title) != own->titles().end();
                        EXPECT_GE(count([&](const std::string& name) { return catalogue.obj_title_key(name) == title; }),
                                  1 + int(level_takes_one))
                            << person.lang_xml_path << " asks for " << title;
                    }
                else if (const auto* groups = dynamic_cast<const logic::TasksListGroups*>(person.tasks_list.get()))
                    for (const auto& [title, group] : groups->groups())
                        EXPECT_GE(count([&](const std::string& name) {
                                      // A group is met by its keys, not by a title: a group with
                                      // num 3 needs at least three placed objects that pass the
                                      // key test, whatever their names.
                                      return catalogue.obj_data(name)->contain_keys(catalogue, group.keys);
                                  }),
                                  group.num)
                            << person.lang_xml_path << " asks for " << title;
                else
                    ADD_FAILURE() << person.lang_xml_path << ": a list this check does not read";
            }
        }
    }
}

// The names serve both as folder names and as keys of the table in the test below, so a new level
// needs a row there too. The instantiation also covers tests of the fixture defined after it.
INSTANTIATE_TEST_SUITE_P(Levels, DemoLevels,
                         ::testing::Values("hall", "attic", "garden", "study", "cellar", "dark_room", "workshop"));

TEST_P(DemoLevels, TheLevelFileReadsAsWritten)
{
    struct Expected
    {
        std::size_t play_params, windows, persons, dyn_objs;
    };
    const std::map<std::string, Expected> expected{{"hall", {1, 1, 1, 1}},
                                                   {"attic", {2, 1, 0, 0}},
                                                   {"garden", {1, 2, 0, 0}},
                                                   {"study", {3, 1, 0, 0}},
                                                   {"cellar", {1, 1, 1, 0}},
                                                   {"dark_room", {1, 1, 1, 0}},
                                                   {"workshop", {1, 1, 0, 1}}};
    // at() throws for a level without a row, which gtest reports as a failure of that level's
    // test.
    const Expected& e = expected.at(GetParam());
    const logic::LevelMarking& marking = m_game.level_marking();
    EXPECT_EQ(marking.play_params().size(), e.play_params);
    EXPECT_EQ(marking.windows().size(), e.windows);
    EXPECT_EQ(marking.persons().size(), e.persons);
    EXPECT_EQ(marking.dyn_objs().size(), e.dyn_objs);
    EXPECT_GT(marking.prize(), 0);
    for (const logic::PersonInfo& person : marking.persons())
        EXPECT_TRUE(person.tasks_list);
    // GetParam() is a plain C string, so one side is made a std::string to compare the text and
    // not the pointers.
    if (GetParam() != std::string("hall"))
        return;

    // The hall's door: two pictures, then the rug's place; the key rides on
    // its open state; opening it is the necessary action; all bonuses are on.
    const logic::DynObjInfo& door = marking.dyn_objs().front();
    // "hall_door" is the object's name, while the key's parent, the necessary action and the
    // game's lookup below all use the id "door". The two are not interchangeable.
    EXPECT_EQ(door.obj_name, "hall_door");
    ASSERT_EQ(door.states.size(), 3u);
    // -1 marks a state that is tied to no place; the third state holds the id of a real one, the
    // rug's.
    EXPECT_EQ(door.states[0].place_id, -1);
    const logic::Place* rug = nullptr;
    const logic::Place* key = nullptr;
    for (const logic::Place& place : marking.places()) {
        if (place.obj_name() == "rug")
            rug = &place;
        if (place.obj_name() == "key")
            key = &place;
    }
    // Both are used through their pointers below, so a missing one has to end the test here.
    ASSERT_TRUE(rug && key);
    EXPECT_EQ(door.states[2].place_id, rug->id);
    EXPECT_EQ(key->parent_id(), "door");
    // As many positions as the door has states. Index 1, checked next for visibility, is the
    // door's open state.
    ASSERT_EQ(key->m_obj_creation_data.positions.size(), 3u);
    EXPECT_TRUE(key->m_obj_creation_data.positions[1].visible());
    const logic::PlayParams& params = marking.play_params().front();
    EXPECT_EQ(params.necessary_action.dyn_obj_id, "door");
    EXPECT_TRUE(params.bonus_group_params->enabled);
    // One group of one, whose turn comes once two of the six titles are found.
    EXPECT_EQ(params.bonus_group_params->groups_num, 1u);
    EXPECT_EQ(params.bonus_group_params->group_size, 1u);
    EXPECT_EQ(params.necessary_objects->m_output_group, 3);
    EXPECT_EQ(params.bonus_good_clicks_params->prizes.size(), 2u);
    EXPECT_TRUE(params.bonus_without_tips_params->enabled);
    // The lines above read only the marking; this one asks the running game. dyn_obj() gives a
    // weak pointer, and lock() is null if the object does not exist.
    EXPECT_TRUE(m_game.dyn_obj("door").lock());
}

namespace {

// A suite of its own, so that its test runs for the hall alone and not for all the levels
// DemoLevels is instantiated with. It shares the loading, but does not repeat the base fixture's
// tests.
class DemoHall : public DemoLevels
{
};

} // namespace

// The hall's bonus group comes up in the running level once two of its six
// titles are found.
TEST_P(DemoHall, TheBonusGroupStartsOnceTwoTitlesAreFound)
{
    logic::TasksList& list = *m_game.tasks_list();
    m_game.update(0.1f);
    for (int found = 0; found < 2; ++found) {
        // Checked before each find, so with none and with one title found the group must still be
        // empty; only after the second may it appear.
        EXPECT_TRUE(list.output_group_1().empty()) << found << " found";
        list.invalidate_output_group_0(); // as the panel does when it is ready
        // Holds a share of the object, so the raw pointer passed to take() stays valid even if the
        // game drops its own. The loop does not stop at a match, so the last accepted object is
        // taken.
        std::shared_ptr<logic::MaterialObj> wanted;
        for (const std::shared_ptr<logic::Obj>& obj : m_game.objs())
            if (auto material = std::dynamic_pointer_cast<logic::MaterialObj>(obj); material && list.accepts(*material))
                wanted = material;
        ASSERT_TRUE(wanted) << found << " found";
        m_game.take(wanted.get());
        // The game is stepped after each take, before the list is looked at again.
        m_game.update(0.1f);
    }
    EXPECT_EQ(list.done_count(), 2u);
    EXPECT_EQ(list.output_group_1().size(), 1u) << "the group of one chosen";
    EXPECT_EQ(list.output_group_1_cur(), list.output_group_1());
}

INSTANTIATE_TEST_SUITE_P(Hall, DemoHall, ::testing::Values("hall"));
