// An owner's image cache keeps what it loaded (failures too) for its own
// life; the drawing helpers mirror, frame and render as the panels and
// renderers need.

#include "GuiTestApp.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/Rect.h"
#include "framework/resources/SysFont.h"
#include "gui/app/ImageCache.h"
#include "gui/app/ImageHelpers.h"
#include "platform/system/Rand.h"
#include "support/ProcessLog.h"
#include "lumora/ConfigDocument.h"

#include <gtest/gtest.h>

#include <vector>

using namespace vantr::game::gui;
using guitest::GuiTestApp;

namespace {

class Images : public testing::Test
{
protected:
    GuiTestApp app;

    void SetUp() override { app.make_skins(""); }
};

TEST_F(Images, AFailedNameStaysFailedInItsCacheAndAnotherCacheTriesAgain)
{
    ImageCache cache;
    testsupport::ProcessLog log;
    EXPECT_EQ(cache.load_image("pictures/late", true), nullptr);
    // The failure is stored as an entry of its own, which is why the file written below goes
    // unnoticed by this cache.
    EXPECT_TRUE(cache.contains("pictures/late"));
    EXPECT_EQ(log.count("current_directory = \""), 1u) << "a reported first load says where it looked";
    EXPECT_EQ(log.count("File::exists(pictures/late.png) = 0"), 1u);
    EXPECT_EQ(log.count("EXPECT: Could not load image: pictures/late"), 1u);

    app.write_image("pictures/late.png", 4, 2, 0xFF102030u);
    EXPECT_EQ(cache.load_image("pictures/late", true), nullptr) << "no second try in the same cache";
    EXPECT_EQ(log.count("current_directory = \""), 1u) << "only a first load reports";
    // A second cache shares no entries with the first, so it looks at the disk and finds the file.
    ImageCache other;
    const auto image = other.load_image("pictures/late");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetWidth(), 4);
    // Compares pointers, so an equal image loaded a second time would fail.
    EXPECT_EQ(other.load_image("pictures/late"), image) << "loaded once per owner";
    other.clear();
    EXPECT_FALSE(other.contains("pictures/late"));
}

TEST_F(Images, ForgettingAndAddingByName)
{
    ImageCache cache;
    app.write_image("pictures/icon.png", 2, 2, 0xFF000000u);
    cache.load_image("pictures/icon");
    cache.forget("pictures/icon");
    EXPECT_FALSE(cache.contains("pictures/icon"));
    testsupport::ProcessLog log;
    // The name is already gone. That is reported in the log, and the call still returns normally.
    cache.forget("pictures/icon");
    EXPECT_EQ(log.count("EXPECT: n == 1"), 1u);

    auto named = std::make_shared<Vorn::MemoryImage>();
    // The path serves as the cache key. No such file exists, so the next load can only be answered
    // from the cache.
    named->mFilePath = "rendered/text";
    cache.add(named);
    EXPECT_EQ(cache.load_image("rendered/text"), named);
    cache.add(nullptr);
    EXPECT_EQ(log.count("EXPECT: image"), 1u);
}

TEST_F(Images, ShadowsComeFromTheObjectsFolderAndObjectsNeedTheReader)
{
    vantr::lumora::app_config().load_values(); // the objects folder at its default
    app.write_image("data/Gui/Objects/shadows/round.png", 3, 3, 0x80000000u);
    ImageCache cache;
    // The bare name is turned into data/Gui/Objects/shadows/round.png.
    const auto shadow = cache.shadow_image("round");
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(cache.shadow_image("round"), shadow);
    testsupport::ProcessLog log;
    // This cache was never given a reader, so the request gives null and a log entry.
    EXPECT_EQ(cache.obj_image("vase"), nullptr);
    EXPECT_EQ(log.count("EXPECT: m_reader"), 1u);
}

// Copies the pixels row by row from the top left, so a whole image can be compared with a plain
// list.
std::vector<uint32_t> pixels(Vorn::MemoryImage& image)
{
    const uint32_t* bits = image.GetBits();
    return {bits, bits + image.GetWidth() * image.GetHeight()};
}

TEST(ImageFlip, MirrorsInPlace)
{
    struct Case
    {
        bool horizontal, vertical;
        std::vector<uint32_t> expected;
    };
    // The image is 1 2 3 over 4 5 6. A horizontal flip reverses each row, a vertical one swaps the
    // rows, and both together reverse the whole list.
    const Case cases[] = {
        {false, false, {1, 2, 3, 4, 5, 6}},
        {true, false, {3, 2, 1, 6, 5, 4}},
        {false, true, {4, 5, 6, 1, 2, 3}},
        {true, true, {6, 5, 4, 3, 2, 1}},
    };
    for (const Case& c : cases) {
        Vorn::MemoryImage image;
        image.Create(3, 2);
        for (uint32_t i = 0; i < 6; ++i)
            image.GetBits()[i] = i + 1;
        flip_image(image, c.horizontal, c.vertical);
        EXPECT_EQ(pixels(image), c.expected) << c.horizontal << c.vertical;
    }
}

