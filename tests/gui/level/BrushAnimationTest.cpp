// A taken object wiped away by a brush stroke over its play time, the brush
// drawn on the stroke's tip until the stroke is done; an object animation
// played once at its place, following the place when the scene scrolls.

#include "LevelScreenFixture.h"

#include "gui/render/AnimationRenderer.h"
#include "gui/render/BrushRenderer.h"
#include "gui/render/DisappearanceByBrushRenderer.h"
#include "gui/level/GameDesktop.h"
#include "gui/render/LevelsDrawing.h"
#include "logic/Game.h"
#include "logic/Plane.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"

#include <gtest/gtest.h>

namespace {

using namespace vantr::game;

constexpr char kBrushData[] = "data/Gui/Effects/BrushPushScreenEffect/brush_data.dat";

class BrushAnimation : public leveltest::LevelScreenFixture
{
protected:
    void SetUp() override
    {
        LevelScreenFixture::SetUp();
        start_hall();
        picture = std::make_shared<Vorn::MemoryImage>();
        picture->Create(60, 40);
        picture->FillRect(Vorn::Rect(0, 0, 60, 40), Vorn::Color(200, 30, 30), Vorn::DRAWMODE_NORMAL);
    }

    std::shared_ptr<Vorn::MemoryImage> picture;
};

TEST_F(BrushAnimation, TheStrokeEndsAfterItsPlayTimeAndTheBrushWithIt)
{
    auto stroke = std::make_shared<gui::DisappearanceByBrushRenderer>(desktop(), 2, 40, picture,
                                                                      vantr::math::Point2<float>{100.0f, 200.0f},
                                                                      kBrushData, 2.0f);
    auto brush_image = std::make_shared<Vorn::MemoryImage>();
    brush_image->Create(8, 8);
    gui::BrushRenderer brush(desktop(), 2, stroke, brush_image, {3, -4});
    EXPECT_EQ(stroke->plane, 2);
    EXPECT_EQ(stroke->level, 40);
    EXPECT_EQ(brush.level, gui::levels_drawing::brush);

    for (int i = 0; i < 19; ++i)
        stroke->update(0.1f);
    EXPECT_FALSE(stroke->finished());
    EXPECT_FALSE(brush.finished());
    const vantr::math::Point2<float> tip = stroke->brush_point();
    EXPECT_TRUE(tip.x >= 100.0f && tip.x <= 160.0f && tip.y >= 200.0f && tip.y <= 240.0f) << "on the picture";
    stroke->update(0.15f);
    EXPECT_TRUE(stroke->finished());
    EXPECT_TRUE(brush.finished());

    // The stroke dropped: the brush has nothing left to follow.
    stroke.reset();
    EXPECT_TRUE(brush.finished());
    Vorn::MemoryImage screen;
    screen.Create(64, 64);
    Vorn::Graphics graphics(&screen);
    brush.draw(graphics);
}

TEST_F(BrushAnimation, AnAnimationPlaysOnceAtItsPlaceAndFollowsTheScroll)
{
    const logic::PlacePosition place(0, 0, {300.0f, 200.0f}, 7, true);
    // No play time: the default tenth of a second for each of its 4 frames.
    gui::AnimationRenderer animation(desktop(), "lamp_fire.png", place, 0.0f);
    EXPECT_EQ(animation.plane, 0);
    EXPECT_EQ(animation.level, 7);
    animation.update(0.1f);
    const vantr::math::Point2<int> at = animation.spot_position();
    EXPECT_EQ(at, (vantr::math::Point2<int>{300 - 8, 200 - 14})) << "the place less the anchor";

    logic::Plane& plane = *desktop().game().planes().plane(0);
    plane.set_position({plane.position().x - 40.0f, plane.position().y});
    animation.update(0.1f);
    EXPECT_EQ(animation.spot_position(), (vantr::math::Point2<int>{at.x - 40, at.y}));
    animation.update(0.1f);
    EXPECT_FALSE(animation.finished());
    animation.update(0.15f);
    EXPECT_TRUE(animation.finished());
}

} // namespace
