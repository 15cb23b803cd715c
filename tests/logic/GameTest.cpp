/*
 * Runs a whole Game against a test creator that supplies the cursor, catalogue and campaign and
 * collects the ids of posted actions. A test describes its level through the fixture, then start()
 * passes it to Game::init and discards what the set-up posted. Clicks are handled at once, while
 * removals, mission completion and some state changes wait for game.update. The save tests write a
 * game to bytes, alter them in places, and read them into another Game. take_posted empties the
 * list, so a check sees the posts since the previous call.
 */
#include "CommonSkinFixture.h"
#include "LogicStreamKit.h"
#include "TestGameCreator.h"
#include "TestGenerator.h"
#include "TestLevel.h"

#include "logic/CursorType.h"
#include "logic/DynamicObj.h"
#include "logic/DynamicObjData.h"
#include "logic/StaticObjData.h"
#include "logic/Game.h"
#include "logic/GameActionBeforeTakeObj.h"
#include "logic/GameActionData_BadClick.h"
#include "logic/GameActionDynObjUnlock.h"
#include "logic/GameActionRunMiniGame.h"
#include "logic/Mission.h"
#include "logic/ObjActionData_CursorType.h"
#include "logic/ObjActionId.h"
#include "logic/ObjActionSetState.h"
#include "logic/ObjActionTooltip.h"
#include "logic/ObjEventId.h"
#include "logic/TasksListPairs.h"
#include "logic/TasksListTitles.h"
#include "logic/TipPrices.h"
#include "platform/system/Rand.h"
#include "support/ProcessLog.h"
#include "support/TempDir.h"
#include "vantr/StreamHandles.h"
#include "lumora/ConfigDocument.h"
#include "lumora/gui/Skin.h"
#include "lumora/gui/SkinSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>

using namespace vantr::game::logic;
using vantr::math::Point2;

namespace {

PlacePosition at(float x, float y, int level)
{
    return PlacePosition(0, 0, {x, y}, level, true);
}

// A level built in code: one window and one plane the size of the screen,
// catalogue records, placed objects and the names the task list wants.
class GameTest : public ::testing::Test
{
protected:
    // The configuration is loaded afresh because the meter tests count on its defaults. start()
    // takes the first PlayParams, so the list must not be empty.
    void SetUp() override
    {
        vantr::lumora::app_config().load_values();
        m_level.windows() = {{0, 0, 1024, 768}};
        m_level.planes() = {{1024, 768}};
        m_level.play_params() = {PlayParams{}};
    }

    // The record is shared with the catalogue from start() on. Recording a name again replaces the
    // old record, after which a reference returned earlier must not be used.
    StaticObjData& record(const std::string& name)
    {
        auto data = std::make_shared<StaticObjData>();
        data->name = name;
        m_records[name] = data;
        return *data;
    }

    DynamicObjData& dyn_record(const std::string& name)
    {
        auto data = std::make_shared<DynamicObjData>();
        data->name = name;
        m_records[name] = data;
        return *data;
    }

    // The x, y and level count only when positions is empty. For an object with a parent the list
    // gives one position per state of the parent, so entry 1 is where it stands while the parent
    // is in state 1.
    void place(const std::string& name, float x, float y, int level, const std::string& parent_id = {},
               std::vector<PlacePosition> positions = {})
    {
        if (positions.empty())
            positions.push_back(at(x, y, level));
        m_placed.push_back(ObjCreationData(name, "", {}, std::move(positions), parent_id, false, 0));
    }

    // A dynamic object "box" with id "d1" and `count` states at (300, 300).
    DynObjInfo& dynamic(int count)
    {
        DynObjInfo box;
        box.obj_name = "box";
        box.id = "d1";
        for (int i = 0; i < count; ++i) {
            DynObjStateInfo state;
            state.presentation = "box_" + std::to_string(i);
            state.position = at(300.0f, 300.0f, 1);
            box.states.push_back(state);
        }
        // The returned reference points into the vector, so another call of dynamic may invalidate
        // it. Change the object before start(), which hands over a copy of m_level.
        m_level.dyn_objs().push_back(box);
        return m_level.dyn_objs().back();
    }

    // Starts the level described in code, fills the index and forgets the set-up's actions and removals.
    void start()
    {
        // The catalogue, the play parameters and the callback must be in place before init, which
        // builds the level from them.
        for (const auto& [name, data] : m_records)
            creator.catalogue->data()->objs[name] = data;
        PlayParams& params = m_level.play_params().front();
        params.necessary_action = {m_action.first, m_action.second};
        // The generator is replaced by one that returns exactly the placed objects and the wanted
        // titles, so nothing in the level depends on chance.
        params.necessary_objects = std::make_shared<logic_test::TestGenerator>([this](GeneratedObjs& generated) {
            generated.objs = m_placed;
            generated.tasks_list = titles_list();
        });
        creator.on_level_loaded = [this] { game.level_marking() = m_level; };
        game.init(creator, nullptr);
        // An update of 0 seconds lets the first pass over the level happen here, so its posts and
        // removals do not appear in a test's own checks.
        game.update(0.0f);
        creator.take_posted();
        creator.removed.clear();  // the bonuses the level does not give left at that update
    }

