// The ghost of the ghost foul: it grows from its panel size to full size
// and says so once, pauses between paths as long as it is told, hurries
// without pauses while the error meter is up, fades, and stands still with
// the play time.

#include "FoulWorld.h"
#include "menus/DemoDataApp.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "gui/level/Ghost.h"
#include "platform/system/Rand.h"
#include "lumora/ConfigDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using vantr::game::gui::Ghost;
using Vector = vantr::math::Vector2<float>;

class GhostTest : public testing::Test
{
protected:
    std::shared_ptr<Vorn::MemoryImage> image(int width, int height)
    {
        auto picture = std::make_shared<Vorn::MemoryImage>();
        picture->Create(width, height);
        std::fill(picture->GetBits(), picture->GetBits() + width * height, 0xFF203040u);
        picture->BitsChanged();
        return picture;
    }
    // Advances the play time and the ghost by one step.
    void step(Ghost& ghost, float seconds)
    {
        desktop().now += seconds;
        ghost.update(seconds);
    }
    foultest::TestFoulDesktop& desktop() { return *world.desktop; }
    int grown_notices() const { return int(std::count(world.desktop->actions.begin(), world.desktop->actions.end(), 13)); }

    foultest::FoulWorld world{"type=\"ghosts\""};
};

TEST_F(GhostTest, APanelGhostGrowsToFullSizeInItsGrowTimeAndSaysSoOnce)
{
    Ghost ghost(&desktop(), 1.0f);
    ghost.set_area_in_box(image(20, 20), 1.0f, {500, 600, 600, 700});
    const Vector start = ghost.position();
    EXPECT_EQ(ghost.scale(), 1.0f);

    ghost.set_area(image(40, 40), 1.0f, {0, 0}, {400, 0}, {400, 300});
    EXPECT_FLOAT_EQ(ghost.scale(), 0.5f);  // the panel ghost's area first
    EXPECT_EQ(ghost.position(), start);
    step(ghost, 0.5f);
    EXPECT_FLOAT_EQ(ghost.scale(), 0.75f);
    step(ghost, 0.5f);
    EXPECT_FLOAT_EQ(ghost.scale(), 1.0f);
    for (int i = 0; i < 5; ++i)
        step(ghost, 0.5f);
    EXPECT_EQ(grown_notices(), 1);

    // Without a grow time the next update brings full size, still announced.
    Ghost sudden(&desktop(), 0.0f);
    sudden.set_area_in_box(image(20, 20), 1.0f, {0, 0, 400, 300});
    sudden.set_area_in_box(image(40, 40), 1.0f, {0, 0, 400, 300});
    step(sudden, 0.0f);
    EXPECT_EQ(sudden.scale(), 1.0f);
    EXPECT_EQ(grown_notices(), 2);
}

TEST_F(GhostTest, AnImageThatDoesNotFitIsShrunkToHalfTheBox)
{
    Ghost ghost(&desktop(), 1.0f);
    ghost.set_area_in_box(image(90, 30), 1.0f, {0, 0, 60, 100});
    EXPECT_EQ(ghost.image()->GetWidth(), 30);
    EXPECT_EQ(ghost.image()->GetHeight(), 10);
    const Vector p = ghost.position();
    EXPECT_GE(p.x, 15.0f);
    EXPECT_LE(p.x, 45.0f);
}

// The number of updates in a row in which the ghost did not move, for every
// still run after a move.
std::vector<int> still_runs(const std::vector<Vector>& positions)
{
    std::vector<int> runs;
    int run = 0;
    for (std::size_t i = 1; i < positions.size(); ++i) {
        if (positions[i] == positions[i - 1]) {
            ++run;
        } else if (run > 0) {
            runs.push_back(run);
            run = 0;
        }
    }
    return runs;
}

