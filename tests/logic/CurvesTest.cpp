/*
 * Checks motion curves from single Hermite curves up to the manager that plays position, angle and
 * alpha curves together. Keys go in as time and value pairs, the manager turns a MotionCurves into
 * running curves, and update moves its time forward. The last test compares the stream form with
 * stored byte fixtures in both directions, so a change of layout shows up even when writing and
 * reading still agree with each other.
 */
#include "LogicStreamKit.h"

#include "logic/CubicInterpolator.h"
#include "logic/InterpolatorsManager.h"
#include "support/TempDir.h"
#include "lumora/XmlAttributesReader.h"

#include <gtest/gtest.h>

using vantr::g::CubicInterpolator;
using vantr::game::logic::InterpolatorsManager;
using vantr::game::logic::MotionCurves;
using vantr::math::Point2;

namespace {

// Builds a curve that starts and ends with zero slope, so a value between the keys is v0 + (v1 -
// v0) * (3s^2 - 2s^3), with s the share of the time passed.
CubicInterpolator<float> rest_to_rest(float v0, float t0, float v1, float t1)
{
    CubicInterpolator<float> curve;
    curve.set_end_tangents(0.0f, 0.0f);
    curve.add_key(v1, t1);  // out of order: sorted before use
    curve.add_key(v0, t0);
    return curve;
}

} // namespace