    // The wanted names as titles, all on show: each wanted record shows a
    // presentation of its own name titled by that name.
    std::shared_ptr<TasksList> titles_list()
    {
        auto list = m_tasks_type == int(TaskListType::titles)
                        ? std::make_shared<TasksListTitles>()
                        : std::static_pointer_cast<TasksListTitles>(logic_test::titles_of_kind(m_tasks_type));
        // The group is as large as the list, so no title waits for another to be found first.
        list->set_output_group_size(int(m_wanted.size()));
        for (const std::string& name : m_wanted) {
            list->add_title(name);
            // A presentation set by the test is kept. Dynamic records fail the cast and are left
            // alone, as is a name without a record, whose pointer is null.
            if (auto* data = dynamic_cast<StaticObjData*>(m_records[name].get()); data && data->presentation.empty())
                data->presentation = name;
            // A reference into the map, so the new presentation is stored in the catalogue. An
            // existing one keeps its other fields and gets just the title.
            auto& presentation = creator.catalogue->data()->presentations[name];
            if (!presentation)
                presentation = std::make_shared<PresentationData>();
            presentation->title_key = name;
        }
        return list;
    }

    // The game asks the creator for the cursor, so the position has to be set before the click.
    void click_at(float x, float y)
    {
        creator.cursor = {x, y};
        game.click();
    }

    // Fetches the object anew at every call, because edit mode replaces it. The result is null
    // once the object is gone.
    std::shared_ptr<DynamicObj> box() { return game.dyn_obj("d1").lock(); }

    std::string saved()
    {
        std::stringbuf bytes;
        vantr::io::OStream out(&bytes);
        game.save(out);
        EXPECT_TRUE(out);
        return bytes.str();
    }

    // Continues the saved level in `restored`, as the level screen does.
    void continue_level(Game& restored, logic_test::TestGameCreator& other, const std::string& bytes)
    {
        // The save refers to records by name, so the second creator needs the same catalogue to
        // find them.
        other.catalogue = creator.catalogue;
        std::stringbuf input(bytes);
        vantr::io::IStream in(&input);
        restored.init(other, &in);
        EXPECT_TRUE(in);
    }

    // Reads a damaged save into `refused`: the read fails naming the file,
    // and the level is left without objects.
    void expect_refused(Game& refused, const std::string& bytes)
    {
        std::stringbuf input(bytes);
        vantr::io::IStream in(&input);
        in.set_name("level_7.sav");
        try {
            refused.init(creator, &in);
            // ADD_FAILURE does not leave the function, so the check for leftover objects below
            // runs in this case too.
            ADD_FAILURE() << "a damaged save was read";
        } catch (const std::exception& error) {
            EXPECT_NE(std::string(error.what()).find("level_7.sav"), std::string::npos) << error.what();
        }
        EXPECT_TRUE(refused.objs().empty());
    }

    // Declared before game and so destroyed after it: the game may use its creator until its own
    // end.
    logic_test::TestGameCreator creator;
    // A constant seed source makes the random sequence the same in every run.
    Game game{[] { return 1u; }};
    // The description of the level, copied into the game when the level is loaded. Later changes
    // have to go through game.level_marking().
    LevelMarking m_level;
    std::map<std::string, std::shared_ptr<ObjData>> m_records;
    std::vector<ObjCreationData> m_placed;
    std::vector<std::string> m_wanted;
    int m_tasks_type = int(TaskListType::titles);
    // The necessary action's name and the id of the dynamic object that performs it; both empty
    // means the level has none.
    std::pair<std::string, std::string> m_action;
};


} // namespace

TEST_F(GameTest, ClicksTakeAWantedObjectUnderAnUnwantedOneAndCountBadClicks)
{
    record("vase");
    record("key");
    // The point is on the key; the vase above it is reached by the search box only.
    place("vase", 100.0f, 100.0f, 4);
    place("key", 105.0f, 105.0f, 3);
    m_wanted = {"key"};
    start();
    // The vase comes first in the index at this point, so the click has to pass over it to reach
    // the wanted key.
    ASSERT_EQ(game.objs_index().objs_at(game, {121.0f, 110.0f}).front().lock()->name(), "vase");

    click_at(121.0f, 110.0f);
    // A successful take posts these three in this order. Action 8 comes first because its payload
    // can still forbid the take.
    EXPECT_EQ(creator.take_posted(), (std::vector<int>{8, 9, 33}));
    EXPECT_NE(game.find_material_obj_by_name("key"), nullptr);  // until the removal pass
    // Removal is left to the update, and the removed list holds weak pointers: expired shows that
    // nothing keeps the key alive afterwards.
    game.update(0.0f);
    EXPECT_EQ(game.find_material_obj_by_name("key"), nullptr);
    ASSERT_EQ(creator.removed.size(), 1u);
    EXPECT_TRUE(creator.removed[0].expired());
    EXPECT_EQ(creator.take_posted(), std::vector<int>{17});  // nothing left to find

    click_at(600.0f, 600.0f);  // nothing there
    EXPECT_EQ(creator.take_posted(), std::vector<int>{23});
    EXPECT_EQ(game.error_meter().error(), 2.0f);
    click_at(102.0f, 102.0f);  // the unwanted vase, whose click handles nothing
    EXPECT_EQ(creator.take_posted(), std::vector<int>{23});
    EXPECT_EQ(game.error_meter().error(), 4.0f);

    // The level screen may keep a bad click off the meter.
    creator.on_post = [](GameAction& action) {
        if (action.id == 23)
            action.data<GameActionData_BadClick>()->count_error = false;
    };
    // Would have raised the meter from 4 to 6 and been a foul; with count_error false it stays at
    // 4.
    click_at(600.0f, 600.0f);
    EXPECT_EQ(game.error_meter().error(), 4.0f);
    creator.on_post = nullptr;
    // Counted again, 4 + 2 = 6 passes the limit of 5, so action 6 follows the bad click and the
    // meter goes back to 0. The list holds the uncounted click's 23 as well.
    click_at(600.0f, 600.0f);
    EXPECT_EQ(creator.take_posted(), (std::vector<int>{23, 23, 6}));
    EXPECT_EQ(game.error_meter().error(), 0.0f);
}

