// Animation playback: timing forward, backward and in loops, the frame kept
// when a run ends, and the drawing paths.

#include "PixelCheck.h"

#include "lumora/gui/AnimationSpot.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "vantr/Exception.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

using vantr::lumora::AnimationSpot;
using vantr::math::Point2;

namespace {

// A strip of four cels of 2 × 2 pixels side by side, cel k all blue 0x20 × (k + 1).
std::unique_ptr<Vorn::MemoryImage> strip()
{
    auto image = std::make_unique<Vorn::MemoryImage>();
    image->Create(8, 2);
    image->mNumCols = 4;
    uint32_t* bits = image->GetBits();
    // x / 2 is the cel number, so the blues are 0x20, 0x40, 0x60 and 0x80, and a drawn pixel tells
    // which frame it came from.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 8; ++x)
            bits[y * 8 + x] = 0xFF000000u | static_cast<uint32_t>(0x20 * (x / 2 + 1));
    return image;
}

uint32_t pixel(Vorn::MemoryImage& image, int x, int y)
{
    // Pixels are stored row by row, without padding between rows.
    return image.GetBits()[y * image.GetWidth() + x];
}

// One call of update and the state expected after it; changed is the value update returns.
struct Step
{
    float seconds;
    bool changed;
    int frame;
    bool playing;
};

// One run on a fresh spot. A backward run has to begin at a later time, as it counts down towards
// 0.
struct Playback
{
    const char* name;
    int direction;
    bool loop;
    float start; // set after play
    std::vector<Step> steps;
};

} // namespace

// The forward run passes 0.05, 0.11, 0.31 and 0.40 s. The last is the very end and still shows
// frame 3; at 0.42 s the run stops and goes back to frame 0. The backward run goes from 0.4 to
// 0.25 and 0.05 s, then below 0. Its last step counts as a change although the frame is 0 before
// and after, so update reports the stop as well as a new frame. In a loop, passing either end
// carries on from the other.
TEST(AnimationSpot, PlaysItsFramesByTime)
{
    // Four frames in 0.4 s: 100 ms each.
    const Playback runs[] = {
        {"forward once", AnimationSpot::kForward, false, 0,
         {{0.05f, false, 0, true}, {0.06f, true, 1, true}, {0.2f, true, 3, true}, {0.09f, false, 3, true},
          {0.02f, true, 0, false}, {0.1f, false, 0, false}}},
        {"forward in a loop", AnimationSpot::kForward, true, 0,
         {{0.35f, true, 3, true}, {0.06f, true, 0, true}, {0.15f, true, 1, true}}},
        {"backward once", AnimationSpot::kBackward, false, 0.4f,
         {{0.15f, true, 2, true}, {0.2f, true, 0, true}, {0.06f, true, 0, false}}},
        {"backward in a loop", AnimationSpot::kBackward, true, 0.05f,
         {{0.06f, true, 3, true}, {0.15f, true, 2, true}}},
    };
    // The spots hold a plain pointer to the image, so it is kept alive for the whole loop.
    auto image = strip();
    for (const Playback& run : runs)
    {
        AnimationSpot spot;
        spot.set_image(image.get());
        spot.set_play_time(0.4f);
        spot.set_direction(run.direction);
        spot.set_loop(run.loop);
        spot.play();
        // Set after play so that starting the run cannot replace the chosen time.
        spot.set_time(run.start);
        int index = 0;
        for (const Step& step : run.steps)
        {
            EXPECT_EQ(spot.update(step.seconds), step.changed) << run.name << " step " << index;
            EXPECT_EQ(spot.current_frame(), step.frame) << run.name << " step " << index;
            EXPECT_EQ(spot.is_playing(), step.playing) << run.name << " step " << index;
            ++index;
        }
    }
}