TEST(ImageCorners, AFrameOfAnySizeFromTheFourCorners)
{
    // Quadrants of a 4 x 4 image: A B over C D.
    constexpr uint32_t A = 0xFFFF0000u, B = 0xFF00FF00u, C = 0xFF0000FFu, D = 0xFFFFFFFFu;
    // Opaque draws keep the channels within a step of the image's.
    const auto at = [](const Vorn::MemoryImage& image, int x, int y) {
        // The cast is there only to call GetBits() on a const image; the pixel is read, not
        // changed.
        return const_cast<Vorn::MemoryImage&>(image).GetBits()[y * image.GetWidth() + x] & 0xFFF0F0F0u;
    };
    Vorn::MemoryImage corners;
    corners.Create(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            corners.GetBits()[y * 4 + x] = y < 2 ? (x < 2 ? A : B) : (x < 2 ? C : D);
    Vorn::MemoryImage frame;
    frame.Create(8, 8);
    frame.Clear();
    Vorn::Graphics g(&frame);
    // The box covers columns and rows 1 to 3 of the frame, so expected[y][x] is found at (x + 1, y
    // + 1). Its side of 3 splits into 1 and 2.
    draw_image_corners(g, corners, Vorn::Rect(1, 1, 3, 3));
    // The odd column and row go to the right and bottom halves.
    const uint32_t expected[3][3] = {{A, B, B}, {C, D, D}, {C, D, D}};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(at(frame, x + 1, y + 1), expected[y][x] & 0xFFF0F0F0u) << x << "," << y;
    // Pixel (4, 4) lies diagonally just past the box and must stay untouched.
    EXPECT_EQ(frame.GetBits()[4 * 8 + 4], 0u);

    frame.Clear();
    // The width of 5 exceeds the image's 4 while the height of 3 fits, so one side that is too
    // long is enough to draw nothing.
    draw_image_corners(g, corners, Vorn::Rect(0, 0, 5, 3));
    EXPECT_EQ(frame.GetBits()[0], 0u) << "an image narrower than the box draws nothing";
}

TEST(BorderEntryPoint, IsOnTheTopRightOrBottomEdgeNeverTheLeft)
{
    // A fixed seed makes the 600 points the same on every run.
    platform::srand(7);
    int top = 0, right = 0, bottom = 0;
    for (int i = 0; i < 600; ++i) {
        // The limits are half the size beyond a 1024 x 768 area: -40 / 2 = -20 and 1024 + 40 / 2 =
        // 1044 across, -20 / 2 = -10 and 768 + 20 / 2 = 778 down.
        const auto p = border_entry_point({40, 20});
        ASSERT_GE(p.x, -20.0f);
        ASSERT_LE(p.x, 1044.0f);
        // The height is tested first, so a corner such as (1044, -10) counts as top. Exact
        // comparison works because these values are whole numbers a float can hold. A point on the
        // left edge between top and bottom matches no branch and fails.
        if (p.y == -10.0f)
            ++top;
        else if (p.y == 778.0f)
            ++bottom;
        else if (p.x == 1044.0f)
            ++right;
        else
            FAIL() << "off the border: " << p.x << "," << p.y;
    }
    EXPECT_GT(top, 0);
    EXPECT_GT(right, 0);
    EXPECT_GT(bottom, 0);
}

TEST_F(Images, TextImagesAreTheLineWithItsMargin)
{
    Vorn::SysFont font("DejaVu Sans", 14, false, false, false);
    const auto image = text_image(&font, L"Hello", Vorn::Color(255, 255, 255));
    ASSERT_NE(image, nullptr);
    // The margin of 20 pixels is in the width only; the height is the font's own.
    EXPECT_EQ(image->GetWidth(), font.StringWidth(L"Hello") + 20);
    EXPECT_EQ(image->GetHeight(), font.Height());
    // The size would also be right for a blank image, so at least one pixel must have a non-zero
    // alpha, held in the top byte.
    bool inked = false;
    for (const uint32_t pixel : pixels(*image))
        inked = inked || (pixel >> 24) != 0;
    EXPECT_TRUE(inked);
}

} // namespace