TEST_F(GameTest, TwoObjectsOnOnePositionStopTheSetUp)
{
    record("vase");
    record("key");
    place("vase", 100.0f, 100.0f, 1);
    // Point and draw level both match those of the vase. The same point on another level is
    // accepted, as "low" and "high" in the index test show.
    place("key", 100.0f, 100.0f, 1);
    try {
        start();
        ADD_FAILURE() << "two objects were set on one position";
    } catch (const std::runtime_error& error) {
        // "Several objects on one position", in the level designer's language.
        EXPECT_NE(std::string(error.what())
                      .find("\xC2 \xEE\xE4\xED\xEE\xE9 \xEF\xEE\xE7\xE8\xF6\xE8\xE8 \xED\xE5\xF1\xEA\xEE\xEB\xFC"
                            "\xEA\xEE \xEE\xE1\xFA\xE5\xEA\xF2\xEE\xE2"),
                  std::string::npos);
    }
}

TEST_F(GameTest, AnObjectOnAMissingParentStandsAtItsFirstPlace)
{
    record("vase");
    // Two positions are given as for a parent with two states. Without that parent the object
    // stands at the first and must not be found at the second.
    place("vase", 0.0f, 0.0f, 1, "nowhere", {at(100.0f, 100.0f, 1), at(300.0f, 300.0f, 1)});
    start();
    const std::shared_ptr<MaterialObj> vase = game.find_material_obj_by_name("vase");
    ASSERT_NE(vase, nullptr);
    EXPECT_TRUE(vase->parent().expired());
    EXPECT_EQ(vase->position().position(), (Point2<float>(100.0f, 100.0f)));
    EXPECT_EQ(game.objs_index().objs_at(game, {105.0f, 105.0f}).size(), 1u);
    EXPECT_TRUE(game.objs_index().objs_at(game, {305.0f, 305.0f}).empty());
}

TEST_F(GameTest, AListOfAnUnknownTypeLeavesNoPlayMode)
{
    EXPECT_EQ(checked_tasks_list_type(int(TaskListType::groups)), int(TaskListType::groups));
    EXPECT_EQ(checked_tasks_list_type(-2), -1);
    // 5 is not a type the game knows, so the play mode becomes -1 although a list exists. Setting
    // a list of a known type later brings the mode back.
    m_tasks_type = 5;
    start();
    EXPECT_EQ(game.play_mode(), -1);
    game.set_tasks_list(std::make_shared<TasksListPairs>());
    EXPECT_EQ(game.play_mode(), int(TaskListType::pairs));
}

TEST_F(GameTest, AnItemGoesIntoTheInventoryEvenWhenItsTakeIsVetoed)
{
    // The item flag is what sends the object to the inventory.
    record("coin").item = true;
    place("coin", 100.0f, 100.0f, 1);
    start();
    creator.on_post = [](GameAction& action) {
        if (action.id == 8)
            action.data<GameActionBeforeTakeObj>()->allowed = false;
    };
    click_at(105.0f, 105.0f);
    // The veto ends the take after action 8: no 9 or 33 follows. The item is in the campaign's
    // names all the same.
    EXPECT_EQ(creator.take_posted(), std::vector<int>{8});
    EXPECT_EQ(creator.campaign.names, std::vector<std::string>{"coin"});
    EXPECT_TRUE(game.inventory().contains("coin"));
    // Names are compared with regard to case.
    EXPECT_FALSE(game.inventory().contains("Coin"));
}

TEST_F(GameTest, UpdateOrderCompletesTheMissionThenRemovesTakenObjects)
{
    record("key");
    place("key", 100.0f, 100.0f, 1);
    m_wanted = {"key"};
    start();
    // Pauses are counted: after two of them one resume leaves the game paused, so the full second
    // below adds nothing to the play time.
    game.pause();
    game.pause();
    game.resume();
    game.update(1.0f);
    EXPECT_EQ(game.play_time(), 0.0f);
    game.resume();

    click_at(105.0f, 105.0f);
    creator.take_posted();
    // One update does all of this: it counts the second, finds the task list empty, completes the
    // mission and removes the taken key.
    game.update(1.0f);
    EXPECT_EQ(game.play_time(), 1.0f);
    EXPECT_EQ(creator.take_posted(), std::vector<int>{17});
    EXPECT_EQ(game.mission()->status(), Mission::kComplete);
    EXPECT_EQ(creator.removed.size(), 1u);
}

TEST_F(GameTest, TipsRefillOverTheSkinsTimeAndCostWhatTheSkinSays)
{
    // Created before start() and alive to the end of the test, so the level runs with a tip that
    // needs 10 seconds to refill.
    const logic_test::CommonSkin skin("<game tip_restore_time=\"10\"/>");
    record("key");
    place("key", 100.0f, 100.0f, 1);
    m_wanted = {"key"};
    start();

    const Game::MaterialList hints = game.use_tip();
    ASSERT_EQ(hints.size(), 1u);
    EXPECT_EQ(hints[0]->name(), "key");
    EXPECT_EQ(game.tips_used(), 1);
    EXPECT_EQ(game.tip_charge(), 0.0f);
    EXPECT_EQ(creator.take_posted(), std::vector<int>{16});

    // Half the charge is given and 5 of 10 seconds add the other half. The next 6 seconds change
    // nothing, since the charge stops at 1.
    game.add_tip_charge(0.5f);
    game.update(5.0f);
    EXPECT_EQ(game.tip_charge(), 1.0f);
    game.update(6.0f);
    EXPECT_EQ(game.tip_charge(), 1.0f);
    // Just below full is not enough: the tip is refused, returns no objects and is not counted as
    // used.
    game.add_tip_charge(-0.0001f);
    EXPECT_TRUE(game.use_tip().empty());
    EXPECT_EQ(game.tips_used(), 1);
}

