/*
 * Steps a braking motion through time and checks that it lands exactly on its target, respects its
 * speed limit and copes with degenerate settings. The mover is then checked through its XML
 * settings and stream form, ending with a restored mover run to its target.
 */
#include "LogicStreamKit.h"

#include "logic/AcceleratedMover.h"
#include "support/TempDir.h"
#include "lumora/XmlAttributesReader.h"

#include <gtest/gtest.h>

using vantr::game::logic::AcceleratedMover;
using vantr::game::logic::AcceleratedMoverSettings;
using vantr::game::logic::BrakingMotion;

namespace {

// Runs steps of `dt` until done (at most `limit`); the values seen.
std::vector<float> run(BrakingMotion& motion, float dt, int limit = 1000)
{
    // The limit ends the loop for a motion that can never be done. A motion already done gives an
    // empty list.
    std::vector<float> values;
    for (int i = 0; i < limit && !motion.done(); ++i) {
        motion.update(dt);
        values.push_back(motion.value());
    }
    return values;
}

} // namespace

TEST(BrakingMotion, ReachesTheTargetExactlyWithoutOvershoot)
{
    struct Case
    {
        float from, to, brake;
    };
    // Covers both directions, a brake of zero and a start below zero.
    for (const Case& c : {Case{0, 100, 100}, Case{100, 0, 100}, Case{0, 100, 0}, Case{-3, 250, 40}}) {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.to << " brake " << c.brake);
        BrakingMotion motion;
        motion.start(c.from, c.to, 100, 100, c.brake);
        const std::vector<float> values = run(motion, 0.1f);
        ASSERT_TRUE(motion.done());
        EXPECT_EQ(values.back(), c.to);
        // Multiplying by the signed distance lets one comparison serve both directions. From 100
        // to 0, a value of -1 gives -101 * -100 = 10100, above the permitted 10000.
        for (float v : values)
            EXPECT_LE((v - c.from) * (c.to - c.from), (c.to - c.from) * (c.to - c.from) + 1e-3f);
    }
}

TEST(BrakingMotion, SpeedGrowsToTheCapAndBrakingEndsTheRun)
{
    BrakingMotion motion;
    motion.start(0, 100, 100, 100, 100);
    // Speed grows before the position moves: 100 * 0.1 = 10, so the step is 1; then speed 20 adds
    // 2, giving 3.
    motion.update(0.1f);
    EXPECT_FLOAT_EQ(motion.value(), 1.0f);  // speed 10
    motion.update(0.1f);
    EXPECT_FLOAT_EQ(motion.value(), 3.0f);  // speed 20

    // A start equal to its target is done at once, and a later update must not move it.
    BrakingMotion still;
    still.start(5, 5, 100, 100, 100);
    EXPECT_TRUE(still.done());
    still.update(1.0f);
    EXPECT_EQ(still.value(), 5.0f);

    BrakingMotion paused;
    paused.start(0, 10, 1, 1, 1);
    paused.update(0.0f);
    EXPECT_EQ(paused.value(), 0.0f);

    BrakingMotion stuck;  // no top speed: never moves, never finishes
    stuck.start(0, 10, 100, 0, 100);
    // This motion never finishes, so the explicit limit of 50 steps is what ends the run.
    run(stuck, 0.1f, 50);
    EXPECT_EQ(stuck.value(), 0.0f);
    EXPECT_FALSE(stuck.done());
}

TEST(AcceleratedMover, SettingsFromXmlAndStreamForms)
{
    testsupport::TempDir dir;
    // The person has an attribute and a child element both called move_params; the path must reach
    // the child. The braking value is left out and must read as 0.
    testsupport::write_file(dir.file("person.xml"),
                            "<level><person move_params=\"\"><move_params accel_abs=\"100\" "
                            "speed_max_abs=\"50.5\"/></person></level>");
    vantr::lumora::XmlAttributesReader xml;
    ASSERT_TRUE(xml.load(dir.file("person.xml")));
    const AcceleratedMoverSettings settings = vantr::game::logic::read_accelerated_mover_settings(xml, "person/move_params");
    EXPECT_EQ(settings.accel_abs, 100.0f);
    EXPECT_EQ(settings.speed_max_abs, 50.5f);
    EXPECT_EQ(settings.back_accel_abs, 0.0f);

    AcceleratedMover mover;
    mover.start(0, 100, {100, 100, 100});
    EXPECT_EQ(logic_test::written(mover), logic_test::fixture("accelerated_mover.hex"));
    AcceleratedMover back;
    ASSERT_TRUE(logic_test::read_all(logic_test::fixture("accelerated_mover.hex"), back));
    // Running on from the stored start shows that the stream holds all that is needed to reach the
    // target.
    run(back, 0.1f);
    EXPECT_EQ(back.value(), 100.0f);

    AcceleratedMoverSettings settings_back;
    ASSERT_TRUE(logic_test::read_all(logic_test::written(settings), settings_back));
    EXPECT_EQ(settings_back.speed_max_abs, 50.5f);
}