TEST(AnimationSpot, FrameRulesAndSettings)
{
    auto image = strip();
    AnimationSpot spot;
    spot.set_image(image.get());
    EXPECT_EQ(spot.dimensions(), (vantr::math::Dimensions2<int>{2, 2})) << "the frame size";
    EXPECT_EQ(spot.frame_count(), 4);
    spot.set_play_time(0.4f);
    // 0.4 s divided by 0.1 s would be frame 4, one past the last, so the index has to be held at
    // 3.
    spot.set_time(0.4f);
    EXPECT_EQ(spot.current_frame(), 3) << "the end of the run is still the last frame";
    // 1 ms over four frames is less than a whole millisecond each, which comes out as 0. With 100
    // ms used instead, 0.25 s falls in frame 2.
    spot.set_play_time(0.001f);
    spot.set_time(0.25f);
    EXPECT_EQ(spot.current_frame(), 2) << "a frame time of 0 becomes 100 ms";

    spot.set_fractional_position({1.5f, 2.25f});
    EXPECT_EQ(spot.fractional_position(), (Point2<float>{1.5f, 2.25f}));
    spot.set_position({1, 2});
    EXPECT_EQ(spot.fractional_position(), (Point2<float>{1, 2})) << "any integer positioning drops the offsets";

    // Alpha is limited to 1 at the top.
    spot.set_alpha(3);
    EXPECT_EQ(spot.alpha(), 1);
    spot.set_loop(true);
    spot.set_scale(2);
    spot.set_dimensions({5, 6});
    spot.play();
    spot.set_position({7, 8});
    // The copy takes over the settings, the size and the image pointer, but neither the running
    // state nor the position.
    const std::unique_ptr<AnimationSpot> copy = spot.clone();
    EXPECT_FALSE(copy->is_playing());
    EXPECT_TRUE(copy->loop());
    EXPECT_EQ(copy->scale(), 2);
    EXPECT_EQ(copy->play_time(), spot.play_time());
    EXPECT_EQ(copy->frame_image(), image.get());
    EXPECT_EQ(copy->position(), (Point2<int>{0, 0}));
    EXPECT_EQ(copy->dimensions(), (vantr::math::Dimensions2<int>{5, 6}));

    // The setter accepts the value; it is update that throws, while the looping run from above is
    // still going.
    spot.set_direction(2);
    EXPECT_THROW(spot.update(0.01f), vantr::Exception) << "no third direction";
}

TEST(AnimationSpot, ShowsTheFirstFrameWhenStoppedOnlyWhenAskedTo)
{
    auto image = strip();
    Vorn::MemoryImage target;
    target.Create(4, 4);
    Vorn::Graphics g(&target);

    AnimationSpot spot;
    spot.set_image(image.get());
    spot.set_play_time(0.4f);
    // Hiding when stopped has not been set yet, so this also checks that it is on by default.
    spot.draw(&g);
    EXPECT_EQ(pixel(target, 0, 0), 0u) << "never played: nothing";

    spot.set_hide_when_stopped(false);
    spot.play();
    spot.set_time(0.25f);
    // 0.25 + 0.2 s passes the end at 0.4 s, so the spot stops.
    spot.update(0.2f); // runs out
    ASSERT_FALSE(spot.is_playing());
    spot.draw(&g);
    EXPECT_PRED2(lumoratest::near_pixel, pixel(target, 0, 0), 0xFF000020u) << "the first frame, not the last";

    // Wipes the blue pixel, which would otherwise still be there if the next draw did nothing.
    target.Clear();
    spot.set_hide_when_stopped(true);
    spot.draw(&g);
    EXPECT_EQ(pixel(target, 0, 0), 0u);
}

TEST(AnimationSpot, DrawsWithinTheClipAndWithItsAlphaWhenScaled)
{
    auto image = strip();
    Vorn::MemoryImage target;
    target.Create(6, 6);
    Vorn::Graphics g(&target);
    AnimationSpot spot;
    spot.set_image(image.get());
    spot.set_play_time(0.4f);
    spot.play();
    spot.set_time(0.1f); // frame 1

    // The right edge is exclusive. The 2 by 2 frame at (2, 1) covers columns 2 and 3, so only
    // column 2 is drawn.
    g.IntersectClipRect(0, 0, 3, 6);
    spot.set_position({2, 1});
    spot.draw(&g);
    EXPECT_PRED2(lumoratest::near_pixel, pixel(target, 2, 1), 0xFF000040u);
    EXPECT_EQ(pixel(target, 3, 1), 0u) << "the blit keeps to the clip rectangle";

    // A second Graphics on the same image starts without the clip set on the first.
    Vorn::Graphics whole(&target);
    // All 6 × 6 pixels turn white, so that a pixel the draw leaves alone can be told from a drawn
    // one.
    std::fill_n(target.GetBits(), 36, 0xFFFFFFFFu);
    spot.set_scale(2);
    spot.set_alpha(0.5f);
    // Doubled, the frame is 4 by 4 and covers 2 to 5 both ways: (5, 5) is its last pixel and (1,
    // 1) lies just outside.
    spot.set_position({2, 2});
    // The alpha goes with the draw's tint, which memory images do not
    // stretch with; the display's images do.
    EXPECT_NO_THROW(spot.draw(&whole)) << "a scaled spot with alpha draws";
    EXPECT_PRED2(lumoratest::near_pixel, pixel(target, 3, 3), 0xFF000040u);
    EXPECT_EQ(pixel(target, 1, 1), 0xFFFFFFFFu) << "the doubled frame grows from (2, 2): -1 rounds to 0";
    EXPECT_NE(pixel(target, 5, 5), 0xFFFFFFFFu);
}