TEST_F(GameTest, LampsSwitchByHandOrByAKeyItemAndReactionsRunInTableOrder)
{
    // A lamp lit by hand that cannot be put out, and one lit by an item.
    auto by_hand = std::make_shared<PresentationData>();
    // A light source left at its defaults can be lit by hand and not put out. The candle's asks
    // for an item carrying the key "fire" and may be put out.
    by_hand->light_source = std::make_shared<PresentationData::LightSource>();
    creator.catalogue->data()->presentations["torch"] = by_hand;
    auto by_key = std::make_shared<PresentationData>();
    auto needs_fire = std::make_shared<PresentationData::LightSource>();
    needs_fire->turn_on_obj_key = "fire";
    needs_fire->turn_off_available = true;
    by_key->light_source = needs_fire;
    creator.catalogue->data()->presentations["candle"] = by_key;
    record("torch").states.push_back({"torch", {}});
    record("candle").states.push_back({"candle", {}});
    auto fire = std::make_shared<PresentationData>();
    // The key sits on the presentation of "matches". The matches are not placed in the level; they
    // get there through the campaign's names.
    fire->keys.add("fire");
    creator.catalogue->data()->presentations["matches"] = fire;
    record("matches").presentation = "matches";
    // A chest whose click moves it to state 1 and asks for a cursor; the
    // move does not stop the rest of the old state's list.
    auto to_state_1 = std::make_shared<ObjActionSetState>();
    to_state_1->state_index = 1;
    // Aims at an object the level does not have. It stands between two working reactions to show
    // that a missing target does not stop the list.
    auto to_missing = std::make_shared<ObjActionSetState>();
    to_missing->obj_name = "nothing";
    to_missing->state_index = 1;
    auto attach_cursor = std::make_shared<ObjActionData_CursorType>();
    attach_cursor->cursor_type = attach;
    auto tip = std::make_shared<ObjActionTooltip>();
    tip->lang_xml_path = "lang/chest";
    ObjData& chest = record("chest");
    // The reactions to the click run from top to bottom. The tooltip belongs to another event and
    // is run by an update with the cursor over the chest.
    chest.states.push_back({"chest", {{{}, ObjEventId::click, to_state_1, set_state},
                                      {{}, ObjEventId::click, to_missing, set_state},
                                      {{}, ObjEventId::click, attach_cursor, set_cursor_type},
                                      {{}, ObjEventId::cursor_pointing, tip, tooltip}}});
    place("torch", 100.0f, 100.0f, 1);
    place("candle", 200.0f, 100.0f, 1);
    place("chest", 300.0f, 100.0f, 1);
    start();

    click_at(105.0f, 105.0f);
    EXPECT_EQ(creator.take_posted(), std::vector<int>{4});
    EXPECT_TRUE(game.find_material_obj_by_name("torch")->light_on());
    click_at(105.0f, 105.0f);  // stays on: only the change counts as handled
    EXPECT_EQ(creator.take_posted(), std::vector<int>{23});

    creator.cursor = {205.0f, 105.0f};
    game.update(0.0f);
    EXPECT_EQ(game.cursor_kind(), usual);
    // Without the matches the click is a bad one, and the cursor stayed the usual one to tell the
    // player so beforehand.
    click_at(205.0f, 105.0f);
    EXPECT_EQ(creator.take_posted(), std::vector<int>{23});
    // With the item in the campaign the cursor changes at the next update. Lighting the candle
    // then uses the matches up, and the cursor offers to put it out.
    creator.campaign.names = {"matches"};
    game.update(0.0f);
    EXPECT_EQ(game.cursor_kind(), match);
    click_at(205.0f, 105.0f);
    EXPECT_EQ(creator.take_posted(), std::vector<int>{4});
    EXPECT_TRUE(creator.campaign.names.empty());
    game.update(0.0f);
    EXPECT_EQ(game.cursor_kind(), turn_off);

    const std::shared_ptr<MaterialObj> box = game.find_material_obj_by_name("chest");
    creator.cursor = {305.0f, 105.0f};
    game.update(0.0f);
    EXPECT_EQ(creator.take_posted(), std::vector<int>{56});
    // The meter stands at 4 from the torch and the candle, and updates of 0 seconds drained
    // nothing, so this bad click brings 6 and a foul.
    click_at(305.0f, 105.0f);
    EXPECT_EQ(box->state_index(), 1);
    EXPECT_EQ(game.cursor_kind(), attach);
    // Reactions alone handle nothing: the third bad click, and a foul.
    EXPECT_EQ(creator.take_posted(), (std::vector<int>{23, 6}));
    game.update(0.0f);  // state 1 has no record: no reactions, no presentation
    EXPECT_TRUE(creator.take_posted().empty());
    EXPECT_TRUE(box->presentation_curr_name().empty());
}

