// The lock plane's projection and the key's angle rules, as tables.

#include "minigames/pick_lock/PickLockAngles.h"
#include "minigames/pick_lock/PickLockPlane.h"

#include "support/ProcessLog.h"
#include "lumora/ConfigDocument.h"

#include <gtest/gtest.h>

#include <cmath>

using vantr::math::Float3;
using vantr::math::Point2;
using vantr::pick_lock::PickLockPlane;
namespace pl = vantr::pick_lock;

namespace {

// Builds a plane through the keyhole at (512, 400), the point that the expected values below are
// measured from. The eye's distance from the screen defaults to 1000.
PickLockPlane plane(const Float3& normal, const Float3& light, float eye = 1000)
{
    vantr::lumora::app_config().load_values(); // the screen size places the eye
    PickLockPlane p;
    p.set(normal, light, eye);
    p.set_origin({512, 400});
    return p;
}

void expect_near(const Float3& v, const Float3& expected)
{
    EXPECT_NEAR(v.x, expected.x, 1e-5);
    EXPECT_NEAR(v.y, expected.y, 1e-5);
    EXPECT_NEAR(v.z, expected.z, 1e-5);
}

} // namespace

TEST(PickLockPlane, APlaneFacingTheViewerLeavesShadowsUnderTheKey)
{
    const struct
    {
        Float3 normal;
        // The expected side is the cross product of up and normal: (0, -1, 0) x (0, 0, 1) = (-1,
        // 0, 0). Turning the normal round flips the side and leaves up alone.
        Float3 side;
    } cases[] = {{{0, 0, 1}, {-1, 0, 0}}, {{0, 0, -1}, {1, 0, 0}}};
    for (const auto& c : cases) {
        const PickLockPlane p = plane(c.normal, {0, 0, 1});
        expect_near(p.up(), {0, -1, 0});
        expect_near(p.side(), c.side);
        for (const Point2<float> s : {Point2<float>{512, 400}, Point2<float>{0, 0}, Point2<float>{700.5f, 123}}) {
            // The plane coincides with the screen here, so a point is its own shadow and the view
            // from the eye does not shift it.
            const Point2<float> shadow = p.shadow_point(s);
            EXPECT_NEAR(shadow.x, s.x, 1e-3);
            EXPECT_NEAR(shadow.y, s.y, 1e-3);
        }
        const Point2<float> o = p.project(p.origin());
        EXPECT_FLOAT_EQ(o.x, 512);
        EXPECT_FLOAT_EQ(o.y, 400);
    }
}

TEST(PickLockPlane, ATiltedPlaneCarriesTheShadowAlongTheLightAndIsSeenFromTheEye)
{
    // The plane x + z = 512: a point 100 right of the keyhole falls on it
    // 100 behind the screen, seen from (512, 384, 1000) at 1000/1100 of the way.
    const float k = 1 / std::sqrt(2.0f);
    // The factor k gives the normal unit length.
    const PickLockPlane p = plane({k, 0, k}, {0, 0, 1});
    const Point2<float> shadow = p.shadow_point({612, 400});
    // About 602.91: the 100 pixels from the eye's x shrink to 90.91.
    EXPECT_NEAR(shadow.x, 512 + 100 * 1000.0f / 1100, 1e-2);
    // The point is 16 below the eye's height of 384, and that shrinks to 14.55, giving about
    // 398.55.
    EXPECT_NEAR(shadow.y, 384 + 16 * 1000.0f / 1100, 1e-2);
    const Point2<float> keyhole = p.shadow_point({512, 400});
    EXPECT_NEAR(keyhole.x, 512, 1e-3) << "the keyhole lies on both planes";
    EXPECT_NEAR(keyhole.y, 400, 1e-3);
}

TEST(PickLockPlane, ALightAlongTheScreenNeverMeetsAFacingPlane)
{
    // The light is at right angles to the normal, so their dot product is 0 and a ray along it has
    // no crossing point with the plane.
    const PickLockPlane p = plane({0, 0, 1}, {1, 0, 0});
    const testsupport::ProcessLog log;
    // The returned point is not looked at; the test is that the failed check is logged once.
    p.shadow_point({600, 300});
    EXPECT_EQ(log.count("EXPECT: ok"), 1u) << log.added();
}

// With the eye far out the projection's float arithmetic leaves the screen
// plane: said, and the point used as it came out.
TEST(PickLockPlane, APointProjectedOffTheScreenPlaneIsLogged)
{
    const testsupport::ProcessLog log;
    // The ordinary eye distance of 1000 must pass without a message, which also keeps the count at
    // 0 for the second half.
    plane({0, 0, 1}, {0, 0, 1}).project({600, 300, -100});
    EXPECT_EQ(log.count("EXPECT: abs(res_3d.z()) < 0.001f"), 0u) << log.added();
    // An eye so far out that a step of its depth is 1/128.
    plane({0, 0, 1}, {0, 0, 1}, 123457).project({600, 300, -798440.0625f});
    // The log covers both calls, so the single entry comes from the far eye. One step of 1/128 is
    // about 0.0078, already over the limit of 0.001.
    EXPECT_EQ(log.count("EXPECT: abs(res_3d.z()) < 0.001f"), 1u) << log.added();
}

TEST(PickLockAngles, IntervalsThroughZeroAndDistancesRoundTheCircle)
{
    const struct
    {
        // An interval whose start is greater than its end runs through zero: 5.5 to 0.5 holds 6.0
        // and 0.2. A pointer outside goes to the nearer end round the circle, so 2.0 gives 0.5
        // (1.5 away, against 2.78 to 5.5).
        Point2<float> interval;
        float pointer;
        float key;
    } clamps[] = {
        {{5.5f, 0.5f}, 2.0f, 0.5f}, {{5.5f, 0.5f}, 4.0f, 5.5f}, {{5.5f, 0.5f}, 6.0f, 6.0f},
        {{5.5f, 0.5f}, 0.2f, 0.2f}, {{1, 2}, 1.5f, 1.5f},         {{1, 2}, 2.5f, 2},
        {{1, 2}, 0.2f, 1},
    };
    for (const auto& c : clamps)
        EXPECT_FLOAT_EQ(pl::clamp_to_interval(c.interval, c.pointer), c.key) << c.interval.x << ".." << c.pointer;

    // The short way between 0.1 and 6.2 crosses zero and is about 0.183, not 6.1.
    const float wrap = 0.1f + pl::kTwoPi - 6.2f;
    const struct
    {
        // The distance has no sign, while the delta is the turn from a to b: swapping 0.1 and 6.2
        // changes its sign. The last pair shows that a negative angle is accepted as well.
        float a, b, distance, delta;
    } pairs[] = {
        {0.1f, 6.2f, wrap, -wrap},
        {6.2f, 0.1f, wrap, wrap},
        {1, 2, 1, 1},
        {-0.5f, 0.5f, 1, 1},
    };
    for (const auto& c : pairs) {
        EXPECT_NEAR(pl::angle_distance(c.a, c.b), c.distance, 1e-5) << c.a << " " << c.b;
        EXPECT_NEAR(pl::angle_delta(c.a, c.b), c.delta, 1e-5) << c.a << " " << c.b;
    }
}
