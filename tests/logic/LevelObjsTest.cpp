/*
 * Puts static, animated and compound objects into a small test level, clicks them, advances its
 * clock and checks what they show, post, consume and leave behind. The fixture tests share one
 * path: fill the catalogue and the list of places, call level.start(), look the objects up by
 * name, then alternate clicks with updates. Actions posted on the way are caught by a hook and
 * kept for comparison. The stream test works without a level and compares objects with stored
 * bytes, while the last test carries a running level through save and restore.
 */
#include "LogicStreamKit.h"
#include "TestLevel.h"

#include "logic/AnimatedObj.h"
#include "logic/AnimatedObjData.h"
#include "logic/CompoundObj.h"
#include "logic/CompoundObjData.h"
#include "logic/CursorType.h"
#include "logic/GameActionAnimation.h"
#include "logic/GameActionCompoundObjChanged.h"
#include "logic/StaticObj.h"

#include <gtest/gtest.h>

using namespace vantr::game::logic;
using logic_test::fixture;
using logic_test::read_all;
using logic_test::written;
using vantr::math::Point2;

namespace {

using State = AnimatedObjData::State;

// A level with animated and compound catalogue objects placed at points of
// its plane; the animations and compound changes it posts are kept.
class LevelObjsTest : public ::testing::Test
{
protected:
    LevelObjsTest()
    {
        // The hook has to be set before any click, since posted actions are recorded only here.
        // Both the id and the payload type must match, so an action with id 3 but other data is
        // passed over.
        level.creator.on_post = [this](GameAction& action) {
            if (const auto played = action.data<GameActionAnimation>(); action.id == 3 && played)
                animations.push_back(*played);
            if (const auto changed = action.data<GameActionCompoundObjChanged>(); action.id == 15 && changed)
                changes.push_back(changed->obj);
        };
    }

    // An empty presentation is enough for these tests, which compare only names. Registering the
    // same name again replaces the earlier entry.
    void presentation(const std::string& name)
    {
        level.creator.catalogue->data()->presentations[name] = std::make_shared<PresentationData>();
    }

    // The record is filed under its own name, so data->name must be set before the call.
    void record(const std::shared_ptr<ObjData>& data) { level.creator.catalogue->data()->objs[data->name] = data; }

    // The place refers to the record by name. The shadow "sh" and the 3 come back in the clock
    // test, where the coin left behind has the same shadow and stands on level 4.
    void put(const std::string& name, const Point2<float>& point)
    {
        level.placed.push_back({name, "sh", {1.0f, 2.0f}, {PlacePosition(0, 0, point, 3, true)}, "", false, 0});
    }

    // An animated object of these states, placed at `point`.
    void animated(const std::string& name, const std::vector<State>& states, const Point2<float>& point)
    {
        auto data = std::make_shared<AnimatedObjData>();
        data->name = name;
        data->states_list.states = states;
        data->states_list.current = 0;
        // Only the resting presentations are registered; animation names such as "turn0" get no
        // entry.
        for (const State& state : states)
            presentation(state.presentation);
        record(data);
        put(name, point);
    }

    // Each part pairs the item it takes with the presentation shown once that item is attached.
    // The untouched object shows the presentation that bears its own name.
    void compound(const std::string& name, const std::vector<CompoundObjData::Part>& parts, const Point2<float>& point)
    {
        auto data = std::make_shared<CompoundObjData>();
        data->name = name;
        data->presentation = name;
        data->parts = parts;
        presentation(name);
        for (const CompoundObjData::Part& part : parts)
            presentation(part.presentation);
        record(data);
        put(name, point);
    }

    // A static record that no place shows.
    void unplaced(const std::string& name)
    {
        // Without a place the object is absent after level.start(), so a later count of one proves
        // that an animation made it.
        auto data = std::make_shared<StaticObjData>();
        data->set_name_and_presentation(name, name);
        presentation(name);
        record(data);
    }

    // Gives null when the object found is of another type, because the cast is dynamic.
    template <class T>
    std::shared_ptr<T> obj(const std::string& name) const
    {
        return std::dynamic_pointer_cast<T>(level.obj(name));
    }

