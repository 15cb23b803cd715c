// Zones of the pipe-move game and the jigsaw (one template, two
// namespaces): containment, sizes, random points in proportion to area and
// the stream form.

#include "minigames/pipe_move/Zones.h"
#include "minigames/puzzle/Zones.h"

#include "platform/system/Rand.h"
#include "vantr/IStream.h"
#include "vantr/OStream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>

using vantr::math::Box2;
using vantr::math::Point2;

namespace {

// The edges are given as left, top, right, bottom and are not sorted, so a test can also build a
// reversed box.
template <class Box>
std::shared_ptr<Box> box_of(float l, float t, float r, float b)
{
    auto box = std::make_shared<Box>();
    box->set_box({l, t, r, b});
    return box;
}

// A seed whose first random number is `value`.
unsigned seed_giving(int value)
{
    // Tries the seeds upwards and sets the right one again, so the caller's next draw is `value`
    // itself. There is no upper limit: a value outside the generator's range of 0 to 32767 would
    // loop for ever.
    for (unsigned seed = 0;; ++seed) {
        platform::srand(seed);
        if (platform::rand() == value) {
            platform::srand(seed);
            return seed;
        }
    }
}

// Has no state of its own; it only lets every test run once for each kind, which the test sees as
// `TypeParam`.
template <class T>
class Zones : public testing::Test
{
};

// Gives both games' classes the same two names, so the test bodies need not know which namespace
// they check.
struct PipeMoveZones
{
    using Box = vantr::pipe_move::ZoneBox;
    using Compound = vantr::pipe_move::ZoneCompound;
};
struct PuzzleZones
{
    using Box = vantr::puzzle::ZoneBox;
    using Compound = vantr::puzzle::ZoneCompound;
};
using Kinds = testing::Types<PipeMoveZones, PuzzleZones>;
TYPED_TEST_SUITE(Zones, Kinds);

} // namespace

TYPED_TEST(Zones, ABoxHoldsItsLeftAndTopEdgesOnly)
{
    const auto box = box_of<typename TypeParam::Box>(0, 0, 10, 20);
    const struct
    {
        // The right and bottom edges belong to the neighbour, so two boxes side by side never both
        // hold a point on their common edge.
        float x, y;
        bool inside;
    } points[] = {{0, 0, true}, {9.5f, 19.9f, true}, {10, 5, false}, {5, 20, false}, {-0.1f, 5, false}};
    for (const auto& p : points)
        EXPECT_EQ(box->contains(p.x, p.y), p.inside) << p.x << ";" << p.y;
    EXPECT_FLOAT_EQ(box->area(), 200);
    EXPECT_EQ(box->center(), (Point2<float>{5, 10}));
    // Half the diagonal: the root of 5² + 10².
    EXPECT_FLOAT_EQ(box->radius(), std::sqrt(125.0f));
    // Width times height keeps its sign: (0 - 10) × 20.
    EXPECT_FLOAT_EQ(box_of<typename TypeParam::Box>(10, 0, 0, 20)->area(), -200) << "a reversed side";
}

TYPED_TEST(Zones, TheFirstRandomNumberSetsYAndTheSecondX)
{
    const auto box = box_of<typename TypeParam::Box>(100, 200, 140, 260);
    platform::srand(seed_giving(0));
    // The comma drops the first number and keeps the second. The seed is then set again, so that
    // the box draws the same two numbers.
    const int second = (platform::rand(), platform::rand());
    platform::srand(seed_giving(0));
    const Point2<float> p = box->random_point();
    EXPECT_FLOAT_EQ(p.y, 200) << "first number 0: top";
    EXPECT_FLOAT_EQ(p.x, 100 + 40 * (second / 32767.0f));

    platform::srand(seed_giving(32767));
    // The highest number gives a fraction of exactly 1, so y lands on the bottom edge, which
    // `contains` does not count as inside.
    EXPECT_FLOAT_EQ(box->random_point().y, 260) << "both ends reachable: the bottom edge, outside the box";
}

