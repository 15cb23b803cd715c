// Stars, their timelines, the explosion and the outline spacing shared by
// the object effects.

#include "SceneEffectsFixture.h"

#include "gui/level/GameDesktop.h"
#include "gui/render/ImageContours.h"
#include "gui/render/ExplosionRenderer.h"
#include "gui/render/OutlineStars.h"
#include "gui/render/SpotRenderer.h"

#include "framework/graphics/MemoryImage.h"

#include <gtest/gtest.h>

#include <cmath>

namespace scenetest {
namespace {

using namespace vantr::game::gui;
using vantr::math::Point2;

// Places the star at (100, 100) whatever its motion, so a test can work out later positions by
// hand. Without a velocity and acceleration the star stands still.
std::shared_ptr<SpotRenderer> star(const std::shared_ptr<Vorn::MemoryImage>& image, float end, bool loop,
                                   const Point2<float>& velocity = {}, const Point2<float>& acceleration = {})
{
    SpotRenderer::Motion motion;
    motion.centre = {100, 100};
    motion.velocity = velocity;
    motion.acceleration = acceleration;
    return std::make_shared<SpotRenderer>(image, motion, 0.0f, end, end, true, 500000000, loop, true);
}

TEST_F(SceneEffects, StarsFlyTheirLifeOrLoopAndTheTimelineStartsEachInTurn)
{
    const auto image = boxed_image(8, 8, {0, 0, 8, 8});
    const auto flying = star(image, 1, false, {10, 0}, {0, 10});
    const auto looping = star(image, 1, true);
    const auto late = star(image, 1, false);
    EffectTimeline timeline;
    timeline.add(0, flying);
    timeline.add(0.5f, looping);
    timeline.add(2, late);

    timeline.update(0.5f);
    EXPECT_FLOAT_EQ(flying->remaining(), 0.5f);
    EXPECT_FLOAT_EQ(late->remaining(), 1) << "not started: not advanced";
    timeline.update(0.5f);
    // The new velocity moves the star: (10, 5) then (10, 10), half a second each.
    EXPECT_FLOAT_EQ(flying->position().x, 110);
    // Velocity is raised before the star moves. Down the screen it goes 0 to 5, moving 2.5, then 5
    // to 10, moving 5, which gives 107.5; moving first would give 102.5.
    EXPECT_FLOAT_EQ(flying->position().y, 107.5f);
    EXPECT_EQ(timeline.entries().size(), 2u) << "the star that lived its second is gone";

    // The clock goes from 1 to 2.5, just half a second past the late star's start at 2. Its life
    // of one second is still used up, because a star gets the whole step in which it starts.
    timeline.update(1.5f);
    ASSERT_EQ(timeline.entries().size(), 1u) << "the late star started and finished in one step";
    EXPECT_EQ(timeline.entries()[0].second, looping);
    timeline.update(100);
    EXPECT_FALSE(timeline.empty()) << "a looping star never ends";
}

TEST_F(SceneEffects, OutlineStarsAreSpacedByTheirCountButNeverCloserThanTheInterval)
{
    const auto square = boxed_image(64, 64, {10, 10, 50, 50});
    const vantr::lumora::AnimationFrame frame{{5, 7}, {0, 0, 64, 64}};
    ImageContours contours;
    // Built with the same offset and rectangle as the frame, so the contour's points can be
    // compared directly with those of OutlineStars.
    contours.build(*square, 0, frame.offset, frame.rect);
    ASSERT_EQ(contours.size(), 1u);
    const float length = contours.length(0);

    // Spacing length / 200 is below 1 pixel: one pixel apart.
    EXPECT_EQ(OutlineStars::points(*square, frame, 1, 200).size(), std::size_t(std::ceil(length)));
    // With 20 stars the spacing is length / 20, which is above the one-pixel minimum, so the count
    // asked for is met exactly.
    const auto sparse = OutlineStars::points(*square, frame, 1, 20);
    ASSERT_EQ(sparse.size(), 20u);
    EXPECT_FLOAT_EQ(sparse[1].distance, length / 20);
    // Points are where the frame is drawn relative to the drawer: offset by the frame's offset.
    EXPECT_EQ(sparse[0].point, contours.point_at(0, 0));
    // The box's left edge at 10 plus the frame's offset of 5.
    EXPECT_FLOAT_EQ(sparse[0].point.x, 15);

    const auto dot = boxed_image(8, 8, {3, 3, 4, 4});
    EXPECT_TRUE(OutlineStars::points(*dot, {{0, 0}, {0, 0, 8, 8}}, 1, 200).empty()) << "no length, no star";
    const auto bar = boxed_image(8, 8, {3, 3, 5, 4});
    EXPECT_EQ(OutlineStars::points(*bar, {{0, 0}, {0, 0, 8, 8}}, 50, 200).size(), 1u)
        << "an outline shorter than the spacing gets one star at its start";
}

TEST_F(SceneEffects, AnExplosionBurstsFromItsCentreGrowsNoSmallerThanOneAndHoldsTheLevelEnd)
{
    auto explosion = make_explosion(desktop(), {300, 200}, "menu/game/CoinRenderer/explosion");
    ASSERT_EQ(explosion->timeline().entries().size(), 14u);
    for (const auto& entry : explosion->timeline().entries()) {
        EXPECT_EQ(entry.second->position(), (Point2<float>{300, 200}));
        const float speed = std::hypot(entry.second->velocity().x, entry.second->velocity().y);
        // The small tolerance absorbs the rounding of hypot on speeds that lie right at a limit.
        EXPECT_GE(speed, 60 - 1e-3f);
        EXPECT_LE(speed, 140 + 1e-3f);
    }
    EXPECT_FALSE(level_may_end());

    // Growth 1.5 a second, slowed by 2 a second: in steps of a quarter
    // second the scale goes 1.25, 1.375, 1.375, 1.25, 1 and then stays at 1.
    const float expected[] = {1.25f, 1.375f, 1.375f, 1.25f, 1, 1};
    // The growth is slowed before it is applied: 1.5 drops to 1, adding 0.25, then to 0.5, adding
    // 0.125, then to 0. It goes on to -0.5 and -1, and the last step would give 0.625 but is held
    // at 1.
    for (float scale : expected) {
        explosion->update(0.25f);
        EXPECT_FLOAT_EQ(explosion->scale(), scale);
    }
    EXPECT_TRUE(explosion->finished()) << "its stars lived 0.6 seconds";

    bool told = false;
    auto told_one = std::make_shared<ExplosionRenderer>(desktop(), Point2<float>{0, 0},
                                                        "menu/game/CoinRenderer/explosion", 500000000,
                                                        [&told] { told = true; });
    // No update has run, so it is the destruction of the last owner that calls the function. The
    // flag is captured by reference and has to outlive the explosion.
    told_one.reset();
    EXPECT_TRUE(told);
    // Having finished is not what is tested here: the level end is asked about after the explosion
    // object itself is gone.
    explosion.reset();
    EXPECT_TRUE(level_may_end());
}

} // namespace
} // namespace scenetest