    // Walks all objects of the game instead of looking up one by name, so a second object with the
    // same name would be noticed.
    std::size_t count_of(const std::string& name) const
    {
        std::size_t count = 0;
        for (const auto& obj : level.game.objs())
            if (const auto material = std::dynamic_pointer_cast<MaterialObj>(obj); material && material->name() == name)
                ++count;
        return count;
    }

    logic_test::TestLevel level;
    std::vector<GameActionAnimation> animations;
    // Kept only to compare identity; the pointers are not dereferenced and do not own the objects.
    std::vector<CompoundObj*> changes;
};

} // namespace

TEST_F(LevelObjsTest, AStaticObjectShowsItsRecordsPresentationAndStandsOnItsPlace)
{
    level.place("cup", {100.0f, 100.0f});
    level.start();
    const auto cup = obj<StaticObj>("cup");
    ASSERT_TRUE(cup);
    EXPECT_EQ(cup->presentation_curr_name(), "cup");
    // The record is changed after the start, so the new name can show only if the object reads the
    // shared record rather than a copy of it.
    std::static_pointer_cast<StaticObjData>(level.creator.catalogue->data()->objs.at("cup"))->presentation = "mug";
    EXPECT_EQ(cup->type_presentation_name(), "mug");
    ASSERT_EQ(cup->positions().size(), 1u);
    EXPECT_EQ(cup->positions()[0].position(), (Point2<float>{100.0f, 100.0f}));
    EXPECT_EQ(StaticObj().positions(), std::vector<PlacePosition>{PlacePosition()});  // no place: where it stands
}

// Follows the clock through its states: c0, c1, c2, back to c0 and on to c1. The second run of c0
// is what shows that a state does not make its object twice.
TEST_F(LevelObjsTest, AnAnimationEndsAtItsTimeLeavesItsObjectOnceAndTheThirdStateLeadsBackToTheFirst)
{
    unplaced("coin");
    animated("clock",
             {{"c0", "turn0", 1.5f, "coin", {10.0f, -4.0f}, none}, {"c1", "turn1", 1.0f, "", {}, none},
              {"c2", "turn2", 1.0f, "", {}, none}},
             {200.0f, 100.0f});
    level.start();
    const auto clock = obj<AnimatedObj>("clock");
    ASSERT_TRUE(clock);
    EXPECT_EQ(clock->presentation_curr_name(), "c0");

    // Clicking at 10 rather than at 0 shows that the end is counted from the click: 10 + 1.5 =
    // 11.5.
    level.update(10.0f);
    EXPECT_EQ(level.game.play_time(), 10.0f);
    EXPECT_TRUE(clock->click());
    ASSERT_EQ(animations.size(), 1u);
    EXPECT_EQ(animations[0].presentation, "turn0");
    EXPECT_EQ(animations[0].play_time, 1.5f);
    EXPECT_EQ(animations[0].position, clock->position());
    EXPECT_EQ(clock->type_presentation_name(), "");

    // Steps of 1.25 and 0.25 are exact in binary, so the clock lands on 11.5 precisely and the
    // animation must end when the time is equal, not only when it is past.
    level.update(1.25f);  // 11.25: still playing
    EXPECT_TRUE(clock->playing());
    EXPECT_EQ(clock->type_presentation_name(), "");
    EXPECT_EQ(count_of("coin"), 0u);
    level.update(0.25f);  // 11.5: over
    EXPECT_FALSE(clock->playing());
    EXPECT_EQ(clock->presentation_curr_name(), "c1");
    const auto coin = obj<StaticObj>("coin");
    ASSERT_TRUE(coin);
    // The state's offset is added to the clock's point: {200, 100} + {10, -4} = {210, 96}.
    EXPECT_EQ(coin->position().position(), (Point2<float>{210.0f, 96.0f}));
    EXPECT_EQ(coin->position().level(), 4);
    EXPECT_EQ(coin->obj_creation_data().number, -1);
    EXPECT_EQ(coin->shadow_name(), "sh");
    // The entries of created() run parallel to the states, so entry 0 belongs to c0.
    EXPECT_EQ(clock->created()[0].count, 1);

    // A step of 1.5 covers the longest animation, so each pass ends exactly one. The last pass
    // plays turn0 again.
    for (const char* next : {"c2", "c0", "c1"}) {
        EXPECT_TRUE(clock->click());
        level.update(1.5f);
        EXPECT_EQ(clock->presentation_curr_name(), next);
    }
    EXPECT_EQ(animations.size(), 4u);
    EXPECT_EQ(count_of("coin"), 1u);  // the first state made its object only the first time
}

