// The painter in its host: it shows its background and takes no input; once
// its picture has been on show a moment it is done and the notice moves the
// campaign on. Before that the host's close button leaves it.

#include "support/MiniGameDriver.h"

#include "minigames/painter/MiniGamePainter.h"
#include "minigames/painter/MiniGamePainterSettings.h"

#include "gui/screens/MiniGameCompleteScreen.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "support/TempDir.h"
#include "vantr/lumora/XmlAttributesReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using vantr::mini_game_painter::MiniGamePainter;
using vantr::mini_game_painter::MiniGamePainterSettings;

namespace {

// The game drawn alone into a 1024 x 768 picture cleared to 0.
uint32_t drawn_pixel(vantr::lumora::MiniGameBase& game, int x, int y)
{
    Vorn::MemoryImage target;
    target.Create(1024, 768);
    std::fill_n(target.GetBits(), 1024 * 768, 0u);
    Vorn::Graphics graphics(&target);
    game.draw(&graphics);
    return target.GetBits()[y * 1024 + x];
}

} // namespace

TEST(MiniGamePainter, ShowsItsBackgroundIgnoresPressesAndIsDoneAfterAMomentOnShow)
{
    testsupport::MiniGameDriver driver("painter", "painter_1");
    auto& game = driver.game_as<MiniGamePainter>();
    EXPECT_NE(drawn_pixel(game, 100, 100), 0u) << "the background covers the game area";
    driver.click(500, 400);
    driver.right_press(500, 400);
    driver.right_release(500, 400);
    driver.tick(3);
    EXPECT_FALSE(game.is_complete()) << "presses do not end it early";
    EXPECT_EQ(driver.top(), static_cast<void*>(&driver.host())) << "no completion notice yet";
    ASSERT_TRUE(driver.tick_until([&] { return game.is_complete(); }, 1000)) << "the campaign's action can end";
    EXPECT_GE(game.play_time(), 1.0f) << "the picture is on show a moment first";
    ASSERT_TRUE(driver.tick_until(
        [&] { return dynamic_cast<vantr::game::gui::MiniGameCompleteScreen*>(driver.top()) != nullptr; }, 100));
    ASSERT_TRUE(driver.confirm_completion());
    EXPECT_EQ(driver.events(), (std::vector<std::string>{"complete", "leave"}));
}

TEST(MiniGamePainter, TheCloseButtonLeavesItBeforeItIsDone)
{
    testsupport::MiniGameDriver driver("painter", "painter_1");
    driver.close();
    EXPECT_EQ(driver.events(), (std::vector<std::string>{"close", "leave"}));
    EXPECT_FALSE(driver.host_shown());
}

TEST(MiniGamePainter, AMissingBackgroundDrawsNothing)
{
    testsupport::MiniGameDriver driver("painter", "painter_1");
    testsupport::TempDir dir;
    testsupport::write_file(dir.file("mini_games.xml"), R"(<mini_games><p graphics_dir="data/nowhere"/></mini_games>)");
    vantr::lumora::XmlAttributesReader document;
    ASSERT_TRUE(document.load(dir.file("mini_games.xml")));
    MiniGamePainter game;
    game.init(std::make_shared<MiniGamePainterSettings>(document, "p", [] { return vantr::math::Point2<int>{}; }));
    EXPECT_EQ(drawn_pixel(game, 100, 100), 0u);
}
