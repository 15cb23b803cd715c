// The task list's picture of a hidden object, made from the hall's
// catalogue: fitted into its box inside the outline, mirrored, turned
// about its centre, and nothing for a picture the catalogue lacks.

#include "PanelFixture.h"

#include "core/ObjsDataReader.h"
#include "gui/render/ObjectImage.h"
#include "gui/render/ContourParams.h"
#include "logic/ImageTaskItem.h"
#include "support/ProcessLog.h"

#include "framework/graphics/MemoryImage.h"

#include <gtest/gtest.h>

#include <cmath>

namespace leveltest {
namespace {

using namespace vantr::game;

// Builds list pictures with gui::make_object_image from the running session's catalogue and checks
// their sizes, offset and pixels. Each test that uses the cup first reads the catalogue's own
// picture of it and derives the expected numbers from that, so nothing here depends on the size of
// the artwork. In the result second_image is the fitted object alone, while image is larger by the
// outline on every side and offset tells where the object sits inside it.
class ObjectImageOnHall : public PanelFixture
{
protected:
    core::ObjsDataReader& reader() { return session().objs_data_reader(); }
    // The size is that of the whole picture, outline included: a caller who wants a given box for
    // the object adds twice the outline to both sides.
    gui::ObjectImage make(float angle, bool mirror_x, const vantr::math::Dimensions2<int>& size, int outline)
    {
        logic::ImageTaskItem item;
        item.presentation_name = kCup;
        item.angle = angle;
        item.mirror_x = mirror_x;
        gui::ContourParams params;
        params.color = {255, 255, 255};
        params.width = outline;
        params.alpha_0 = 255;
        params.alpha_1 = 0;
        return gui::make_object_image(reader(), item, 0, size, params);
    }
    static constexpr const char* kCup = "cup_red.png";
};

TEST_F(ObjectImageOnHall, TheObjectIsFittedIntoItsBoxInsideTheOutline)
{
    const auto cup = reader().obj_image(kCup, false);
    ASSERT_TRUE(cup);
    const int w = cup->GetWidth(), h = cup->GetHeight();
    // With a cup of 50 x 100 the first box is 200 x 200: fitted by height the picture is 100 x
    // 200, which is narrow enough. The second box is 50 x 400: by height the width would be 200,
    // so the width becomes 50 and the height 50 * 400 / 200 = 100.
    struct Case
    {
        int box_width, box_height; // the box inside the outline
        int width, height;         // the fitted picture
    };
    // Fitted by height unless too wide, then by width.
    const Case cases[] = {
        {w * 4, h * 2, w * 2, h * 2},
        {w, h * 4, w, w * h * 4 / (w * h * 4 / h)},
    };
    for (const Case& c : cases) {
        // The 8 added to each side is the outline of 4 taken twice, which leaves exactly the
        // case's box for the object.
        const gui::ObjectImage made = make(0.0f, false, {c.box_width + 8, c.box_height + 8}, 4);
        ASSERT_TRUE(made.image && made.second_image);
        EXPECT_EQ(made.second_image->GetWidth(), c.width);
        EXPECT_EQ(made.second_image->GetHeight(), c.height);
        EXPECT_EQ(made.offset, (vantr::math::Point2<int>{4, 4})) << "drawn inside its outline";
        EXPECT_EQ(made.image->GetWidth(), c.width + 8) << "the outline around it";
        EXPECT_EQ(made.image->GetHeight(), c.height + 8);
    }
}

TEST_F(ObjectImageOnHall, AMirroredObjectIsTheOtherWayRound)
{
    const auto cup = reader().obj_image(kCup, false);
    ASSERT_TRUE(cup);
    // A box of the picture's own size with no outline gives a scale of one, so the pixels of both
    // results can be compared one to one.
    const vantr::math::Dimensions2<int> size{cup->GetWidth(), cup->GetHeight()};
    const gui::ObjectImage plain = make(0.0f, false, size, 0);
    const gui::ObjectImage mirrored = make(0.0f, true, size, 0);
    ASSERT_TRUE(plain.second_image && mirrored.second_image);
    auto& a = *plain.second_image;
    auto& b = *mirrored.second_image;
    ASSERT_EQ(a.GetWidth(), size.width) << "its own size: nothing stretched";
    int differing = 0;
    // Column x of the plain picture must equal column width - 1 - x of the mirrored one: in a row
    // of 5, column 1 is held against column 3.
    for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x)
            differing += a.GetBits()[y * size.width + x] != b.GetBits()[y * size.width + size.width - 1 - x];
    EXPECT_EQ(differing, 0);
    // This compares the addresses of the pixel buffers, not their contents: the made picture must
    // own a buffer apart from the catalogue's.
    EXPECT_FALSE(a.GetBits() == reader().obj_image(kCup, false)->GetBits()) << "the catalogue's picture kept";
}

// A quarter turn makes a w x h picture (h + 1) x (w + 1) before it is fitted.
TEST_F(ObjectImageOnHall, AQuarterTurnStandsThePictureOnItsSide)
{
    const auto cup = reader().obj_image(kCup, false);
    ASSERT_TRUE(cup);
    const int w = cup->GetWidth(), h = cup->GetHeight();
    const int box_height = (w + 1) * 2;
    // The width of 1000 is meant to leave the height in charge of the fit. For a cup of 49 x 79
    // the box height is 100, the turned picture is 80 x 50, and the expected width is 80 * 100 /
    // 50 = 160.
    const gui::ObjectImage turned = make(float(M_PI / 2), false, {1000, box_height}, 0);
    ASSERT_TRUE(turned.second_image);
    EXPECT_EQ(turned.second_image->GetHeight(), box_height);
    EXPECT_EQ(turned.second_image->GetWidth(), (h + 1) * box_height / (w + 1));
}

TEST_F(ObjectImageOnHall, APictureTheCatalogueLacksGivesNothingAndSaysSo)
{
    testsupport::ProcessLog log;
    logic::ImageTaskItem item;
    item.presentation_name = "no_such_picture.png";
    const gui::ObjectImage made = gui::make_object_image(reader(), item, 0, {60, 60}, gui::ContourParams{});
    EXPECT_FALSE(made.image);
    EXPECT_FALSE(made.second_image);
    EXPECT_EQ(log.count("Could not load image: "), 1u);
}

} // namespace
} // namespace leveltest