// An empty animation name alone blocks activation, even though the state has a play time of 1.
TEST_F(LevelObjsTest, AStateWithoutAnimationIsNeverActivated)
{
    animated("statue", {{"s0", "", 1.0f, "", {}, none}}, {100.0f, 100.0f});
    level.start();
    const auto statue = obj<AnimatedObj>("statue");
    EXPECT_FALSE(statue->can_activate());
    EXPECT_FALSE(statue->click());
    EXPECT_TRUE(animations.empty());
    EXPECT_EQ(statue->type_presentation_name(), "s0");
}

TEST_F(LevelObjsTest, DisableParentKeepsTheObjectIdleWhileWhatItLeftLivesAndTheCursorFollows)
{
    unplaced("coin");
    animated("chest", {{"shut", "opening", 1.0f, "coin", {100.0f, 0.0f}, disable_parent}, {"open", "closing", 1.0f, "", {}, none}},
             {100.0f, 100.0f});
    level.start();
    const auto chest = obj<AnimatedObj>("chest");
    // The cursor rests on the chest, while the coin will be left at {200, 100}, away from it.
    // Updates of zero time refresh the cursor kind without moving the clock.
    level.creator.cursor = {105.0f, 105.0f};
    level.update(0.0f);
    EXPECT_EQ(level.game.cursor_kind(), CursorType::open);

    ASSERT_TRUE(chest->click());
    level.update(1.0f);
    ASSERT_EQ(count_of("coin"), 1u);
    EXPECT_FALSE(chest->can_activate());
    EXPECT_FALSE(chest->click());
    // The refused click posted nothing, so the count stays at the one opening animation.
    EXPECT_EQ(animations.size(), 1u);
    level.update(0.0f);
    EXPECT_EQ(level.game.cursor_kind(), 0);  // idle: no cursor either

    // The chest is blocked only while the coin exists. Taking the coin and running one update
    // removes it, after which the chest plays its second state.
    level.game.take(level.obj("coin").get());
    level.update(0.0f);
    EXPECT_EQ(count_of("coin"), 0u);
    EXPECT_TRUE(chest->can_activate());
    EXPECT_TRUE(chest->click());
    EXPECT_EQ(animations.back().presentation, "closing");
}

// Both parts ask for the same item, so a single key must fill one part and leave the other
// waiting.
TEST_F(LevelObjsTest, ACompoundObjectTakesOneCarriedItemPerPartAndThenFallsBack)
{
    compound("box", {{"key", "box_half"}, {"key", "box_open"}}, {100.0f, 100.0f});
    level.start();
    const auto box = obj<CompoundObj>("box");
    // A reference to the campaign's own list, so the removal of a used item is seen here directly.
    auto& items = level.creator.campaign.names;
    level.creator.cursor = {105.0f, 105.0f};

    EXPECT_FALSE(box->click());  // nothing carried
    level.update(0.0f);
    EXPECT_EQ(level.game.cursor_kind(), 0);
    EXPECT_EQ(box->presentation_curr_name(), "box");

    for (const char* next : {"box_half", "box_open"}) {
        items.push_back("key");
        level.update(0.0f);
        EXPECT_EQ(level.game.cursor_kind(), CursorType::attach);
        EXPECT_TRUE(box->click());
        EXPECT_TRUE(items.empty());
        EXPECT_EQ(box->presentation_curr_name(), next);
    }
    EXPECT_EQ(changes, (std::vector<CompoundObj*>{box.get(), box.get()}));

    // With no part left, the third key is neither consumed nor reported as a change.
    items.push_back("key");
    level.update(0.0f);
    EXPECT_EQ(level.game.cursor_kind(), 0);  // every part used
    EXPECT_FALSE(box->click());
    EXPECT_EQ(items.size(), 1u);
    EXPECT_EQ(changes.size(), 2u);
}