TYPED_TEST(Zones, ACompoundSumsItsMembersAndChoosesByArea)
{
    typename TypeParam::Compound compound;
    const auto left = box_of<typename TypeParam::Box>(0, 0, 10, 10);
    const auto right = box_of<typename TypeParam::Box>(10, 0, 40, 10);
    compound.add(left);
    compound.add(right);
    EXPECT_FLOAT_EQ(compound.area(), 400);
    // The plain mean of the members' centres, x 5 and 25, without regard to area; weighted by area
    // it would be 20.
    EXPECT_EQ(compound.center(), (Point2<float>{15, 5}));
    EXPECT_NEAR(compound.radius(), 10 + std::sqrt(250.0f), 1e-4) << "the larger of 10 + 7.07 and 10 + 15.81";
    EXPECT_TRUE(compound.contains(39, 9));
    EXPECT_FALSE(compound.contains(40, 5));

    // 8191 / 32767 × 400 stays within the first member's 100; 8192 passes it.
    platform::srand(seed_giving(8191));
    EXPECT_EQ(compound.random_zone(), left);
    platform::srand(seed_giving(8192));
    EXPECT_EQ(compound.random_zone(), right);

    compound.add(left);
    EXPECT_FLOAT_EQ(compound.area(), 500) << "a member added twice counts twice";
    // The highest number aims at the full 500. The running sums are 100, 400 and 500, so a sum
    // equal to the aim must still count as reached.
    platform::srand(seed_giving(32767));
    EXPECT_EQ(compound.random_zone(), left) << "the last 100 of 500 belong to its second entry";
}

TYPED_TEST(Zones, ACompoundWithNothingToChooseGivesItsCentre)
{
    typename TypeParam::Compound empty;
    EXPECT_FALSE(empty.contains(0, 0));
    EXPECT_EQ(empty.area(), 0);
    EXPECT_EQ(empty.radius(), 0);
    EXPECT_EQ(empty.random_zone(), nullptr);
    // With no zone to ask, the point falls back to the compound's centre, which is the origin
    // while it is empty.
    EXPECT_EQ(empty.random_point(), (Point2<float>{0, 0}));

    typename TypeParam::Compound reversed;
    reversed.add(box_of<typename TypeParam::Box>(10, 0, 0, 10));
    // The total is -100, so this number aims at about -0.3, while the running sum drops straight
    // to -100 and stays below it.
    platform::srand(seed_giving(100));
    EXPECT_EQ(reversed.random_zone(), nullptr) << "a negative area is never reached";
    EXPECT_EQ(reversed.random_point(), reversed.center());
}

TYPED_TEST(Zones, ACompoundReadBackKeepsItsSummariesAndMembers)
{
    typename TypeParam::Compound written;
    const auto shared = box_of<typename TypeParam::Box>(0, 0, 10, 10);
    written.add(shared);
    written.add(box_of<typename TypeParam::Box>(10, 0, 40, 10));
    written.add(shared);
    // One buffer serves both directions: what is written here is read back further down.
    std::stringbuf buffer;
    vantr::io::OStream out(&buffer);
    written.write(out);
    ASSERT_TRUE(out);
    EXPECT_EQ(buffer.str().substr(0, 2), std::string(2, '\0')) << "its version, then the base's";

    typename TypeParam::Compound read;
    vantr::io::IStream in(&buffer);
    // Turns off exceptions, so that a failed read shows in the stream's state and can be asserted.
    in.exceptions(0);
    read.read(in);
    ASSERT_TRUE(in);
    // Compared exactly and without tolerance, since the summaries must come back as they were
    // written.
    EXPECT_EQ(read.center(), written.center());
    EXPECT_EQ(read.radius(), written.radius());
    EXPECT_EQ(read.area(), written.area());
    ASSERT_EQ(read.zones().size(), 3u);
    // This compares pointers: the zone added twice must return as one shared object and not as two
    // equal copies.
    EXPECT_EQ(read.zones()[0], read.zones()[2]) << "one zone per identity";
    const auto* second = dynamic_cast<const typename TypeParam::Box*>(read.zones()[1].get());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->box(), (Box2<float>{10, 0, 40, 10}));
}

TYPED_TEST(Zones, ATruncatedStreamFailsWithoutAGrownCompound)
{
    typename TypeParam::Compound written;
    written.add(box_of<typename TypeParam::Box>(0, 0, 10, 10));
    std::stringbuf buffer;
    vantr::io::OStream out(&buffer);
    written.write(out);
    const std::string bytes = buffer.str();
    // Half of the bytes are kept, so the data ends in the middle of the compound.
    std::stringbuf cut(bytes.substr(0, bytes.size() / 2));
    vantr::io::IStream in(&cut);
    in.exceptions(0);
    typename TypeParam::Compound read;
    read.read(in);
    EXPECT_FALSE(in);
    // A read that breaks off must not leave a partly read member in the list.
    EXPECT_TRUE(read.zones().empty());
}
