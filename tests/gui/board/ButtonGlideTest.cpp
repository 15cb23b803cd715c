// The button glide: the real button hides while its image brakes from the
// previous place to the next, and shows again at the new place.

#include "BoardFixture.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "gui/menus/ButtonGlide.h"
#include "support/ProcessLog.h"
#include "lumora/gui/BasicButton.h"
#include "lumora/gui/ImageTextPushButton.h"

#include <memory>

using namespace boardtest;
using vantr::game::gui::ButtonGlide;
using vantr::math::Point2;

namespace {

// Sets up a glide between two places for a button with a plain white picture, and offers two
// probes: run() advances the glide in small ticks until it rests or the time is up, and white_at()
// draws only the glide into a cleared frame and looks for the white picture. The button itself is
// never drawn, so its visibility is asked of it directly.
class Glide : public BoardFixture
{
protected:
    std::unique_ptr<vantr::lumora::ImageTextPushButton> button;
    Vorn::MemoryImage look;
    Vorn::MemoryImage frame;
    ButtonGlide glide;

    void SetUp() override
    {
        open();
        button = std::make_unique<vantr::lumora::ImageTextPushButton>(screen->control(),
                                                                      "menu/board/Painter/button_clear");
        look.Create(8, 8);
        std::fill(look.GetBits(), look.GetBits() + 64, 0xFFFFFFFFu);
        look.BitsChanged();
        button->set_image(&look, vantr::lumora::BasicButton::kNormal);
        frame.Create(400, 300);
        // Only the second place is given; the first, (0, 200), is where the button already stands.
        glide.setup(button.get(), {300, 100});
    }

    // Glides on for the seconds, a game tick at a time; whether it rested.
    bool run(float seconds)
    {
        // The state is checked before each tick, so a glide that comes to rest early ends the loop
        // and the seconds are only an upper bound.
        for (float t = 0.0f; t < seconds && glide.state() == ButtonGlide::kGliding; t += 0.033f)
            glide.update(0.033f);
        return glide.state() == ButtonGlide::kResting;
    }
    // Samples four pixels in from the given corner, the middle of the 8 by 8 picture, so fractions
    // lost in rounding do not matter. The sample must lie inside the 400 by 300 frame, as the
    // index is not checked.
    bool white_at(Point2<float> at)
    {
        frame.Clear();
        Vorn::Graphics graphics(&frame);
        glide.draw(graphics);
        const int x = static_cast<int>(at.x) + 4;
        const int y = static_cast<int>(at.y) + 4;
        return (frame.GetBits()[y * 400 + x] & 0xFF) >= 250; // blending loses a few steps
    }
};

} // namespace

TEST_F(Glide, TheImageBrakesToTheOtherPlaceWhereTheButtonShowsAgain)
{
    EXPECT_EQ(glide.places(), (std::vector<Point2<int>>{{0, 200}, {300, 100}}));
    glide.update(1.0f);
    EXPECT_FALSE(white_at({0, 200})) << "resting: nothing drawn, nothing moves";
    EXPECT_TRUE(button->is_visible());

    glide.start();
    EXPECT_EQ(glide.index(), 1);
    EXPECT_FALSE(button->is_visible());
    EXPECT_TRUE(white_at({0, 200})) << "starts from the previous place";
    run(0.5f);
    const Point2<float> half_way = glide.image_position();
    EXPECT_GT(half_way.x, 0.0f);
    EXPECT_LT(half_way.x, 300.0f);
    // From (0, 200) to (300, 100) y falls by one for every three of x: at x = 150, y is 150 and
    // both sides are -150.
    EXPECT_FLOAT_EQ((half_way.y - 200.0f) * 3.0f, -half_way.x) << "on the straight line between the places";
    EXPECT_TRUE(white_at(half_way));
    ASSERT_TRUE(run(5.0f));
    EXPECT_TRUE(button->is_visible());
    EXPECT_EQ(button->position(), (Point2<int>{300, 100}));

    glide.start();
    ASSERT_TRUE(run(5.0f));
    EXPECT_EQ(button->position(), (Point2<int>{0, 200})) << "and back";
}

// The first start leads to index 1 and the second wraps to 0. The place before index 0 is the last
// one, so the image jumps to (300, 100) instead of going on from where it was.
TEST_F(Glide, ASecondStartBeforeTheEndRestartsFromThePlaceBeforeTheNewIndex)
{
    glide.start();
    run(0.5f);
    glide.start();
    EXPECT_EQ(glide.index(), 0) << "wrapped round the two places";
    EXPECT_EQ(glide.image_position(), (Point2<float>{300.0f, 100.0f}));
    ASSERT_TRUE(run(5.0f));
    EXPECT_EQ(button->position(), (Point2<int>{0, 200}));
}

TEST_F(Glide, AButtonWithoutAnImageIsReportedAndNotDrawn)
{
    button->set_image(nullptr, vantr::lumora::BasicButton::kNormal);
    glide.start();
    // Opened after the start, so the one report expected is that of the single draw inside
    // white_at().
    testsupport::ProcessLog log;
    EXPECT_FALSE(white_at({0, 200}));
    EXPECT_EQ(log.count("button_image"), 1u);
}
