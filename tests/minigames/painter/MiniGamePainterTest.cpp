// The painter in its host: it shows its background and takes no input; it
// is done from the start, and the notice over its picture moves the
// campaign on.

#include "support/MiniGameDriver.h"

#include "minigames/painter/MiniGamePainter.h"
#include "minigames/painter/MiniGamePainterSettings.h"

#include "gui/menus/MiniGameCompleteScreen.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "support/TempDir.h"
#include "lumora/XmlAttributesReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using vantr::mini_game_painter::MiniGamePainter;
using vantr::mini_game_painter::MiniGamePainterSettings;

namespace {

// The game drawn alone into a 1024 x 768 picture cleared to 0.
uint32_t drawn_pixel(vantr::lumora::MiniGameBase& game, int x, int y)
{
    // The picture needs its size before GetBits gives pixels to clear, and the clearing must come
    // before the drawing: a pixel that is not 0 afterwards was then written by the game.
    Vorn::MemoryImage target;
    target.Create(1024, 768);
    std::fill_n(target.GetBits(), 1024 * 768, 0u);
    Vorn::Graphics graphics(&target);
    game.draw(&graphics);
    // Pixels lie row by row, 1024 to a row, so x must stay below 1024 and y below 768.
    return target.GetBits()[y * 1024 + x];
}

} // namespace

TEST(MiniGamePainter, ShowsItsBackgroundIgnoresPressesAndIsDoneFromTheStart)
{
    testsupport::MiniGameDriver driver("painter", "painter_1");
    auto& game = driver.game_as<MiniGamePainter>();
    EXPECT_NE(drawn_pixel(game, 100, 100), 0u) << "the background covers the game area";
    EXPECT_TRUE(game.is_complete()) << "nothing to finish";
    // Both buttons are tried ahead of the tick that is expected to bring up the notice; the event
    // list at the end shows that they added nothing to it.
    driver.click(500, 400);
    driver.right_press(500, 400);
    driver.right_release(500, 400);
    driver.tick();
    // The cast gives null for a screen of another type, so this checks which screen is on top.
    EXPECT_NE(dynamic_cast<vantr::game::gui::MiniGameCompleteScreen*>(driver.top()), nullptr)
        << "the notice comes over the picture at the first tick";
    ASSERT_TRUE(driver.confirm_completion());
    // The order counts: completion is reported before the game is left.
    EXPECT_EQ(driver.events(), (std::vector<std::string>{"complete", "leave"}));
}

TEST(MiniGamePainter, AMissingBackgroundDrawsNothing)
{
    testsupport::MiniGameDriver driver("painter", "painter_1");
    testsupport::TempDir dir;
    testsupport::write_file(dir.file("mini_games.xml"), R"(<mini_games><p graphics_dir="data/nowhere"/></mini_games>)");
    vantr::lumora::XmlAttributesReader document;
    ASSERT_TRUE(document.load(dir.file("mini_games.xml")));
    // This game is set up by hand from the small catalogue, apart from the one the driver hosts.
    MiniGamePainter game;
    game.init(std::make_shared<MiniGamePainterSettings>(document, "p", [] { return vantr::math::Point2<int>{}; }));
    // The pixel keeps its cleared 0, where the demo game's own background gives another value at
    // the same place.
    EXPECT_EQ(drawn_pixel(game, 100, 100), 0u);
}