TEST(CubicInterpolator, HermiteValuesBetweenKeysAndHeldOutside)
{
    CubicInterpolator<float> curve = rest_to_rest(0.0f, 0.0f, 10.0f, 2.0f);
    struct Case
    {
        float time, value;
    };
    // At 0.5 of 2 seconds s is 0.25, so the value is 10 * (0.1875 - 0.03125) = 1.5625. Times 3 and
    // -1 lie outside the keys and give the nearest end value.
    const Case cases[] = {{1.0f, 5.0f}, {0.5f, 1.5625f}, {3.0f, 10.0f}, {-1.0f, 0.0f}, {2.0f, 10.0f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(curve.value(c.time), c.value) << c.time;
    // Checked after value() has been called, since the keys were added out of order and the
    // tangents depend on their order.
    EXPECT_TRUE(curve.tangents_valid());

    // Rising and falling symmetrically: the middle key's tangents are 0.
    CubicInterpolator<float> hill;
    hill.set_end_tangents(0.0f, 0.0f);
    hill.add_key(0.0f, 0.0f);
    hill.add_key(10.0f, 1.0f);
    hill.add_key(0.0f, 2.0f);
    EXPECT_FLOAT_EQ(hill.value(0.5f), hill.value(1.5f));
    EXPECT_EQ(hill.keys()[1].in_tangent, 0.0f);

    // Without given end tangents the ends take their neighbour difference.
    CubicInterpolator<Point2<float>> line;
    line.add_key({0.0f, 0.0f}, 0.0f);
    line.add_key({4.0f, 8.0f}, 1.0f);
    // Both end tangents equal the difference (4, 8), which makes the cubic a straight line:
    // halfway is (2, 4).
    EXPECT_EQ(line.value(0.5f), Point2<float>(2.0f, 4.0f));
    CubicInterpolator<float> single;
    single.add_key(7.0f, 3.0f);
    // A single key has no segment to interpolate, so its value holds on both sides of it.
    EXPECT_EQ(single.value(-5.0f), 7.0f);
    EXPECT_EQ(single.value(5.0f), 7.0f);
}

TEST(InterpolatorsManager, RunsTheCurvesAndHoldsAfterTheLastKey)
{
    MotionCurves curves;
    curves.positions = {{0.0f, {0.0f, 0.0f}}, {2.0f, {10.0f, 20.0f}}};
    curves.alphas = {{0.0f, 0.0f}, {2.0f, 1.0f}};
    InterpolatorsManager manager;
    manager.set_curves(curves);
    EXPECT_FALSE(manager.finished());
    EXPECT_TRUE(manager.has_no_angles());
    manager.update(1.0f);
    // Two keys without given tangents run straight, so 1 of 2 seconds gives half of (10, 20) and
    // half of the alpha.
    EXPECT_EQ(manager.position(), Point2<float>(5.0f, 10.0f));
    EXPECT_FLOAT_EQ(manager.alpha(), 0.5f);
    // The time becomes 2.5, beyond the last key at 2. The manager does not jump to the end value
    // (10, 20); it keeps what the update at 1 second computed.
    manager.update(1.5f);  // past the end: values stay as they were
    EXPECT_EQ(manager.position(), Point2<float>(5.0f, 10.0f));
    EXPECT_TRUE(manager.finished());

    // The copy must own its state: resetting the source returns it to the first key and leaves the
    // copy at (5, 10).
    const InterpolatorsManager copy = manager;
    manager.reset();
    EXPECT_EQ(manager.position(), Point2<float>(0.0f, 0.0f));
    EXPECT_EQ(copy.position(), Point2<float>(5.0f, 10.0f));

    InterpolatorsManager empty;
    empty.set_curves(MotionCurves{});
    EXPECT_TRUE(empty.finished());
    // Without keys the range is reversed, start 1 after end -1, and the manager counts as finished
    // from the beginning.
    EXPECT_EQ(empty.range(), std::make_pair(1.0f, -1.0f));
}

TEST(MotionCurves, RangeUsesTheListedEndsAndXmlListsStopAtAGap)
{
    MotionCurves curves;
    curves.angles = {{5.0f, 0.0f}, {1.0f, 0.0f}, {9.0f, 0.0f}};  // the ends only
    curves.alphas = {{3.0f, 1.0f}};
    // The angle list contributes its first and last times, 5 and 9, and the alpha list 3. The 1 in
    // the middle is ignored, so keys are expected in time order.
    EXPECT_EQ(curves.time_range(), std::make_pair(3.0f, 9.0f));
    curves.angles = {{5.0f, 0.0f}, {2.0f, 0.0f}};
    curves.alphas.clear();
    // The first time, 5, is later than the last, 2, and the range still comes out with the smaller
    // one first.
    EXPECT_EQ(curves.time_range(), std::make_pair(2.0f, 5.0f));
    EXPECT_TRUE(MotionCurves{}.is_empty());

    testsupport::TempDir dir;
    testsupport::write_file(dir.file("level.xml"),
                            "<level><state><movement>"
                            "<positions><point0 time=\"0\" value=\"1;2\"/><point1 time=\"1.5\" value=\"3;4\"/>"
                            "</positions>"
                            "<angles><point0 time=\"0\" value=\"0.5rad\"/><point1 time=\"1\" value=\"x\"/>"
                            "<point2 time=\"2\" value=\"1\"/><point3 time=\"3\"/><point4 time=\"4\" value=\"2\"/>"
                            "</angles></movement></state></level>");
    vantr::lumora::XmlAttributesReader xml;
    ASSERT_TRUE(xml.load(dir.file("level.xml")));
    MotionCurves read;
    // Filled beforehand to show that reading replaces the lists: the XML has no alphas, so this
    // key must be gone.
    read.alphas = {{1.0f, 1.0f}};
    read.read_xml(xml, "state/movement");
    const std::vector<MotionCurves::PositionKey> positions{{0.0f, {1.0f, 2.0f}}, {1.5f, {3.0f, 4.0f}}};
    EXPECT_EQ(read.positions, positions);
    // The unreadable value "x" becomes 0 and its key stays. point3 has no value, which ends the
    // list, so point4 is not read although it is complete.
    const std::vector<MotionCurves::ValueKey> angles{{0.0f, 0.5f}, {1.0f, 0.0f}, {2.0f, 1.0f}};
    EXPECT_EQ(read.angles, angles);
    EXPECT_TRUE(read.alphas.empty());
}

TEST(CurveStreams, CurvesAndManagerAreWrittenByteForByte)
{
    CubicInterpolator<float> curve;
    curve.add_key(0.0f, 0.0f);
    curve.add_key(10.0f, 2.0f);
    EXPECT_EQ(logic_test::written(curve), logic_test::fixture("cubic_interpolator.hex"));
    CubicInterpolator<float> curve_back;
    ASSERT_TRUE(logic_test::read_all(logic_test::fixture("cubic_interpolator.hex"), curve_back));
    EXPECT_EQ(curve_back.size(), 2u);
    EXPECT_FLOAT_EQ(curve_back.value(1.0f), 5.0f);

    MotionCurves curves;
    curves.positions = {{0.5f, {1.0f, 2.0f}}};
    curves.alphas = {{1.0f, 0.25f}};
    EXPECT_EQ(logic_test::written(curves), logic_test::fixture("motion_curves.hex"));
    MotionCurves curves_back;
    ASSERT_TRUE(logic_test::read_all(logic_test::fixture("motion_curves.hex"), curves_back));
    EXPECT_EQ(curves_back, curves);

    InterpolatorsManager manager;
    manager.set_curves(curves);
    EXPECT_EQ(logic_test::written(manager), logic_test::fixture("interpolators_manager.hex"));
    InterpolatorsManager manager_back;
    ASSERT_TRUE(logic_test::read_all(logic_test::fixture("interpolators_manager.hex"), manager_back));
    EXPECT_EQ(manager_back.curves(), curves);
    EXPECT_EQ(manager_back.alpha(), 0.25f);
    EXPECT_FALSE(manager_back.has_no_positions());

    // A count beyond what the stream holds is refused before reading keys.
    std::string huge = logic_test::fixture("cubic_interpolator.hex");
    // The four bytes at offset 16 hold the key count, low byte first, so it becomes 1073741824.
    // The curve must stay empty after the refusal.
    huge.replace(16, 4, logic_test::hex_bytes_of("00 00 00 40"));
    CubicInterpolator<float> refused;
    EXPECT_FALSE(logic_test::read_all(huge, refused));
    EXPECT_EQ(refused.size(), 0u);
}
