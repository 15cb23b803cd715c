// Rain: landing points weighted by the mask's alpha, drops started at the
// rate of the data with the fraction carried over, falling from just above
// the scene, and never started on a line that does not go down.

#include "TestDrawerSource.h"

#include "gui/render/RainDrawer.h"
#include "logic/PresentationData.h"
#include "platform/system/Rand.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using drawertest::filled;
using drawertest::Image;
using drawertest::set_pixel;
using drawertest::TestDrawerSource;
using vantr::game::gui::RainDrawer;
using vantr::math::Point2;

// Builds a RainDrawer from a small mask whose pixels the tests set one by one, steps it with
// update and examines its landing points and the drops in the air. The fixture makes the outcome
// predictable: a fixed random seed, a single speed and a single angle pointing straight down.
// Tests change the shared rain data where they need another rate or angle.
class RainTest : public testing::Test
{
protected:
    void SetUp() override
    {
        platform::srand(7);
        data->rain_data.drop_image_path = "drop";
        data->rain_data.speed_interval = {1, 1};
        data->rain_data.angle_interval = {float(M_PI / 2), float(M_PI / 2)};
        data->rain_data.num_per_sec = 2.5f;
        source.files["drop"] = filled(2, 6, 0xFFFFFFFF);
    }

    // A mask at (10, 100) with the given (x, y, alpha) pixels.
    std::unique_ptr<RainDrawer> rain(std::initializer_list<std::array<int, 3>> pixels)
    {
        Image mask = filled(4, 4, 0);
        // A pixel's colour plays no part here; just its alpha, shifted to the top byte, decides
        // its weight, and the zero pixels around it give no landing points.
        for (const auto& [x, y, alpha] : pixels)
            set_pixel(*mask, x, y, std::uint32_t(alpha) << 24);
        return std::make_unique<RainDrawer>(source, mask, Point2<float>{10, 100}, data);
    }

    TestDrawerSource source;
    std::shared_ptr<vantr::game::logic::PresentationData> data =
        std::make_shared<vantr::game::logic::PresentationData>();
};

TEST_F(RainTest, DropsLandInProportionToTheMasksAlpha)
{
    const auto single = rain({{{1, 2, 255}}});
    ASSERT_EQ(single->landing_points().size(), 1u);
    // The mask's position is added to the pixel: (10 + 1, 100 + 2).
    EXPECT_EQ(single->landing_points().begin()->second, (Point2<int>{11, 102}));

    const auto weighted = rain({{{0, 0, 255}}, {{3, 1, 85}}});
    ASSERT_EQ(weighted->landing_points().size(), 2u);
    // The keys are running sums of alpha, 255 and then 255 + 85 = 340. A random number below 340
    // thus picks the first point 255 times in 340, which is the 0.75 checked below.
    EXPECT_EQ(weighted->landing_points().begin()->first, 255u);
    EXPECT_EQ(weighted->landing_points().rbegin()->first, 340u);
    data->rain_data.num_per_sec = 1000;
    weighted->update(2.0f);
    int first = 0;
    for (const auto& drop : weighted->drops())
        first += std::lround(drop->start.x) == 10 ? 1 : 0;
    EXPECT_NEAR(double(first) / double(weighted->drops().size()), 0.75, 0.03) << "three drops in four";
}

TEST_F(RainTest, DropsStartAtTheRateWithTheFractionCarried)
{
    const auto shower = rain({{{0, 0, 255}}});
    // At 2.5 drops a second an update of 0.1 s earns a quarter of a drop, so one falls due at the
    // fourth update and another at the eighth. Dropping the remainder would never start one.
    const std::size_t expected[10] = {0, 0, 0, 1, 1, 1, 1, 2, 2, 2};
    for (std::size_t i = 0; i < 10; ++i) {
        shower->update(0.1f);
        EXPECT_EQ(shower->drops().size(), expected[i]) << "update " << i + 1;
    }
}

TEST_F(RainTest, AStraightDropStartsItsHeightAboveTheScene)
{
    const auto shower = rain({{{2, 3, 255}}});
    shower->update(0.4f);
    ASSERT_EQ(shower->drops().size(), 1u);
    const RainDrawer::Drop& drop = *shower->drops().front();
    EXPECT_NEAR(drop.start.x, 12, 1e-3);
    EXPECT_NEAR(drop.start.y, -6, 1e-3);
    // The landing point is (12, 103). Falling 103 from -6 leaves the drop's top at 97, so its
    // lower edge, 6 pixels further down, just reaches the point.
    EXPECT_NEAR(drop.fall_distance, 103, 1e-3);
}

TEST_F(RainTest, ADropThatWouldNeverLandIsNotStarted)
{
    // Angle 0 is horizontal. One second at this rate would otherwise have started two drops.
    data->rain_data.angle_interval = {0, 0};
    const auto sideways = rain({{{0, 0, 255}}});
    sideways->update(1.0f);
    EXPECT_TRUE(sideways->drops().empty());
}

} // namespace
