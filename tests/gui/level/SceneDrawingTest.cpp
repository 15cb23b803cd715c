// A frame of the level desktop on the demo hall: the objects by plane and
// draw level, then the light layer once (or just before an object shown in
// its own window, under the veil), the panel, then the plane-less
// renderers; effects hidden while paused; nothing of the scene in place
// editing; the snapshot without the panel.

#include "LevelScreenFixture.h"

#include "gui/level/GameDesktop.h"
#include "gui/level/GameScreen.h"
#include "logic/DynamicObj.h"
#include "logic/Game.h"

#include "framework/graphics/MemoryImage.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace vantr::game;
using leveltest::Log;
using leveltest::TestRenderer;

// Draws whole frames of the level desktop and reads the order of drawing from a log of names.
// SetUp adds three renderers to those the hall makes itself: one far behind the rest and two
// without a plane, of which the effect is not a game renderer. All of them write to the log in
// parts, where the light and the panel appear as well, so a position in the log is a position in
// the frame. A test changes the desktop or the game, draws, and looks entries up by name.
class SceneDrawing : public leveltest::LevelScreenFixture
{
protected:
    // The hall is started before anything is added, because the renderers go to its desktop.
    void SetUp() override
    {
        LevelScreenFixture::SetUp();
        start_hall();
        far = add("far", 3, 0);
        effect = add("effect", -1, 5, false);
        fairy = add("fairy", -1, 1);
    }
    std::shared_ptr<TestRenderer> add(const std::string& name, int plane, int level, bool game_renderer = true)
    {
        auto renderer = std::make_shared<TestRenderer>(parts->log, name, plane, level, game_renderer);
        desktop().add_renderer(renderer);
        return renderer;
    }
    // Gives the index of the first such entry, or -1 when nothing of that name was drawn.
    static std::ptrdiff_t at(const Log& log, const std::string& entry)
    {
        const auto found = std::find(log.begin(), log.end(), entry);
        return found == log.end() ? -1 : found - log.begin();
    }
    static std::ptrdiff_t count(const Log& log, const std::string& entry)
    {
        return std::count(log.begin(), log.end(), entry);
    }

    std::shared_ptr<TestRenderer> far;
    std::shared_ptr<TestRenderer> effect;
    std::shared_ptr<TestRenderer> fairy;
};

TEST_F(SceneDrawing, ObjectsThenLightThenPanelThenThePlaneLess)
{
    const Log log = draw_frame();
    EXPECT_EQ(count(log, "light"), 1);
    EXPECT_EQ(at(log, "second far"), 0) << "the farthest plane comes first";
    const std::ptrdiff_t light = at(log, "light");
    for (const auto& made : parts->made) {
        // The list holds weak handles, so renderers already gone are passed over, as are those
        // with a negative plane, which belong after the light.
        if (auto renderer = made.lock(); renderer && renderer->plane >= 0) {
            EXPECT_LT(at(log, renderer->name), light) << renderer->name;
        }
    }
    EXPECT_EQ(at(log, "panel"), light + 1);
    // After the light and the panel come two entries each for the fairy and the effect. With the
    // light at 10 the panel is 11, the rest are 12 to 15, and 16 - 12 = 4.
    EXPECT_EQ(log.size() - std::size_t(light + 2), 4u);
    EXPECT_EQ(at(log, "second fairy"), light + 2);
    EXPECT_EQ(at(log, "effect"), std::ptrdiff_t(log.size()) - 1) << "plane-less by level: the fairy (1), the effect (5)";
}

TEST_F(SceneDrawing, PausedEffectsStayListedButUnseen)
{
    draw_frame();
    desktop().pause();
    tick(3);
    // Read after the ticks made in the pause, so the later comparison covers the drawing of a
    // paused frame.
    const float before = desktop().play_time();
    Log log = draw_frame();
    EXPECT_EQ(at(log, "effect"), -1);
    EXPECT_NE(at(log, "fairy"), -1);
    // The effect is missing from the log but was still updated, with a step of zero.
    EXPECT_EQ(effect->steps.back(), 0.0f) << "no play time passes while paused";
    EXPECT_EQ(desktop().play_time(), before);
    desktop().resume();
    log = draw_frame();
    EXPECT_NE(at(log, "effect"), -1);
}

TEST_F(SceneDrawing, PlaceEditingDrawsOnlyTheFixedLayers)
{
    desktop().game().set_edit_mode(1);
    // The log is compared as a whole, so even one renderer drawn beside the two layers would fail
    // the test.
    EXPECT_EQ(draw_frame(), (Log{"light", "panel"}));
    desktop().game().set_edit_mode(0);
}

TEST_F(SceneDrawing, AnObjectInItsOwnWindowHasTheLightAndVeilJustBelowIt)
{
    const std::shared_ptr<logic::DynamicObj> door = desktop().game().dyn_obj("door").lock();
    ASSERT_TRUE(door);
    desktop().game().set_dyn_obj_in_separate_window(door);
    std::string door_name;
    for (const auto& made : parts->made) {
        // The door's renderer was made by the hall under a name not known here, so it is found
        // through the object it shows.
        if (auto renderer = made.lock(); renderer && renderer->object.lock() == door)
            door_name = renderer->name;
    }
    ASSERT_FALSE(door_name.empty());
    const Log log = draw_frame();
    EXPECT_EQ(count(log, "light"), 1);
    // The light must be the entry directly before the door's own, which moves it up from its usual
    // place after all the planes.
    EXPECT_EQ(at(log, "light") + 1, at(log, door_name));
    desktop().game().release_dyn_obj_in_separate_window(door.get());
}

TEST_F(SceneDrawing, TheSnapshotHasNoPanel)
{
    // Drops what was logged earlier, so that the entries read below come from the snapshot alone.
    parts->log.clear();
    const auto snapshot = desktop().scene_snapshot();
    ASSERT_TRUE(snapshot);
    EXPECT_EQ(snapshot->GetWidth(), 1024);
    EXPECT_EQ(snapshot->GetHeight(), 768);
    EXPECT_EQ(at(parts->log, "panel"), -1);
    EXPECT_NE(at(parts->log, "light"), -1);
    EXPECT_NE(at(parts->log, "fairy"), -1);
}

} // namespace
