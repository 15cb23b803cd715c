// Tooltips: the frame from the common skin, its mirroring, and the text
// tooltip's text and layout.

#include "PixelCheck.h"
#include "ScreenTestSupport.h"
#include "SkinFixture.h"

#include "lumora/gui/TextTooltip.h"
#include "lumora/gui/Tooltip.h"

#include "framework/app/widgets/WidgetManager.h"
#include "framework/graphics/Graphics.h"
#include "platform/window/WindowMessage.h"
#include "lumora/gui/Control_Impl_.h"
#include "framework/graphics/MemoryImage.h"

#include <gtest/gtest.h>

#include <memory>

using namespace vantr::lumora;
using vantr::math::Dimensions2;
using vantr::math::Point2;

namespace {

// Only the left padding is given, so the tip has one padding of its own and three taken from its
// border. The bare entry has neither border nor padding.
const char* const kCommon = R"(
  <tip><border left="4" top="3" right="6" bottom="5"/><padding left="10"/></tip>
  <bare/>)";

// The pixel of the frame's column and row: 12 steps apart, so that the
// blending's rounding cannot make one look like its neighbour.
uint32_t frame_pixel(int x, int y)
{
    // The column goes into green and the row into blue. The largest values, 19 * 12 = 228 and 15 *
    // 12 = 180, still fit in a byte, so no column spills into red and no two pixels are alike.
    return 0xFF000000u | static_cast<uint32_t>(x * 12 << 8 | y * 12);
}

// The frame: 20 × 16, each pixel telling its column and row.
std::unique_ptr<Vorn::MemoryImage> frame()
{
    auto image = lumoratest::filled_image(20, 16, 0);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 20; ++x)
            image->GetBits()[y * 20 + x] = frame_pixel(x, y);
    return image;
}

// Sets up one frame image, one font and the skins for the tests. The frame is stored for
// "common/tip" and the font for "menu/tip", so a Tooltip on the first path is framed, while a
// TextTooltip on the second has a font and a text but no frame.
class Tooltips : public testing::Test, protected lumoratest::SkinFixture
{
protected:
    Tooltips()
    {
        resources.add_image("common/tip", frame());
        resources.add_font("menu/tip/font", std::make_unique<lumoratest::TestFont>());
        make_skins("", kCommon,
                   "<tip><text>From the skin</text></tip><greeting>Hello there</greeting>");
    }

    // The tooltip drawn at its size.
    std::unique_ptr<Vorn::MemoryImage> drawn(Tooltip& tip)
    {
        // The target starts at zero alpha, so an opaque pixel proves that something was drawn
        // there. Its size is read from the tooltip, so the content must be set before this is
        // called.
        auto target = lumoratest::filled_image(tip.dimensions().width, tip.dimensions().height, 0);
        Vorn::Graphics g(target.get());
        tip.draw(&g);
        return target;
    }

    // Returns the value and not a reference, so it can read from a temporary, as in
    // at(*drawn(tip), 0, 0).
    static uint32_t at(Vorn::MemoryImage& image, int x, int y) { return image.GetBits()[y * image.GetWidth() + x]; }
};

} // namespace

TEST_F(Tooltips, FrameTheirContentInsideThePaddings)
{
    Tooltip tip("common/tip");
    EXPECT_EQ(tip.padding_left(), 10);
    EXPECT_EQ(tip.padding_top(), 3) << "a missing padding is the border";
    EXPECT_EQ(tip.padding_right(), 6);
    EXPECT_EQ(tip.padding_bottom(), 5);

    // The tooltip's size is the content plus the paddings: 10 + 30 + 6 = 46 across and 3 + 20 + 5
    // = 28 down. The content sits at the left and top paddings.
    auto content = std::make_shared<Control>();
    content->set_dimensions({30, 20});
    tip.set_content(content);
    EXPECT_EQ(content->parent(), &tip);
    EXPECT_EQ(content->position(), (Point2<int>{10, 3}));
    EXPECT_EQ(tip.dimensions(), (Dimensions2<int>{46, 28}));

    auto image = drawn(tip);
    EXPECT_PRED2(lumoratest::near_pixel, at(*image, 0, 0), frame_pixel(0, 0)) << "top-left corner as it is";
    EXPECT_PRED2(lumoratest::near_pixel, at(*image, 45, 27), frame_pixel(19, 15)) << "bottom-right corner as it is";
    // Stretching mixes neighbouring colours, so away from the outer corner pixels only the alpha
    // is compared.
    EXPECT_EQ(at(*image, 40, 0) >> 24, 0xFFu) << "the top edge stretched across";
    EXPECT_EQ(at(*image, 20, 14) >> 24, 0xFFu) << "and the centre";
}

TEST_F(Tooltips, MirroringSwapsSidesAndFlipsTheFrame)
{
    Tooltip tip("common/tip");
    auto content = std::make_shared<Control>();
    content->set_dimensions({30, 20});
    tip.set_content(content);
    tip.mirror_horizontally();
    EXPECT_TRUE(tip.is_mirrored_horizontally());
    EXPECT_EQ(tip.padding_left(), 6);
    EXPECT_EQ(tip.padding_right(), 10);
    EXPECT_EQ(content->position(), (Point2<int>{6, 3})) << "the content follows the new left padding";
    EXPECT_PRED2(lumoratest::near_pixel, at(*drawn(tip), 0, 0), frame_pixel(19, 0))
        << "the frame's top-right pixel at the top left";

    // The top and bottom paddings, 3 and 5, change places, which moves the content down to y 5.
    // Their sum stays the same, so the tooltip is still 46 by 28.
    tip.mirror_vertically();
    auto both_ways = drawn(tip);
    EXPECT_PRED2(lumoratest::near_pixel, at(*both_ways, 0, 0), frame_pixel(19, 15));
    EXPECT_EQ(content->position(), (Point2<int>{6, 5}));

    Tooltip other("common/tip");
    auto other_content = std::make_shared<Control>();
    other_content->set_dimensions({30, 20});
    other.set_content(other_content);
    other.mirror_vertically();
    other.mirror_horizontally();
    auto image = drawn(other);
    EXPECT_TRUE(std::equal(image->GetBits(), image->GetBits() + 46 * 28, both_ways->GetBits()))
        << "either order gives the same frame";

    // Each call turns its own direction round again, so a second call of each brings back the
    // original frame.
    tip.mirror_horizontally();
    tip.mirror_vertically();
    EXPECT_PRED2(lumoratest::near_pixel, at(*drawn(tip), 0, 0), frame_pixel(0, 0)) << "mirrored back";
}