TEST_F(GhostTest, PausesLastTheirPlayTimeAndAnErrorLevelHurriesWithoutThem)
{
    Ghost ghost(&desktop(), 1.0f);
    ghost.set_area_in_box(image(10, 10), 1.0f, {0, 0, 100, 100});
    ghost.set_motion(1000.0f, 2.0f, 2.0f, 2);
    std::vector<Vector> positions;
    const auto run = [&](int steps) {
        positions.clear();
        for (int i = 0; i < steps; ++i) {
            step(ghost, 0.125f);
            positions.push_back(ghost.position());
        }
    };
    // 2 s of 0.125 s steps: still through 16 updates, off again after them.
    run(200);
    const std::vector<int> pauses = still_runs(positions);
    ASSERT_GE(pauses.size(), 3u);
    for (const int pause : pauses)
        EXPECT_EQ(pause, 16);

    ghost.set_error_level(0.5f);
    EXPECT_EQ(ghost.error_level(), 0.5f);
    run(100);
    EXPECT_TRUE(still_runs(positions).empty());

    ghost.set_error_level(0.0f);
    run(100);
    EXPECT_FALSE(still_runs(positions).empty());

    ghost.set_motion(1000.0f, 0.0f, 0.0f, 2);
    run(100);
    EXPECT_TRUE(still_runs(positions).empty());

    // While the level is paused the play time stands still: no step moves it.
    for (int i = 0; i < 10; ++i) {
        const Vector before = ghost.position();
        ghost.update(0.0f);
        EXPECT_EQ(ghost.position(), before);
    }
}

TEST_F(GhostTest, AFadeTakesItsTimeAndSoftwareDrawingShowsThePlainFrame)
{
    vantr::lumora::user_config().set_bool("screen/@acceleration_3d", false);
    Ghost ghost(&desktop(), 1.0f);
    ghost.set_area_in_box(image(10, 10), 1.0f, {0, 0, 100, 100});
    ghost.disappear();
    step(ghost, 0.5f);
    EXPECT_NEAR(ghost.alpha(), 127.5f, 1e-3f);
    EXPECT_FALSE(ghost.is_gone());

    Vorn::MemoryImage target;
    target.Create(100, 100);
    Vorn::Graphics graphics(&target);
    ghost.draw(graphics);
    const Vector p = ghost.position();
    // Opaque, as if it were not fading.
    EXPECT_EQ(target.GetBits()[int(p.y) * 100 + int(p.x)] >> 24, 0xFFu);
    EXPECT_TRUE(menutest::shows(target, int(p.x), int(p.y), 0x203040));

    step(ghost, 0.5f);
    EXPECT_EQ(ghost.alpha(), 0.0f);
    EXPECT_TRUE(ghost.is_gone());
}

TEST_F(GhostTest, WithAccelerationAFadingGhostShowsThroughAndAWavingOneSwaysItsRows)
{
    vantr::lumora::user_config().set_bool("screen/@acceleration_3d", true);
    const auto drawn = [&](Ghost& ghost) {
        auto target = std::make_unique<Vorn::MemoryImage>();
        target->Create(100, 100);
        std::fill(target->GetBits(), target->GetBits() + 100 * 100, 0xFFFFFFFFu);
        target->BitsChanged();
        Vorn::Graphics graphics(target.get());
        ghost.draw(graphics);
        return target;
    };

    Ghost fading(&desktop(), 1.0f);
    fading.set_area_in_box(image(10, 10), 1.0f, {0, 0, 100, 100});
    fading.disappear();
    step(fading, 0.5f);
    const Vector p = fading.position();
    const std::uint32_t half = drawn(fading)->GetBits()[int(p.y) * 100 + int(p.x)];
    EXPECT_GT(half & 0xFF, 0x40u);  // white shows through the half-faded blue
    EXPECT_LT(half & 0xFF, 0xF0u);

    // Two ghosts at one place, standing still, one of them waving.
    Ghost still(&desktop(), 1.0f);
    Ghost waving(&desktop(), 1.0f);
    platform::srand(9);
    still.set_area_in_box(image(10, 40), 1.0f, {0, 0, 100, 100});
    platform::srand(9);
    waving.set_area_in_box(image(10, 40), 1.0f, {0, 0, 100, 100});
    ASSERT_EQ(still.position(), waving.position());
    waving.set_wave(true);
    step(still, 0.3f);
    step(waving, 0.3f);
    const auto plain = drawn(still);
    const auto swayed = drawn(waving);
    vantr::lumora::user_config().set_bool("screen/@acceleration_3d", false);
    const Vector at = still.position();
    EXPECT_TRUE(menutest::shows(*plain, int(at.x), int(at.y), 0x203040));
    EXPECT_FALSE(std::equal(plain->GetBits(), plain->GetBits() + 100 * 100, swayed->GetBits()));
}

} // namespace
