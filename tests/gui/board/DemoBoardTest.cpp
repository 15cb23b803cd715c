// The painting board and the credits on the demo data: the main menu's
// board finds its mask, lighting, brushes and four tubes (the last one the
// eraser), a stroke shows through the lighting, and the credits page finds
// its slides.

#include "menus/DemoDataApp.h"
#include "menus/QuietController.h"

#include "core/Profile.h"
#include "core/SingleSession.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "gui/ScreenFactories.h"
#include "gui/ScreenSystem.h"
#include "gui/controls/Painter.h"
#include "gui/controls/SlideShow.h"
#include "gui/screens/CreditsScreen.h"
#include "gui/screens/MainMenuScreen.h"
#include "logic/GameAction.h"
#include "logic/GamePacketSender.h"
#include "platform/window/WindowMessage.h"
#include "support/ProcessLog.h"
#include "vantr/lumora/ConfigDocument.h"

#include <gtest/gtest.h>

#include <memory>

using namespace vantr::game;
using namespace vantr::game::gui;

namespace {

class DemoBoard : public testing::Test
{
protected:
    menutest::DemoDataApp app;
    std::shared_ptr<menutest::QuietController> controller;

    void SetUp() override
    {
        vantr::lumora::user_config().load("");
        app.profile_list.load(app.folder.file("profiles.dat").c_str());
        app.load_group("Common");
        app.make_screen_system();
        controller = std::make_shared<menutest::QuietController>(app.system.get(), &app.profile_list);
        app.system->set_pending_controller(controller);
        app.system->calculate();
        logic::GameAction skin_loaded(57);
        controller->session()->packets_sender().send(skin_loaded);
    }
    void TearDown() override { vantr::lumora::user_config().load(""); }

    void pointer(int message, int x, int y)
    {
        app.system->handle_message(message, message == platform::WM_LBUTTONDOWN ? 1 : 0, platform::make_lparam(x, y));
        app.system->calculate();
    }
};

} // namespace

TEST_F(DemoBoard, TheMenusBoardHasItsArtAndAStrokeShowsThroughTheLighting)
{
    app.profile_list.add(std::make_shared<core::Profile>("Ann"));
    controller->session()->set_current_profile(app.profile_list.find("Ann"));
    testsupport::ProcessLog log;
    MainMenuScreen* menu = controller->main_menu_screen();
    app.system->push_screen(menu);
    app.system->calculate();
    ASSERT_EQ(app.system->top_screen(), menu);
    EXPECT_EQ(log.count("EXPECT: m_board_mask"), 0u);
    EXPECT_EQ(log.count("EXPECT: m_surface_lighting"), 0u);
    EXPECT_EQ(log.count("EXPECT: tube."), 0u);

    Painter& board = menu->painter();
    EXPECT_EQ(board.board_position(), (vantr::math::Point2<int>{700, 180}));
    ASSERT_EQ(board.tubes().size(), 4u);
    EXPECT_TRUE(board.tubes()[3].eraser);
    EXPECT_FLOAT_EQ(board.brush().size, 12.0f);

    pointer(platform::WM_MOUSEMOVE, 760, 300);
    pointer(platform::WM_LBUTTONDOWN, 760, 300);
    pointer(platform::WM_MOUSEMOVE, 900, 300);
    pointer(platform::WM_LBUTTONUP, 900, 300);
    pointer(platform::WM_MOUSEMOVE, 100, 700);

    auto frame = std::make_unique<Vorn::MemoryImage>();
    frame->Create(1024, 768);
    Vorn::Graphics graphics(frame.get());
    board.draw(graphics);
    const std::uint32_t painted = frame->GetBits()[300 * 1024 + 800];
    EXPECT_GT((painted >> 16) & 0xFF, 150u) << "red, shaded a little by the lighting";
    EXPECT_LT((painted >> 8) & 0xFF, 60u);
    EXPECT_EQ(frame->GetBits()[181 * 1024 + 701] & 0xFFFFFF, 0u) << "the mask's dark corner took no paint";
}

TEST_F(DemoBoard, TheCreditsPageFindsItsSlides)
{
    testsupport::ProcessLog log;
    const std::shared_ptr<BasicScreen> screen = create_credits_screen(app.system.get());
    auto* credits = dynamic_cast<CreditsScreen*>(screen.get());
    ASSERT_NE(credits, nullptr);
    EXPECT_EQ(credits->slide_show().slide_count(), 3);
    EXPECT_EQ(log.count("EXPECT: "), 0u);
}
