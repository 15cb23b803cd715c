// The study as the game draws it with its own renderers: the designer's
// looks of its objects, the logic's clicks on their pixels, a hidden
// object, and the sparkles of a tip.

#include "LevelSavesFixture.h"

#include "core/CampaignPlayer.h"
#include "core/LevelLocation.h"
#include "gui/level/GameDesktop.h"
#include "gui/level/GameScreen.h"
#include "gui/render/ObjRenderer.h"
#include "gui/render/EffectTipRenderer.h"
#include "logic/Game.h"
#include "logic/MaterialObj.h"
#include "logic/Shape.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/raster/TriangleFillerTable.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

namespace gui = vantr::game::gui;
namespace logic = vantr::game::logic;

// The player's files in the test's own folder: no earlier test's
// automatic save of the study is restored.
class DemoDrawingTest : public leveltest::LevelSavesFixture
{
protected:
    // The study with the game's own renderers.
    void start_study()
    {
        // The game sets up its software rasteriser at start; warped pictures need it.
        Vorn::FillTriangleTable();
        parts.reset();
        // No lesson of the tutor holds the level.
        for (std::size_t lesson = 0; lesson <= 30; ++lesson)
            session().player()->set_lesson_learned(lesson);
        static const vantr::game::core::LevelLocation study(vantr::InternedString("0;2"), "study");
        screen = std::make_shared<gui::GameScreen>(app.system.get(), study);
        controller->push_screen(screen);
        tick();
        wait_for_level();
        ASSERT_TRUE(desktop().is_enabled());
        // The objects alone, on black: the room's own picture is left out.
        const auto room = placed("study_background", 0.0f);
        ASSERT_TRUE(room);
        room->position().set_visible(false);
    }

    // The object of that name on the showcase place at `x`.
    std::shared_ptr<logic::MaterialObj> placed(const std::string& name, float x)
    {
        for (const auto& obj : desktop().game().objs())
            if (auto material = std::dynamic_pointer_cast<logic::MaterialObj>(obj))
                if (material->name() == name && material->position().position().x == x)
                    return material;
        return nullptr;
    }

    gui::ObjRenderer* renderer_of(const std::shared_ptr<logic::MaterialObj>& obj)
    {
        for (const auto& renderer : desktop().renderers())
            if (auto* drawn = dynamic_cast<gui::ObjRenderer*>(renderer.get()); drawn && drawn->game_object().lock() == obj)
                return drawn;
        return nullptr;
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
    // The urn, teal in its picture, turned by a third of the hue circle.
    const std::uint32_t urn = at(*image, 560, 490);
    const int r = int(urn >> 16), g = int(urn >> 8 & 0xFF), b = int(urn & 0xFF);
    EXPECT_GT(r, g + 60) << std::hex << urn;
    EXPECT_GT(b, g + 60) << std::hex << urn;
    // The fresco in perspective: tall at its left, short at its right.
    EXPECT_NE(at(*image, 724, 395), 0u) << "the left edge reaches 30 pixels up";
    EXPECT_EQ(at(*image, 796, 395), 0u) << "the right edge only 20";

    const auto shape = placed("urn", 560)->shape();
    ASSERT_TRUE(shape);
    EXPECT_TRUE(shape->contains({560, 490})) << "the urn's middle";
    EXPECT_FALSE(shape->contains({541, 459})) << "the clear corner of its picture";
    EXPECT_FALSE(shape->contains({600, 490})) << "beside it";
}

TEST_F(DemoDrawingTest, AHiddenObjectDrawsNothing)
{
    start_study();
    placed("urn", 560)->position().set_visible(false);
    const auto image = frame();
    EXPECT_EQ(at(*image, 560, 490), 0u);
}

TEST_F(DemoDrawingTest, ATipSparklesThreeTimesASecondApartFromTheNextUpdate)
{
    start_study();
    gui::ObjRenderer* urn = renderer_of(placed("urn", 560));
    ASSERT_NE(urn, nullptr);
    // Held, so that no later sparkle takes the place of an ended one.
    std::set<std::shared_ptr<gui::BasicRenderer>> sparkles;
    std::vector<float> started;
    const auto count_new = [&] {
        for (const auto& renderer : desktop().renderers())
            if (dynamic_cast<gui::EffectTipRenderer*>(renderer.get()) && sparkles.insert(renderer).second)
                started.push_back(desktop().play_time());
    };
    frame();  // drawn once: a sparkle needs the urn's picture
    const float from = desktop().play_time();
    urn->start_tip_lights();
    frame();
    count_new();
    EXPECT_EQ(started.size(), 1u) << "the first at the next update";
    for (int i = 0; i < 2000 && desktop().play_time() < from + 3.5f; ++i) {
        tick();
        frame();
        count_new();
    }
    ASSERT_EQ(started.size(), 3u);
    EXPECT_NEAR(started[1] - started[0], 1.0f, 0.05f);
    EXPECT_NEAR(started[2] - started[1], 1.0f, 0.05f);
}

} // namespace
