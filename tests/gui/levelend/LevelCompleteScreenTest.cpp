// The level-complete notice on the demo skin: the rows and the rank line it
// draws from what it was given, and its three buttons.

#include "LevelEndFixture.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "gui/app/ScreenSystem.h"
#include "gui/menus/ConfirmLevelRestartScreen.h"
#include "gui/menus/LevelCompleteScreen.h"
#include "gui/menus/LevelRecordsScreen.h"
#include "lumora/gui/Skin.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace vantr::game::gui;

namespace {

// Root of the notice's entries in the skin. The drawing test reads its coordinates from here too,
// so it follows the skin instead of repeating numbers.
constexpr const char* kPath = "menu/LevelCompleteScreen";

class LevelComplete : public levelendtest::LevelEndFixture
{
protected:
    int continued = 0;
    int restarts = 0;
    std::unique_ptr<LevelCompleteScreen> screen;

    void SetUp() override
    {
        LevelEndFixture::SetUp();
        // The screen is only constructed here; tests that need it on top call show_modal()
        // themselves, after any callback they want in place.
        screen = std::make_unique<LevelCompleteScreen>(app.system.get(), level("hall"), [this] { ++continued; });
    }

    // Whether anything was drawn in a text line whose base line is at y,
    // from x over 300 pixels.
    static bool ink(Vorn::MemoryImage& frame, int x, int y)
    {
        // Scans from 18 rows above the base line to 3 below it. The top byte of a pixel is its
        // alpha, so anything other than fully transparent counts. There is no bounds check: the
        // frame has to be at least x + 300 wide and to contain those rows.
        for (int row = y - 18; row < y + 4; ++row)
            for (int column = x; column < x + 300; ++column)
                if (frame.GetBits()[row * frame.GetWidth() + column] >> 24 != 0)
                    return true;
        return false;
    }
};

TEST_F(LevelComplete, DrawsOneLinePerRowTheTotalAndARankOnlyForTheTenBest)
{
    struct Case
    {
        std::vector<LevelCompleteScreen::Row> rows;
        std::optional<int> place;
        std::wstring rank;
    };
    const LevelCompleteScreen::Row prize{L"Room complete", 500};
    const LevelCompleteScreen::Row clicks{L"Sure hand", 120};
    const LevelCompleteScreen::Row tips{L"No tips taken", 80};
    const Case cases[] = {
        {{prize}, 1, L"Best results: #1"},
        {{prize, clicks, tips}, 10, L"Best results: #10"},
        {{prize, tips}, 11, L""},
        {{}, std::nullopt, L""},
    };
    auto& skin = *vantr::lumora::skin();
    const auto column0 = skin.position(std::string(kPath) + "/table_bonuses/column0");
    const auto step = skin.dimensions(std::string(kPath) + "/table_bonuses/strings_interval");
    const auto total = skin.position(std::string(kPath) + "/result");
    for (const Case& c : cases) {
        // A new screen per case, so rows or a rank set earlier cannot linger. The continue
        // callback may be null since no button is pressed.
        LevelCompleteScreen shown(app.system.get(), level("hall"), nullptr);
        shown.set_rows(c.rows);
        shown.set_level_score(1234);
        // Without a place set_result() is not called at all, which differs from place 11: there
        // the total is drawn and just the rank line stays empty.
        if (c.place)
            shown.set_result(5678, *c.place);
        Vorn::MemoryImage frame;
        frame.Create(680, 500);
        Vorn::Graphics graphics(&frame);
        shown.on_screen_control_draw(&graphics);

        const std::size_t n = c.rows.size();
        for (std::size_t i = 0; i <= n; ++i)
            EXPECT_EQ(ink(frame, column0.x, column0.y + static_cast<int>(i) * step.height), i < n)
                << n << " rows, line " << i;
        EXPECT_EQ(ink(frame, total.x, total.y), c.place.has_value()) << "the total line";
        EXPECT_EQ(shown.rank_spot().text(), c.rank);
    }
}

TEST_F(LevelComplete, ContinueTellsTheLevelAndRecordsOpenTheLevelsTable)
{
    show_modal(*screen);
    EXPECT_FALSE(screen->restart_button().is_visible()) << "no restart before the level gives one";
    click(screen->continue_button());
    EXPECT_EQ(continued, 1);

    click(screen->records_button());
    // Opening a screen is merely requested by the click; it becomes the top one on the next tick.
    tick();
    ASSERT_NE(top<LevelRecordsScreen>(), nullptr);
}

TEST_F(LevelComplete, RestartAsksOnlyFromTheTopAndClosesBothScreensBeforeTheLevelRestarts)
{
    std::vector<bool> open_at_restart;
    screen->set_restart_level([&] {
        ++restarts;
        // Notes, at the moment the level is told to restart, whether screen changes were still
        // waiting to be carried out.
        open_at_restart.push_back(app.system->no_pending_changes());
    });
    show_modal(*screen);
    ASSERT_TRUE(screen->restart_button().is_visible());

    click(screen->restart_button());
    screen->ask_restart(); // the question is still on its way: nothing more
    tick();
    auto* question = top<ConfirmLevelRestartScreen>();
    ASSERT_NE(question, nullptr);
    screen->ask_restart(); // not the top screen
    settle();
    // The same pointer as before shows that neither extra request put a second question on top.
    ASSERT_EQ(top<ConfirmLevelRestartScreen>(), question);
    click(*question->cancel_button());
    tick();
    EXPECT_TRUE(screen->is_top()) << "cancelling leaves the notice open";
    EXPECT_EQ(restarts, 0);

    click(screen->records_button());
    tick();
    // Now the records cover the notice, so the request must be ignored instead of opening a
    // question over them.
    screen->ask_restart();
    tick();
    EXPECT_NE(top<LevelRecordsScreen>(), nullptr) << "no question over the records";
    app.system->pop_screen();
    tick();

    screen->ask_restart();
    settle();
    top<ConfirmLevelRestartScreen>()->on_forward();
    // Checked before the next tick: the callback has run inside on_forward(), with the closings
    // requested but not yet done. The single value also shows that it ran once.
    EXPECT_EQ(open_at_restart, std::vector<bool>{false}) << "the two closings are asked for first";
    tick();
    EXPECT_EQ(app.system->top_screen(), nullptr) << "the question and the notice are gone";
    EXPECT_EQ(restarts, 1);
}

} // namespace