TEST(TipPrices, TheTableEndsAtTheFirstMissingNumber)
{
    struct Case
    {
        const char* attributes;
        std::vector<int> costs;  // of tips 0 to 3
    };
    // Tips past the table cost as much as its last entry, so tip 3 costs 20 in the first case. In
    // the second the gap at cost1 hides cost2, and without cost0 the table is empty and tips are
    // free.
    const Case cases[] = {
        {"cost0=\"10\" cost1=\"20\"", {10, 20, 20, 20}},
        {"cost0=\"10\" cost2=\"30\"", {10, 10, 10, 10}},
        {"cost1=\"20\"", {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        // The skin is made anew for each case and must exist before common_skin() is asked for it.
        const logic_test::CommonSkin skin(std::string("<game><tips><buy ") + c.attributes + "/></tips></game>");
        const TipPrices prices(vantr::lumora::common_skin());
        for (unsigned n = 0; n < 4; ++n)
            EXPECT_EQ(prices.cost(n), c.costs[n]);
    }
    EXPECT_EQ(TipPrices(nullptr).cost(0), 0);
}

TEST_F(GameTest, ANonCyclicDynamicObjectStopsAtItsLastStateWhileEditingKeepsCycling)
{
    dyn_record("box").states_cyclic = false;
    dynamic(3);
    start();
    // The box starts in state 0, and the clicks take it to 1 and then 2, its last. It is then
    // disabled, so the next click finds nothing to work and counts as bad.
    for (int expected : {1, 2}) {
        click_at(305.0f, 305.0f);
        EXPECT_EQ(box()->state().index, expected);
        EXPECT_EQ(creator.take_posted(), std::vector<int>{12});
    }
    EXPECT_TRUE(box()->is_final());
    EXPECT_FALSE(box()->state().enable);
    click_at(305.0f, 305.0f);
    EXPECT_EQ(creator.take_posted(), std::vector<int>{23});
    EXPECT_EQ(box()->state().index, 2);

    game.set_edit_mode(1);  // the dynamic objects only, made afresh
    ASSERT_NE(box(), nullptr);
    // Activated directly instead of by clicks. The new object starts from state 0 again, and after
    // 2 it returns to 0 although its record is not cyclic.
    for (int expected : {1, 2, 0}) {
        box()->activate();
        EXPECT_EQ(box()->state().index, expected);
    }
}

TEST_F(GameTest, ALockedObjectOpensByItsKeyAfterTheUnlockEffect)
{
    dyn_record("box");
    dynamic(2).locked = true;
    m_level.dyn_objs().back().key_name = "key";
    start();

    creator.cursor = {305.0f, 305.0f};
    game.update(0.0f);
    EXPECT_EQ(game.cursor_kind(), open_locked);
    click_at(305.0f, 305.0f);
    // The key is not in the inventory yet, so the click on the locked box is a bad one.
    EXPECT_EQ(creator.take_posted(), std::vector<int>{23});

    creator.campaign.names = {"key"};
    std::function<void()> effect_over;
    // Keeps the callback that the unlock action carries. The level screen would call it when its
    // effect ends; here the test decides when that is.
    creator.on_post = [&effect_over](GameAction& action) {
        if (action.id == 11)
            effect_over = action.data<GameActionDynObjUnlock>()->on_complete;
    };
    click_at(305.0f, 305.0f);
    // The key is used up as soon as the effect begins, not when it ends.
    EXPECT_EQ(creator.take_posted(), std::vector<int>{11});
    EXPECT_TRUE(creator.campaign.names.empty());
    EXPECT_EQ(box()->state().index, 0);  // unlocking does not change the state
    ASSERT_TRUE(effect_over);
    // The callback lets the box go on, and the update after it makes the state change that the
    // click asked for.
    effect_over();
    game.update(0.0f);
    EXPECT_EQ(box()->state().index, 1);
    EXPECT_EQ(creator.take_posted(), std::vector<int>{12});

    // The callback may outlive the level, so it must not hold a plain pointer it would use after
    // the object is destroyed.
    game.clear();
    effect_over();  // the object is gone: nothing happens
    game.update(0.0f);
    EXPECT_TRUE(creator.take_posted().empty());
}

TEST_F(GameTest, AMiniGameCompletionReachesItsObjectOnlyWhileTheLevelLasts)
{
    dyn_record("box");
    DynObjInfo& locked = dynamic(2);
    locked.mini_game_type = "gears";
    locked.mini_game_id = "g1";
    // The campaign does hold this key, so its name still being there after the click proves that
    // the mini-game was chosen over it.
    locked.key_name = "key";  // never asked for: the mini-game comes first
    locked.locked = true;
    start();
    creator.campaign.names = {"key"};
    std::function<void(bool)> finished;
    creator.on_post = [&finished](GameAction& action) {
        if (action.id == 7)
            finished = action.data<GameActionRunMiniGame>()->on_complete;
    };
    click_at(305.0f, 305.0f);
    EXPECT_EQ(creator.take_posted(), std::vector<int>{7});
    EXPECT_EQ(creator.campaign.names.size(), 1u);
    ASSERT_TRUE(finished);
    // A lost mini-game leaves the lock as it was, and the same callback can report a win later.
    // The win unlocks at once and posts the unlock action.
    finished(false);
    EXPECT_TRUE(box()->state().locked);
    finished(true);
    EXPECT_FALSE(box()->state().locked);
    EXPECT_EQ(creator.take_posted(), std::vector<int>{11});

    game.clear();
    finished(true);  // the object is gone: nothing happens
    EXPECT_TRUE(creator.take_posted().empty());
}

TEST_F(GameTest, TheNecessaryActionsObjectWaitsUntilNoTaskIsLeft)
{
    record("key");
    place("key", 100.0f, 100.0f, 1);
    dyn_record("box");
    dynamic(2);
    m_wanted = {"key"};
    // The box with id "d1" has to perform the action, but it stays disabled while a task is open.
    m_action = {"open_box", "d1"};
    start();
    EXPECT_FALSE(box()->state().enable);
    click_at(105.0f, 105.0f);
    // Taking the key empties the list. This update enables the box, and the mission goes on
    // because the necessary action is not done.
    game.update(0.0f);
    EXPECT_TRUE(box()->state().enable);
    EXPECT_EQ(game.mission()->status(), Mission::kRunning);  // the action is still open
    creator.take_posted();
    click_at(305.0f, 305.0f);
    // Working the box clears the action's object id, which marks it as done. The next update then
    // finds neither a task nor an action and completes the mission.
    EXPECT_TRUE(game.tasks_list()->necessary_action().dyn_obj_id.empty());
    game.update(0.0f);
    EXPECT_EQ(game.mission()->status(), Mission::kComplete);
}

TEST_F(GameTest, AMissingNecessaryActionObjectIsLoggedOncePerLevel)
{
    m_action = {"open_box", "nowhere"};
    // Set up before start(), whose own update already looks for the object. With the three below
    // that makes four updates and still one log line.
    const testsupport::ProcessLog log;
    start();
    for (int i = 0; i < 3; ++i)
        game.update(0.1f);
    EXPECT_EQ(log.count("EXPECT: dyn_obj\n"), 1u);
    // An action whose object does not exist cannot be done, so the mission does not complete by
    // itself.
    EXPECT_EQ(game.mission()->status(), Mission::kRunning);
}

TEST_F(GameTest, EditedDynamicObjectRecordsAreAppliedToTheLiveObjects)
{
    dyn_record("box");
    dynamic(2);
    start();
    game.level_marking().dyn_objs()[0].states[0].presentation = "edited";
    // Copied before push_back, which may move the records and would leave a reference dangling.
    DynObjInfo lost = game.level_marking().dyn_objs()[0];
    lost.id = "gone";
    game.level_marking().dyn_objs().push_back(lost);
    const testsupport::ProcessLog log;
    GameAction edited(44);
    // Action 44 tells the game that the records were edited. It matches them to live objects by
    // id; "gone" has none, which is logged without stopping the rest.
    creator.dispatcher.send(edited);
    EXPECT_EQ(box()->current_state().presentation, "edited");
    EXPECT_EQ(log.count("EXPECT: dyn_obj_\n"), 1u);
}

TEST(GameSeed, TheGameSeedsTheGeneratorFromItsSource)
{
    // Unused by name, but its constructor seeds the generator, so it must come before the calls
    // below. The three numbers are the first that the Windows C runtime's rand gives for seed 1.
    const Game game{[] { return 1u; }};
    EXPECT_EQ(platform::rand(), 41);
    EXPECT_EQ(platform::rand(), 18467);
    EXPECT_EQ(platform::rand(), 6334);
}

TEST(GameWithoutCampaign, TheInventoryHoldsNothingAndSaysWhy)
{
    const testsupport::ProcessLog log;
    // Never initialised, so there is no campaign to hold the inventory. The five calls below do
    // nothing or return an empty answer, and each logs once, hence the count of 5.
    Game game{[] { return 1u; }};
    game.inventory().add("coin");
    EXPECT_FALSE(game.inventory().contains("coin"));
    EXPECT_FALSE(game.inventory().remove("coin"));
    EXPECT_FALSE(game.inventory().take_item_with_keys("fire"));
    EXPECT_EQ(game.ghosts_left(), 0);
    EXPECT_EQ(log.count("EXPECT: m_campaign_data\n"), 5u);
}

TEST_F(GameTest, AMovingObjectCannotBeWorkedUntilItsMovementEnds)
{
    dyn_record("box");
    DynObjInfo& moving = dynamic(2);
    // State 0 gets a movement of one second from x 300 to 400, which the click starts. The state
    // changes after it has ended.
    moving.states[0].movement.positions = {{0.0f, {300.0f, 300.0f}}, {1.0f, {400.0f, 300.0f}}};
    start();
    click_at(305.0f, 305.0f);
    EXPECT_EQ(box()->state().mode, 2);
    EXPECT_FALSE(box()->state().enable);
    game.update(0.5f);
    EXPECT_GT(box()->position().position().x, 300.0f);
    // Action 12 must not come while the box is still on its way.
    EXPECT_TRUE(creator.take_posted().empty());
    // With the 0.5 before, this passes the movement's end at 1 second. After the following update
    // the box is in state 1 and can be worked again.
    game.update(0.6f);
    game.update(0.0f);
    EXPECT_EQ(box()->state().index, 1);
    EXPECT_TRUE(box()->state().enable);
    EXPECT_EQ(creator.take_posted(), std::vector<int>{12});
}

TEST_F(GameTest, AnUnlockCutShortBySavingCompletesAfterRestore)
{
    dyn_record("box");
    dynamic(2).locked = true;
    m_level.dyn_objs().back().key_name = "key";
    start();
    creator.campaign.names = {"key"};
    // The unlock waits for a callback that a save cannot contain. Restoring therefore has to
    // finish it: the box comes back unlocked and enabled, and the next update moves it to state 1.
    click_at(305.0f, 305.0f);  // nobody ends the unlock effect
    logic_test::TestGameCreator other;
    Game restored{[] { return 2u; }};
    continue_level(restored, other, saved());
    const std::shared_ptr<DynamicObj> box = restored.dyn_obj("d1").lock();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->state().enable);
    EXPECT_FALSE(box->state().locked);
    restored.update(0.0f);
    EXPECT_EQ(box->state().index, 1);
}

TEST_F(GameTest, TheIndexOrdersObjectsByDrawLevelAndBoxCandidatesAfterDirectHits)
{
    record("low");
    record("high");
    record("equal");
    record("edge");
    place("low", 100.0f, 100.0f, 3);
    place("high", 100.0f, 100.0f, 5);
    place("equal", 101.0f, 100.0f, 5);
    place("edge", 200.0f, 100.0f, 4);
    start();

    const auto names = [this](const Point2<float>& point) {
        std::vector<std::string> found;
        for (const auto& weak : game.objs_index().objs_at(game, point))
            found.push_back(weak.lock()->name());
        // The index hands out weak pointers. Locking without a check is fine here because the game
        // holds the objects throughout.
        return found;
    };
    // "high" is visited before "equal" of the same level: it stays the best.
    EXPECT_EQ(names({110.0f, 110.0f}), std::vector<std::string>{"high"});
    // 2 units beside "edge": only the search box reaches it.
    EXPECT_EQ(names({198.0f, 110.0f}), std::vector<std::string>{"edge"});
    // top_obj_at does not use the search box, so the same point finds nothing here.
    EXPECT_TRUE(game.objs_index().top_obj_at(game, {198.0f, 110.0f}).expired());
    EXPECT_TRUE(names({-5.0f, 10.0f}).empty());  // outside every window
}

TEST_F(GameTest, ASeparateWindowLimitsClicksToItsObjectAndItsRiders)
{
    dyn_record("box");
    dynamic(3).states[1].separate_window = true;
    record("ring");
    record("vase");
    // The ring rides on the box: it lies at (310, 310) while the box is in state 1 and at (600,
    // 600) in states 0 and 2.
    place("ring", 0.0f, 0.0f, 2, "d1", {at(600.0f, 600.0f, 2), at(310.0f, 310.0f, 2), at(600.0f, 600.0f, 2)});
    place("vase", 100.0f, 100.0f, 1);
    m_wanted = {"ring"};
    start();

    click_at(305.0f, 305.0f);
    ASSERT_EQ(game.dyn_obj_in_separate_window().lock(), box());
    game.update(0.0f);  // the ring follows its parent's state
    creator.take_posted();
    click_at(105.0f, 105.0f);  // the vase is out of reach: the window closes
    // Action 12 is the box moving on to its next state, which closes the window. There is no 23,
    // so a click outside the window does not count as a bad one.
    EXPECT_EQ(creator.take_posted(), std::vector<int>{12});
    EXPECT_TRUE(game.dyn_obj_in_separate_window().expired());
}

TEST_F(GameTest, ASavedLevelComesBackWithItsSharedObjectsOnceEach)
{
    dyn_record("box");
    dynamic(3).states[1].separate_window = true;
    record("ring");
    place("ring", 0.0f, 0.0f, 2, "d1", {at(600.0f, 600.0f, 2), at(310.0f, 310.0f, 2), at(600.0f, 600.0f, 2)});
    m_wanted = {"ring"};
    start();
    click_at(305.0f, 305.0f);       // the box opens in the separate window
    click_at(900.0f, 20.0f);        // a bad click
    // Gives the save a used tip and a changed charge, besides the open window and the meter at 2.
    game.use_tip();

    logic_test::TestGameCreator other;
    // Seeded differently from the first game, so the equal results come from the save and not from
    // the same random numbers.
    Game restored{[] { return 2u; }};
    continue_level(restored, other, saved());
    EXPECT_EQ(restored.objs().size(), game.objs().size());
    const std::shared_ptr<DynamicObj> box = restored.dyn_obj("d1").lock();
    ASSERT_NE(box, nullptr);
    // The window, the ring's parent and the lookup by id must lead to one and the same object. Had
    // the box been restored once per reference, these comparisons would fail.
    EXPECT_EQ(restored.dyn_obj_in_separate_window().lock(), box);
    EXPECT_EQ(restored.find_material_obj_by_name("ring")->parent().lock(), box);
    EXPECT_EQ(box->state().index, 1);
    EXPECT_EQ(restored.tips_used(), 1);
    EXPECT_EQ(restored.tip_charge(), game.tip_charge());
    EXPECT_EQ(restored.error_meter().error(), 2.0f);
    EXPECT_EQ(restored.play_mode(), int(TaskListType::titles));
    EXPECT_EQ(restored.tasks_list()->remaining(), 1u);
    const std::vector<int> posted = other.take_posted();
    EXPECT_EQ(std::count(posted.begin(), posted.end(), 5), 1);
    EXPECT_EQ(std::count(posted.begin(), posted.end(), 52), 0);

    // The restored level is taken as the saved one was.
    other.cursor = {315.0f, 315.0f};
    restored.update(0.0f);
    restored.click();
    EXPECT_EQ(other.take_posted(), (std::vector<int>{8, 9, 33}));
}

TEST_F(GameTest, ADamagedSaveIsRefusedNamingTheFileAndLeavesTheGameCleared)
{
    dyn_record("box");
    dynamic(2);
    start();
    const std::string bytes = saved();
    // The objects' count follows the game's fields and the mission's record.
    std::stringbuf mission_only;
    {
        vantr::io::OStream out(&mission_only);
        vantr::io::write_handle(out, game.mission());
    }
    // The mission's length is measured by writing it alone, so the offset stays right when its
    // content changes. The 19 is the size of the game's own fields before it.
    const std::size_t count_at = 19 + mission_only.str().size();
    std::string huge = bytes;
    // Makes the count 1073741824, far more objects than there are bytes left. The other damaged
    // save simply loses its last 3 bytes.
    huge.replace(count_at, 4, logic_test::hex_bytes_of("00 00 00 40"));
    std::string cut = bytes;
    cut.resize(cut.size() - 3);

    for (const std::string& damaged : {huge, cut}) {
        Game restored{[] { return 3u; }};
        expect_refused(restored, damaged);
        EXPECT_FALSE(restored.started());
        EXPECT_EQ(restored.mission(), nullptr);
    }
}

TEST_F(GameTest, AWrittenSaveRestoresItsSharedObjectsOnceEachAndIsWrittenAgainAsItWas)
{
    dyn_record("box");
    record("ring");
    // Filled by hand because start() is not used: it would begin a new level, and this one has to
    // come from the stored bytes.
    for (const auto& [name, data] : m_records)
        creator.catalogue->data()->objs[name] = data;
    creator.on_level_loaded = [this] { game.level_marking() = m_level; };
    const std::string bytes = logic_test::fixture("game_save.hex");
    std::stringbuf input(bytes);
    vantr::io::IStream in(&input);
    game.init(creator, &in);
    ASSERT_TRUE(in);
    ASSERT_EQ(game.objs().size(), 2u);
    const std::shared_ptr<DynamicObj> box = game.dyn_obj("d1").lock();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(game.find_material_obj_by_name("ring")->parent().lock(), box);
    EXPECT_EQ(game.dyn_obj_in_separate_window().lock(), box);
    EXPECT_EQ(game.planes().size(), 3u);
    EXPECT_EQ(game.error_meter().error(), 2.0f);
    // The mission points back at its game, and after reading that must be this one.
    EXPECT_EQ(game.mission()->game(), &game);

    std::stringbuf again;
    {
        vantr::io::OStream out(&again);
        game.save(out);
    }
    // Nothing was updated between reading and writing, so the bytes must match exactly.
    EXPECT_EQ(again.str(), bytes);

    // The same level saved with a life lost tells the level screen so first.
    std::string lost = bytes;
    // The byte at offset 10 marks the lost life.
    lost[10] = '\x01';
    Game losing{[] { return 3u; }};
    std::stringbuf lost_input(lost);
    vantr::io::IStream from_lost(&lost_input);
    // Empties the list of what the first restore posted, so the posts of the second can be judged
    // alone. The first had no action 1.
    const std::vector<int> kept = creator.take_posted();
    EXPECT_EQ(std::count(kept.begin(), kept.end(), 1), 0);
    EXPECT_EQ(std::count(kept.begin(), kept.end(), 5), 1);
    losing.init(creator, &from_lost);
    const std::vector<int> posted = creator.take_posted();
    const auto life = std::find(posted.begin(), posted.end(), 1);
    ASSERT_NE(life, posted.end());
    // The search starts at action 1, so finding a 5 from there proves that the lost life is
    // announced before it.
    EXPECT_NE(std::find(life, posted.end(), 5), posted.end());
    EXPECT_EQ(std::count(posted.begin(), posted.end(), 1), 1);

    // The objects' count after the game's fields (19 bytes) and the mission (78).
    std::string huge = bytes;
    huge.replace(97, 4, logic_test::hex_bytes_of("00 00 00 40"));
    Game refused{[] { return 3u; }};
    std::stringbuf damaged(huge);
    vantr::io::IStream from_damaged(&damaged);
    EXPECT_THROW(refused.init(creator, &from_damaged), std::exception);
    EXPECT_TRUE(refused.objs().empty());
}

TEST_F(GameTest, ASaveNamingAMissingWindowOrPlaneIsRefused)
{
    dyn_record("box");
    record("ring");
    for (const auto& [name, data] : m_records)
        creator.catalogue->data()->objs[name] = data;
    creator.on_level_loaded = [this] { game.level_marking() = m_level; };
    // Both objects stand in window 0 on plane 2 of one window and three planes.
    const std::string placed = logic_test::hex_bytes_of("00 00 00 00  02 00 00 00  00 00 40 40");
    struct Case
    {
        const char* what;
        const char* at;
    };
    // With one window and three planes the valid indexes are 0 for the window and 0 to 2 for the
    // plane. The cases go just past each end or use -1.
    const Case cases[] = {
        {"window 1 of one", "01 00 00 00  02 00 00 00  00 00 40 40"},
        {"window -1 on a plane", "ff ff ff ff  02 00 00 00  00 00 40 40"},
        {"plane 3 of three", "00 00 00 00  03 00 00 00  00 00 40 40"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bytes = logic_test::fixture("game_save.hex");
        // Replaces the position wherever it occurs. The new bytes are as many as the old, so
        // nothing after them shifts and the wrong index is the only damage.
        for (std::size_t at = bytes.find(placed); at != std::string::npos; at = bytes.find(placed, at + 1))
            bytes.replace(at, placed.size(), logic_test::hex_bytes_of(c.at));
        Game refused{[] { return 3u; }};
        expect_refused(refused, bytes);
        EXPECT_EQ(refused.mission(), nullptr);
    }
}

// A null record where a plane stands (eight zero bytes, the count raised to
// match) left the level without that plane, and its first scroll crashed.
TEST_F(GameTest, ASaveWithANullPlaneIsRefused)
{
    dyn_record("box");
    record("ring");
    for (const auto& [name, data] : m_records)
        creator.catalogue->data()->objs[name] = data;
    creator.on_level_loaded = [this] { game.level_marking() = m_level; };
    const std::string planes = logic_test::hex_bytes_of("00  03 00 00 00  08 00 00 00");
    const std::string last_count = logic_test::hex_bytes_of("0d 00 00 00  02 00 00 00  04 00 00 00  00 00 00 00");
    // Built from a count and a character, since a text literal would end at its first zero byte.
    const std::string null_plane(8, '\0');
    const std::string four = logic_test::hex_bytes_of("00  04 00 00 00");
    const std::string whole = logic_test::fixture("game_save.hex");
    // Without these patterns find would return npos and the edits below would throw, which would
    // hide that the stored save has changed.
    ASSERT_NE(whole.find(planes), std::string::npos);
    ASSERT_NE(whole.find(last_count), std::string::npos);
    std::string first = whole;
    // The count becomes 4 and the null record follows it directly. The last four bytes of the
    // pattern already belong to the first real plane, so they are put back behind it.
    first.replace(first.find(planes), planes.size(), four + null_plane + planes.substr(5));
    std::string behind = whole;
    // Here the null record goes in behind plane 0 instead. Just the 5 bytes up to the count are
    // replaced afterwards, so the rest keeps its place.
    behind.insert(behind.find(last_count) + last_count.size(), null_plane);
    behind.replace(behind.find(planes), 5, four);
    for (const auto& [what, bytes] : {std::pair{"plane 0", first}, std::pair{"behind plane 0", behind}}) {
        SCOPED_TRACE(what);
        Game refused{[] { return 3u; }};
        expect_refused(refused, bytes);
        EXPECT_EQ(refused.planes().size(), 0u);
    }
}
