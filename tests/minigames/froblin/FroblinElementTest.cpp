// The looks of one falling-lines element of the demo's "froblin_1" (the
// idle strip 1.2 seconds a pass, the extra one 0.6, the disappearance
// 0.45; the extra animation due every 2 to 7 seconds): how it steps between
// them, and what it shows while hinted.

#include "support/MiniGameDriver.h"

#include "minigames/froblin/Froblin.h"
#include "minigames/froblin/FroblinElement.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

using testsupport::MiniGameDriver;
using vantr::froblin::Froblin;
using vantr::froblin::FroblinElement;

namespace {

constexpr float kStep = 0.05f;
constexpr float kIdlePass = 1.2f;
constexpr float kExtra = 0.6f;

class FroblinElementTest : public testing::Test
{
protected:
    FroblinElementTest() : driver("froblin", "froblin_1"), game(driver.game_as<Froblin>()) {}

    // Steps the element until its state changes; the seconds that took, or
    // a negative number when it did not change within `limit` seconds.
    static float until_change(FroblinElement& element, float limit)
    {
        const int from = element.state();
        for (float t = kStep; t <= limit + kStep / 2; t += kStep) {
            element.update(kStep);
            if (element.state() != from)
                return t;
        }
        return -1;
    }

    std::vector<std::uint32_t> drawing(FroblinElement& element)
    {
        Vorn::MemoryImage image;
        image.Create(1024, 768);
        image.Clear();
        Vorn::Graphics g(&image);
        element.draw(g);
        return {image.GetBits(), image.GetBits() + 1024 * 768};
    }

    MiniGameDriver driver;
    Froblin& game;
};

} // namespace

TEST_F(FroblinElementTest, TheExtraAnimationComesAtTheEndOfAnIdlePassOnceDueAndGivesWayAfterItsPass)
{
    FroblinElement element(game, {0, 0}, 0);
    ASSERT_EQ(element.state(), FroblinElement::kNormal0);
    // A pass as the element steps it: it ends on the first update past its time.
    const auto pass = [](float play_time) { return std::ceil(play_time / kStep + 0.5f) * kStep; };
    for (int round = 0; round < 3; ++round) {
        const float idle = until_change(element, 7 + pass(kIdlePass));
        ASSERT_GT(idle, 0) << "round " << round;
        EXPECT_EQ(element.state(), FroblinElement::kNormal1);
        const float passes = idle / pass(kIdlePass);
        EXPECT_NEAR(passes, std::round(passes), 1e-3f) << "at the end of a pass, round " << round;
        EXPECT_GE(idle, 2) << "not before its interval";
        EXPECT_NEAR(until_change(element, 1), pass(kExtra), 1e-3f) << "one pass of its own";
        EXPECT_EQ(element.state(), FroblinElement::kNormal0);
    }
}

TEST_F(FroblinElementTest, AMatchLightsItAtOnceLeavingItReturnsToIdleAndADisappearancePlaysOnce)
{
    FroblinElement element(game, {0, 0}, 1);
    element.set_active(true);
    element.update(kStep);
    EXPECT_EQ(element.state(), FroblinElement::kActive);
    element.update(1.0f);
    EXPECT_EQ(element.state(), FroblinElement::kActive) << "its strip loops while the match lasts";
    element.set_active(false);
    element.update(kStep);
    EXPECT_EQ(element.state(), FroblinElement::kNormal0);

    element.set_state(FroblinElement::kDisappear);
    element.set_active(true);
    element.update(0.4f);
    EXPECT_EQ(element.state(), FroblinElement::kDisappear) << "a match no longer lights it";
    EXPECT_FALSE(element.disappear_finished());
    element.update(0.1f);
    EXPECT_TRUE(element.disappear_finished());
    element.update(1.0f);
    EXPECT_TRUE(element.disappear_finished()) << "not played again";
    const std::vector<std::uint32_t> gone = drawing(element);
    EXPECT_TRUE(std::all_of(gone.begin(), gone.end(), [](std::uint32_t pixel) { return pixel == 0; }))
        << "and no longer drawn";
}

// Hinted, the element shows its idle strip under the hint's ring, in its
// extra animation too: the extra strip's glint, which crosses the middle of
// the element half way through, is not drawn then.
TEST_F(FroblinElementTest, AHintedElementShowsTheHintOverItsIdleStripAndNotItsExtraAnimation)
{
    const vantr::math::Point2<int> cell{2, 3};
    FroblinElement hinted(game, cell, 2);
    hinted.set_hint(true);
    ASSERT_GT(until_change(hinted, 7 + kIdlePass), 0);
    ASSERT_EQ(hinted.state(), FroblinElement::kNormal1);
    hinted.update(kExtra / 2);
    // An element of the same kind, its idle strip as far on, alone.
    FroblinElement idle(game, cell, 2);
    idle.update(kExtra / 2);
    ASSERT_EQ(idle.state(), FroblinElement::kNormal0);

    const vantr::math::Point2<int> middle = game.cell_to_pixel(cell) + vantr::math::Point2<int>{32, 32};
    const auto at_middle = [&](FroblinElement& element) {
        return drawing(element)[std::size_t(middle.y * 1024 + middle.x)];
    };
    EXPECT_EQ(at_middle(hinted), at_middle(idle)) << "no glint while hinted";
    hinted.set_hint(false);
    EXPECT_NE(at_middle(hinted), at_middle(idle)) << "the glint once the hint is gone";
}
