// The study as the game draws it with its own renderers: the designer's
// looks of its objects, and the logic's clicks on their pixels.

#include "LevelScreenFixture.h"

#include "core/LevelLocation.h"
#include "gui/level/GameDesktop.h"
#include "gui/level/GameScreen.h"
#include "logic/Game.h"
#include "logic/MaterialObj.h"
#include "logic/Shape.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/raster/TriangleFillerTable.h"

#include <gtest/gtest.h>

namespace {

namespace gui = vantr::game::gui;
namespace logic = vantr::game::logic;

class DemoDrawingTest : public leveltest::LevelScreenFixture
{
protected:
    // The study with the game's own renderers.
    void start_study()
    {
        // The game sets up its software rasteriser at start; warped pictures need it.
        Vorn::FillTriangleTable();
        parts.reset();
        static const vantr::game::core::LevelLocation study(vantr::InternedString("0;2"), "study");
        screen = std::make_shared<gui::GameScreen>(app.system.get(), study);
        controller->push_screen(screen);
        tick();
        wait_for_level();
        ASSERT_TRUE(desktop().is_enabled());
    }

    std::shared_ptr<logic::MaterialObj> placed(const std::string& name)
    {
        return desktop().game().find_material_obj_by_name(name);
    }

    std::unique_ptr<Vorn::MemoryImage> frame()
    {
        auto image = std::make_unique<Vorn::MemoryImage>();
        image->Create(1024, 768);
        std::fill(image->GetBits(), image->GetBits() + 1024 * 768, 0xFF000000u);
        image->BitsChanged();
        Vorn::Graphics graphics(image.get());
        desktop().draw(&graphics);
        return image;
    }
};

std::uint32_t at(Vorn::MemoryImage& image, int x, int y)
{
    return image.GetBits()[y * 1024 + x] & 0xFFFFFF;
}

TEST_F(DemoDrawingTest, TheDesignersLooksShowAndThePixelsTakeTheClicks)
{
    start_study();
    const auto image = frame();
    // The vase, teal in the catalogue, turned by a third of the hue circle.
    const std::uint32_t vase = at(*image, 560, 490);
    const int r = int(vase >> 16), g = int(vase >> 8 & 0xFF), b = int(vase & 0xFF);
    EXPECT_GT(r, g + 60) << std::hex << vase;
    EXPECT_GT(b, g + 60) << std::hex << vase;
    // The painting in perspective: tall at its left, short at its right.
    EXPECT_NE(at(*image, 724, 395), 0u) << "the left edge reaches 30 pixels up";
    EXPECT_EQ(at(*image, 796, 395), 0u) << "the right edge only 20";

    const auto shape = placed("vase")->shape();
    ASSERT_TRUE(shape);
    EXPECT_TRUE(shape->contains({560, 490})) << "the vase's middle";
    EXPECT_FALSE(shape->contains({541, 459})) << "the clear corner of its picture";
    EXPECT_FALSE(shape->contains({600, 490})) << "beside it";
}

} // namespace