TEST(LevelObjsStream, AnimatedAndCompoundObjectsAreWrittenAndReadWhole)
{
    AnimatedObj chest;
    ASSERT_TRUE(read_all(fixture("animated_obj.hex"), chest));
    EXPECT_TRUE(chest.playing());
    EXPECT_EQ(chest.type_presentation_name(), "");
    // The stored chest is in the middle of playing its second state, which is why it has no
    // presentation name.
    EXPECT_EQ(chest.states_list().current, 1);
    ASSERT_EQ(chest.created().size(), 2u);
    EXPECT_EQ(chest.created()[1].count, 1);
    EXPECT_EQ(written(chest), fixture("animated_obj.hex"));

    CompoundObj box;
    ASSERT_TRUE(read_all(fixture("compound_obj.hex"), box));
    EXPECT_EQ(box.type_presentation_name(), "box_half");
    ASSERT_EQ(box.parts().size(), 1u);
    EXPECT_EQ(box.parts()[0].item_obj_name, "key");
    EXPECT_EQ(written(box), fixture("compound_obj.hex"));

    // A created list that does not fit the states, or a cut copy, fails.
    std::string bytes = fixture("animated_obj.hex");
    AnimatedObj cut;
    // One byte short is enough to fail, as a partly read object must not count as read.
    EXPECT_FALSE(read_all(bytes.substr(0, bytes.size() - 1), cut));
    const std::string list = fixture("animated_states_list.hex");
    // The created list directly follows the states list, so its count starts where the matched
    // bytes end.
    const std::size_t created = bytes.find(list) + list.size();
    // Lowers the count to one and then drops the 12 bytes of one entry. The shorter list is well
    // formed in itself, so only its disagreement with the two states can make the read fail.
    bytes.replace(created, 4, logic_test::hex_bytes_of("01 00 00 00"));
    bytes.erase(created + 4, 12);
    AnimatedObj misfit;
    EXPECT_FALSE(read_all(bytes, misfit));
}

TEST_F(LevelObjsTest, ARestoredAnimatedObjectStillKnowsWhatItLeftAndAPlayingOneEndsOnTime)
{
    unplaced("coin");
    animated("chest", {{"shut", "opening", 1.0f, "coin", {100.0f, 0.0f}, disable_parent}, {"open", "closing", 1.0f, "", {}, none}},
             {100.0f, 100.0f});
    animated("clock", {{"c0", "turn0", 2.0f, "", {}, none}, {"c1", "turn1", 1.0f, "", {}, none}}, {300.0f, 100.0f});
    level.start();
    ASSERT_TRUE(obj<AnimatedObj>("chest")->click());
    level.update(1.0f);
    ASSERT_TRUE(obj<AnimatedObj>("clock")->click());  // ends at 3

    // Declared before the game so that it is destroyed after it.
    logic_test::TestGameCreator creator;
    Game restored;
    level.save_and_restore(restored, creator);
    // A fatal assertion inside save_and_restore leaves only that function, so the test has to stop
    // itself here.
    if (HasFatalFailure())
        return;
    const auto chest = std::dynamic_pointer_cast<AnimatedObj>(restored.find_material_obj_by_name("chest"));
    const auto clock = std::dynamic_pointer_cast<AnimatedObj>(restored.find_material_obj_by_name("clock"));
    ASSERT_TRUE(chest && clock);
    // The link must lead to the restored game's own coin; the chest would otherwise not stay
    // blocked by it.
    EXPECT_EQ(chest->created()[0].obj.lock(), restored.find_material_obj_by_name("coin"));
    EXPECT_FALSE(chest->can_activate());
    EXPECT_TRUE(clock->playing());
    // The clock was clicked at 1 and runs for 2. Restored at 1, it still plays at 2.5 and ends at
    // 3.
    restored.update(1.5f);
    EXPECT_TRUE(clock->playing());
    restored.update(0.5f);
    EXPECT_EQ(clock->presentation_curr_name(), "c1");

    restored.take(restored.find_material_obj_by_name("coin").get());
    restored.update(0.0f);
    EXPECT_TRUE(chest->can_activate());
}
