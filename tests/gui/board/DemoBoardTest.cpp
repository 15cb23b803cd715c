// The painting board and the credits on the demo data: the main menu's
// board finds its mask, lighting, brushes and four tubes (the last one the
// eraser), a stroke shows through the lighting, and the options' credits
// button opens the credits page with its slides over the options.

#include "menus/DemoScreens.h"

#include "core/Profile.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "gui/app/ScreenSystem.h"
#include "gui/menus/Painter.h"
#include "gui/menus/SlideShow.h"
#include "gui/menus/CreditsScreen.h"
#include "gui/menus/MainMenuScreen.h"
#include "gui/menus/OptionsScreen.h"
#include "platform/window/WindowMessage.h"
#include "support/ProcessLog.h"
#include "lumora/gui/ImageTextPushButton.h"

#include <memory>

using namespace vantr::game;
using namespace vantr::game::gui;

namespace {

// Logs a player in, brings up the main menu of the demo data and sends pointer messages to it.
// Every step ends in a tick, so the screens have taken in one event before the next arrives.
class DemoBoard : public menutest::DemoScreens
{
protected:
    MainMenuScreen* open_menu()
    {
        // The profile has to be in the list before it can be found and made current, and the
        // player is set before the menu is fetched and shown.
        app.profile_list.add(std::make_shared<core::Profile>("Ann"));
        session().set_current_profile(app.profile_list.find("Ann"));
        MainMenuScreen* menu = controller->main_menu_screen();
        app.system->push_screen(menu);
        tick();
        return menu;
    }
    void pointer(int message, int x, int y)
    {
        // Only the press carries the button flag; moves in the middle of a stroke are sent with 0,
        // so the board has to remember the press by itself.
        app.system->handle_message(message, message == platform::WM_LBUTTONDOWN ? 1 : 0, platform::make_lparam(x, y));
        tick();
    }
};

} // namespace

TEST_F(DemoBoard, TheMenusBoardHasItsArtAndAStrokeShowsThroughTheLighting)
{
    // Opened before the menu, so reports made while the board loads its art are counted too.
    testsupport::ProcessLog log;
    MainMenuScreen* menu = open_menu();
    ASSERT_EQ(app.system->top_screen(), menu);
    EXPECT_EQ(log.count("EXPECT: m_board_mask"), 0u);
    EXPECT_EQ(log.count("EXPECT: m_surface_lighting"), 0u);
    EXPECT_EQ(log.count("EXPECT: tube."), 0u);

    Painter& board = menu->painter();
    EXPECT_EQ(board.board_position(), (vantr::math::Point2<int>{700, 180}));
    ASSERT_EQ(board.tubes().size(), 4u);
    EXPECT_TRUE(board.tubes()[3].eraser);
    EXPECT_FLOAT_EQ(board.brush().size, 12.0f);

    // On the board, which starts at (700, 180), the stroke runs from (60, 120) to (200, 120). The
    // last move takes the pointer off the board, so that the tube's cursor is not drawn into the
    // frame examined below.
    pointer(platform::WM_MOUSEMOVE, 760, 300);
    pointer(platform::WM_LBUTTONDOWN, 760, 300);
    pointer(platform::WM_MOUSEMOVE, 900, 300);
    pointer(platform::WM_LBUTTONUP, 900, 300);
    pointer(platform::WM_MOUSEMOVE, 100, 700);

    auto frame = std::make_unique<Vorn::MemoryImage>();
    frame->Create(1024, 768);
    Vorn::Graphics graphics(frame.get());
    board.draw(graphics);
    // The pixel at (800, 300) lies on the stroke between its two ends, where no pointer message
    // was sent, so the board must have joined the points.
    const std::uint32_t painted = frame->GetBits()[300 * 1024 + 800];
    EXPECT_GT((painted >> 16) & 0xFF, 150u) << "red, shaded a little by the lighting";
    EXPECT_LT((painted >> 8) & 0xFF, 60u);
    // One pixel in from the board's corner on both axes.
    EXPECT_EQ(frame->GetBits()[181 * 1024 + 701] & 0xFFFFFF, 0u) << "the mask's dark corner took no paint";
}

TEST_F(DemoBoard, TheOptionsOpenTheCreditsWithTheirSlidesAndOkGoesBack)
{
    MainMenuScreen* menu = open_menu();
    click(menu->button(MainMenuScreen::kOptions));
    settle();
    auto* options = dynamic_cast<OptionsScreen*>(app.system->top_screen());
    ASSERT_NE(options, nullptr);
    // Opened only once the options are up, so the count of zero is about the credits page alone.
    testsupport::ProcessLog log;
    click(options->credits_button());
    settle();
    auto* credits = dynamic_cast<CreditsScreen*>(app.system->top_screen());
    ASSERT_NE(credits, nullptr);
    EXPECT_EQ(credits->slide_show().slide_count(), 3);
    EXPECT_EQ(log.count("EXPECT: "), 0u) << "background, slides and captions all found";
    // The size is asserted before any pixel is read, since the indexes below rely on rows of 1024.
    const auto page = picture(*credits); // as the screen draws itself: over the whole screen
    ASSERT_EQ(page->mWidth, 1024) << "the credits' background found";
    ASSERT_EQ(page->mHeight, 768);
    EXPECT_NEAR(static_cast<int>(page->GetBits()[10 * 1024 + 10] & 0xFF), 60, 1) << "the credits' background";
    EXPECT_NE(page->GetBits()[160 * 1024 + 320], page->GetBits()[10 * 1024 + 10]) << "the first slide over it";
    click(credits->ok_button());
    settle();
    // The same options screen must be on top again, not a new one, hence the comparison of
    // pointers.
    EXPECT_EQ(app.system->top_screen(), options);
}