TEST_F(Tooltips, WithoutFrameTheyStillMirrorAndLayOut)
{
    Tooltip tip("common/bare");
    auto content = std::make_shared<Control>();
    content->set_dimensions({5, 5});
    tip.set_content(content);
    EXPECT_EQ(tip.dimensions(), (Dimensions2<int>{5, 5}));
    tip.mirror_horizontally();
    EXPECT_TRUE(tip.is_mirrored_horizontally()) << "placement code decides by the flag";
    // Smaller than its content and with no frame to draw: drawing must still go through.
    tip.set_dimensions({2, 2});
    EXPECT_NO_THROW(drawn(tip));

    // The frame's borders are larger than this tooltip. The bottom-right corner, 6 by 5 pixels,
    // starts at frame pixel (14, 11) and is placed at 3 - 6 = -3 and 3 - 5 = -2. After the
    // rounding, two columns and one row fall outside, so (16, 12) shows at the origin.
    Tooltip framed("common/tip");
    framed.set_dimensions({3, 3});
    auto image = drawn(framed);
    // Drawn last at (-3, -2), which rounds to (-2, -1).
    EXPECT_PRED2(lumoratest::near_pixel, at(*image, 0, 0), frame_pixel(16, 12))
        << "the bottom-right corner overlaps the others";
}

TEST_F(Tooltips, ATextTooltipTakesItsTextFromTheSkin)
{
    // An empty text means the skin's own entry for the path. Other text is looked up as a key
    // first and taken literally when no such key exists.
    EXPECT_EQ(TextTooltip("menu/tip", L"").text(), L"From the skin");
    EXPECT_EQ(TextTooltip("menu/tip", L"menu/greeting").text(), L"Hello there") << "a text key";
    EXPECT_EQ(TextTooltip("menu/tip", L"Just this").text(), L"Just this");

    // A third of the 1024-pixel window: 341 pixels of 10-pixel characters.
    TextTooltip tip("menu/tip", L"Just this");
    EXPECT_EQ(tip.dimensions(), (Dimensions2<int>{90, 12})) << "the text's size: no frame for this path";
    // 34 characters take 340 of the 341 pixels, leaving 6 for a second line. There is no blank to
    // break at, so the word itself is split.
    TextTooltip wide("menu/tip", std::wstring(40, L'x'));
    EXPECT_EQ(wide.dimensions(), (Dimensions2<int>{340, 24 + 3})) << "broken at 34 characters";

    EXPECT_NO_THROW(TextTooltip("menu/nofont", L"Text")) << "a missing font falls back to a system face";
}

namespace {

// Joins the skins to a screen with one button, so that real hover messages open the tooltip. The
// members' initialisers use system and log from the ScreenFixture base, which is built before
// them.
class HoveredTooltips : public Tooltips, protected screentest::ScreenFixture
{
protected:
    screentest::LoggingScreen screen{system, log, "screen"};
    screentest::LoggingControl button{log, "button"};

    void SetUp() override
    {
        screen.control().add_control(button);
        push(screen);
    }
};

} // namespace

TEST_F(HoveredTooltips, AFramedTooltipIsPinnedInsideTheWindowAndLeavesWithItsPopUp)
{
    auto tip = std::make_shared<TextTooltip>("menu/tip", L"Just this");
    button.tooltip_control = tip;
    button.set_position({1000, 0});
    button.set_dimensions({24, 24});
    // The tooltip's bottom goes 2 pixels below the pointer: 5 + 2 - 12 = -5, which is moved to 0.
    // To the right, 90 pixels from the pointer would pass the window's edge, so x becomes 934. The
    // second hover gives 710 + 2 - 12 = 700, which needs no correction.
    send(platform::WM_MOUSEHOVER, 0, platform::make_lparam(1010, 5));
    EXPECT_EQ(manager.mPopupCommandWidget, static_cast<Vorn::Widget*>(&tip->widget()));
    EXPECT_EQ(tip->position(), (Point2<int>{1024 - 90, 0})) << "pinned to the right and top";

    button.set_position({0, 700});
    send(platform::WM_MOUSEHOVER, 0, platform::make_lparam(3, 710));
    EXPECT_EQ(tip->position(), (Point2<int>{0, 700})) << "pinned to the left, 12 high and 2 below";

    // With both shared pointers dropped, the pop-up alone keeps the tooltip alive. The plain
    // pointer is good only until the mouse moves away, so after that move just the manager's own
    // pointer is checked.
    Tooltip* shown = tip.get();
    button.tooltip_control.reset();
    tip.reset();
    EXPECT_EQ(manager.mPopupCommandWidget, static_cast<Vorn::Widget*>(&shown->widget())) << "still held while shown";
    move_to(500, 300);
    EXPECT_EQ(manager.mPopupCommandWidget, nullptr) << "gone with the tooltip";
}
