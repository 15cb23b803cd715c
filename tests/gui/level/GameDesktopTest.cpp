// The level desktop on the demo hall: the level's start behind the loading
// screen, one renderer per object, the default best results, the darkening
// image and fouls of a level's own, the renderers of changed objects.

#include "LevelScreenFixture.h"

#include "core/Foul.h"
#include "core/LevelLocation.h"
#include "core/ResultsManager.h"
#include "core/ScoreLevelResult.h"
#include "core/SingleSession.h"
#include "gui/app/ScreenSystem.h"
#include "gui/level/GameDesktop.h"
#include "gui/level/GameScreen.h"
#include "gui/render/SceneRenderers.h"
#include "gui/menus/LevelLoadingScreen.h"
#include "logic/Game.h"
#include "logic/MaterialObj.h"

#include "logic/ObjsDataManager.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace vantr::game;
using leveltest::LevelScreenFixture;

class GameDesktopTest : public LevelScreenFixture
{
};

TEST_F(GameDesktopTest, TheLevelStartsBehindItsLoadingScreen)
{
    screen = std::make_shared<gui::GameScreen>(app.system.get(), hall());
    controller->push_screen(screen);
    // Two ticks are enough to bring up the loading screen; by then the desktop is prepared but
    // still disabled, and the panel's buttons have been hidden once.
    tick(2);
    ASSERT_NE(dynamic_cast<gui::LevelLoadingScreen*>(app.system->top_screen()), nullptr);
    EXPECT_FALSE(desktop().is_enabled());
    EXPECT_EQ(parts->panel->buttons_hidden, 1);
    EXPECT_TRUE(desktop().is_prepared());
    wait_for_level();
    ASSERT_EQ(app.system->top_screen(), screen.get());
    EXPECT_TRUE(desktop().is_enabled());
    // Material objects give a lower bound only: other objects may have renderers too, which is why
    // the last check uses "at least" and not equality.
    std::size_t materials = 0;
    for (const auto& obj : desktop().game().objs())
        materials += dynamic_cast<logic::MaterialObj*>(obj.get()) != nullptr;
    EXPECT_GT(materials, 0u);
    std::size_t built = 0;
    // The list does not keep renderers alive, so one that is already gone locks to null and is
    // skipped. Exactly one cache build is asked for; a renderer that built its pictures twice
    // would not count.
    for (const auto& renderer : parts->made)
        built += renderer.lock() && renderer.lock()->caches_built == 1;
    EXPECT_GE(built, materials) << "every object's pictures are made behind the loading screen";
}

TEST_F(GameDesktopTest, TenDefaultResultsOnlyWhileTheLevelHasNone)
{
    start_hall();
    // Asking with 20 while expecting 10 leaves room for surplus rows to show up, which matters for
    // the second look at the end.
    const auto rows = session().results_manager().level_results(hall().id, 20);
    ASSERT_EQ(rows.size(), 10u);
    // Best first: the demo's default is 1000 with a step of -50.
    EXPECT_EQ(rows.front()->score(), 1000);
    EXPECT_STREQ(rows.front()->player_name().c_str(), "Edith");
    // The tenth row is nine steps below the first: 1000 - 9 * 50 = 550.
    EXPECT_EQ(rows.back()->score(), 550);
    EXPECT_STREQ(rows.back()->player_name().c_str(), "Cornelius");
    // Preparing again meets a level that already has results; a second filling would make the list
    // longer than ten.
    desktop().leave_level();
    desktop().prepare_game();
    EXPECT_EQ(session().results_manager().level_results(hall().id, 20).size(), 10u);
}

TEST_F(GameDesktopTest, TheDarkeningImageComesFromTheLevelDescription)
{
    start_hall();
    EXPECT_EQ(parts->lighting->darkening, "data/gui/images/hall_darkening");
    // Moving to a location without a darkening image must clear the path, or the hall's image
    // would stay over the next level.
    desktop().set_level(vantr::game::core::LevelLocation::from_name("nowhere"));
    EXPECT_EQ(parts->lighting->darkening, "");
}

TEST_F(GameDesktopTest, ALevelsDescriptionMayNameFoulsOfItsOwn)
{
    start_hall();
    ASSERT_EQ(session().foul().type, core::foul_blot);
    // Addresses are compared, not contents: without fouls of its own the level uses the session's
    // object itself, not a copy.
    EXPECT_EQ(&desktop().foul(), &session().foul()) << "the hall names none";
    desktop().set_level(vantr::game::core::LevelLocation::from_name("dark_room"));
    EXPECT_EQ(desktop().foul().type, core::foul_ghosts);
    // The level's choice changes only what the desktop answers; the session's foul stays as it
    // was, so the next level can fall back to it.
    EXPECT_EQ(session().foul().type, core::foul_blot);
    desktop().set_level(vantr::game::core::LevelLocation::from_name("nowhere"));
    EXPECT_EQ(&desktop().foul(), &session().foul());
}

TEST_F(GameDesktopTest, AChangedObjectGetsOneRendererInPlaceOfAll)
{
    start_hall();
    std::shared_ptr<logic::Obj> obj;
    // The loop does not stop at the first match, so the last material object is the one used.
    for (const auto& candidate : desktop().game().objs())
        if (dynamic_cast<logic::MaterialObj*>(candidate.get()))
            obj = candidate;
    ASSERT_TRUE(obj);
    const auto first = desktop().renderer_of(obj.get());
    // Adding the object a second time gives it a second renderer. The change then swaps two for
    // one, so the list goes from listed to listed - 2 + 1 = listed - 1.
    desktop().on_obj_added(obj);
    const std::size_t listed = desktop().renderers().size();
    desktop().on_obj_changed(*obj);
    EXPECT_EQ(desktop().renderers().size(), listed - 1);
    EXPECT_NE(desktop().renderer_of(obj.get()), first);
    // Checked separately because a null result would also differ from the first renderer.
    EXPECT_NE(desktop().renderer_of(obj.get()), nullptr);
}

TEST_F(GameDesktopTest, ShapesAndSizesOfObjects)
{
    start_hall();
    std::shared_ptr<logic::MaterialObj> material;
    for (const auto& candidate : desktop().game().objs())
        if (auto found = std::dynamic_pointer_cast<logic::MaterialObj>(candidate))
            material = found;
    ASSERT_TRUE(material);
    EXPECT_NE(desktop().obj_shape_function(material.get()), nullptr);
    // The shape comes from the object's renderer, so once the renderers are cleared the question
    // ends in an exception, not in a null function.
    desktop().scene_renderers().clear();
    EXPECT_THROW(desktop().obj_shape_function(material.get()), std::runtime_error);

    // An unknown presentation name is no error: it gets fixed default parameters.
    const logic::GameCreator::ImageParams missing = desktop().image_params("no such presentation");
    EXPECT_EQ(missing, (logic::GameCreator::ImageParams{128.0f, 128.0f, 0.5f, 0.5f}));
}

TEST_F(GameDesktopTest, TheSceneBoxLeavesThePanelOut)
{
    start_hall();
    // The box starts at the origin, so its right and bottom edges are also its width and height,
    // 1024 by 668.
    const vantr::math::Box2<int> box = desktop().scene_box();
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.top, 0);
    EXPECT_EQ(box.right, 1024);
    EXPECT_EQ(box.bottom, 668);
}

} // namespace
