/*
 * Drives the two movers in fixed time steps and compares the values they give with exact expected
 * ones. ApproachMover is told the current value and the target at each step, so the caller owns
 * the value and may move the target; AcceleratedMover is given both ends at its start and keeps
 * the value itself. A mover has to be started before it is stepped, and its speed carries over
 * from one step to the next.
 */
#include "logic/AcceleratedMover.h"
#include "logic/ApproachMover.h"

#include <gtest/gtest.h>

#include <vector>

using vantr::game::logic::AcceleratedMover;
using vantr::game::logic::AcceleratedMoverSettings;
using vantr::game::logic::ApproachMover;

namespace {

// The values a mover gives, step after step, with the caller keeping the
// value; at most `limit` steps, stopping on the target.
std::vector<float> approach(ApproachMover& mover, float dt, float value, float target, int limit = 1000)
{
    std::vector<float> values;
    // The empty check lets the first step run even when the value already equals the target, and
    // keeps back() off an empty vector. The comparison is exact, so a mover that only came near
    // would use up the limit.
    for (int i = 0; i < limit && (values.empty() || values.back() != target); ++i) {
        value = mover.step(dt, value, target);
        values.push_back(value);
    }
    return values;
}

} // namespace

TEST(ApproachMover, LandsExactlyOnTheTargetWithoutPassingIt)
{
    struct Case
    {
        float from, to, initial_speed, speed_limit, acceleration, braking_path, dt;
    };
    const Case cases[] = {
        {0, 1, 0, 0.5f, 1, 0.2f, 0.02f},   // the host's progress bar
        {0, 1, 0, 0.5f, 1, 0.2f, 0.3f},    // coarse steps
        {300, 20, 0, 400, -900, 60, 1 / 60.0f},  // a line moving back, direction by the signs
        {0, 5, 2, 3, 0, 1, 0.1f},          // no acceleration: runs at its initial speed
        {0, 10, 0, 10, 5, 0, 0.1f},        // no braking path: runs onto the target at speed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.to << " dt " << c.dt);
        ApproachMover mover;
        mover.start(c.initial_speed, c.speed_limit, c.acceleration, c.braking_path);
        const std::vector<float> values = approach(mover, c.dt, c.from, c.to);
        ASSERT_EQ(values.back(), c.to);
        float previous = c.from;
        for (float v : values) {
            // Multiplying by the whole distance makes one check serve both directions. From 300 to
            // 20, a value of 100 gives 56000 against 78400; a value of 10, past the target, would
            // give 81200.
            EXPECT_LE((v - c.from) * (c.to - c.from), (c.to - c.from) * (c.to - c.from));
            EXPECT_GE((v - previous) * (c.to - c.from), 0.0f) << "never turns round";
            previous = v;
        }
    }
}

TEST(ApproachMover, StepsByTheTable)
{
    struct Case
    {
        const char* what;
        float initial_speed, speed_limit, acceleration, braking_path;
        std::vector<float> targets;  // one step of 1 s each, from 0
        std::vector<float> expected;
    };
    // The speed changes before the value moves: with acceleration 4 and limit 10 the speeds are 4,
    // 8, 10, 10, which add up to 4, 12, 22, 32.
    const Case cases[] = {
        {"at rest without acceleration it settles on the target", 0, 10, 0, 5, {7}, {7}},
        {"accelerates to the speed limit", 0, 10, 4, 100, {1000, 1000, 1000, 1000}, {4, 12, 22, 32}},
        // braking 20: the second step's braking would turn the speed round
        {"a reversing brake stops it on the target", 0, 10, 10, 2.5f, {12, 12}, {10, 12}},
        {"from rest it accelerates again towards a moved target", 0, 10, 10, 2.5f, {12, 12, 40}, {10, 12, 22}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ApproachMover mover;
        mover.start(c.initial_speed, c.speed_limit, c.acceleration, c.braking_path);
        float value = 0;
        std::vector<float> values;
        for (float target : c.targets) {
            value = mover.step(1.0f, value, target);
            values.push_back(value);
        }
        EXPECT_EQ(values, c.expected);
    }
}

TEST(ApproachMover, BrakingStopsTheFullSpeedWithinItsPath)
{
    ApproachMover mover;
    mover.start(0, 0.5f, 1, 0.2f);
    // Speed squared over twice the path: 0.25 / 0.4 = 0.625. The result takes the sign of the
    // acceleration.
    EXPECT_FLOAT_EQ(mover.braking(), 0.625f);
    mover.start(0, 0.5f, -1, 0.2f);
    EXPECT_FLOAT_EQ(mover.braking(), -0.625f);
    mover.clear();
    EXPECT_EQ(mover.speed(), 0.0f);
    EXPECT_EQ(mover.braking(), 0.0f);
}

TEST(AcceleratedMover, AReversingBrakeStopsAndTheNextUpdateStartsFromRest)
{
    AcceleratedMover mover;
    mover.start(0, 12, AcceleratedMoverSettings{10, 10, 20});
    std::vector<float> values;
    for (int i = 0; i < 3; ++i) {
        mover.update(1.0f);
        values.push_back(mover.value());
    }
    // Unlike ApproachMover, this one stays at 10 when the brake would reverse it; the third update
    // sets off again and is held at 12.
    EXPECT_EQ(values, (std::vector<float>{10, 10, 12}));
    EXPECT_TRUE(mover.done());
}
