// The start of every run on the demo data: logos, the loading screen, the
// main menu; and the controller's slots, which replace their screen even
// while it is on the stack.

#include "menus/DemoDataApp.h"

#include "gui/app/CursorManager.h"
#include "gui/app/ScreenSystem.h"
#include "gui/app/SessionControllerBase.h"
#include "gui/menus/GamePauseScreen.h"
#include "gui/menus/LoadingScreen.h"
#include "gui/menus/NewPlayerScreen.h"

#include <gtest/gtest.h>

using namespace vantr::game::gui;
using vantr::game::CursorManager;

namespace {

class StartFlow : public testing::Test
{
protected:
    void SetUp() override
    {
        app = std::make_unique<menutest::DemoDataApp>();
        // After the application, which starts from the shipped values.
        menutest::DemoDataApp::configure("debug/@skip_logo", "true");
        menutest::DemoDataApp::configure("debug/@fast_game_loading", "true");
        app->make_screen_system();
    }
    void TearDown() override { app.reset(); }

    // Runs ticks until the top screen is a T; the ticks it took, or -1.
    template <class T>
    int ticks_until_top(int limit)
    {
        for (int tick = 1; tick <= limit; ++tick) {
            app->system->calculate();
            if (dynamic_cast<T*>(app->system->top_screen()))
                return tick;
        }
        return -1;
    }

    std::unique_ptr<menutest::DemoDataApp> app;
};

TEST_F(StartFlow, LogosThenTheLoadingScreenThenTheMainMenu)
{
    const auto controller = app->system->session_controller();
    ASSERT_TRUE(controller);
    // Tick 1 queues the logos; tick 2 shows them, and skipped they hand over.
    EXPECT_EQ(ticks_until_top<LoadingScreen>(5), 3);
    // The menu comes up once every resource is loaded, and without players
    // it asks for a name over itself at once.
    EXPECT_GT(ticks_until_top<NewPlayerScreen>(2000), 0);
    EXPECT_TRUE(app->system->top_screen()->is_modal());
    EXPECT_EQ(controller->live_screen_count(), 0u) << "the start flow's screens are pushed straight";
    EXPECT_TRUE(app->system->ready());
}

TEST_F(StartFlow, ASlotGetterReplacesItsScreenEvenOnTheStack)
{
    app->load_group("Common");
    const auto controller = app->system->session_controller();
    GamePauseScreen* first = controller->game_pause_screen();
    app->system->push_modal_screen(first);
    app->system->calculate();
    ASSERT_EQ(app->system->top_screen(), first);

    GamePauseScreen* second = controller->game_pause_screen();
    EXPECT_NE(second, first);
    EXPECT_EQ(app->system->top_screen(), nullptr) << "the first is gone and the stack holds no dead screen";
    app->system->calculate();
    EXPECT_FALSE(second->is_enabled()) << "the new instance is not pushed by its getter";
    app->system->push_modal_screen(second);
    app->system->calculate();
    EXPECT_EQ(app->system->top_screen(), second);
}

TEST_F(StartFlow, TheDemoCursorsLoadWithTheirHotSpots)
{
    CursorManager& cursors = app->system->cursor_manager();
    cursors.set_enabled(true);
    for (int type = 0; type < CursorManager::kTypeCount; ++type) {
        cursors.set_cursor(type);
        EXPECT_EQ(cursors.type(), type);
        ASSERT_NE(cursors.current_cursor_data().image, nullptr) << CursorManager::type_name(type);
        EXPECT_EQ(cursors.current_cursor_data().image->GetWidth(), 32);
    }
    cursors.set_cursor(0);
    EXPECT_EQ(cursors.current_cursor_data().hot_spot, (vantr::math::Point2<int>{1, 1}));
}

} // namespace
