// The tutor's tooltips on the demo skin: their layout and the 341-pixel
// wrap of a 1024-pixel window, the pointer placement (mirrored at the left
// and top, clamped at the right and bottom, relaid when too tall, moved to
// the corner when still off the screen), the close step, and the text
// images of the panels.

#include "menus/DemoDataApp.h"

#include "framework/graphics/MemoryImage.h"
#include "gui/level/Tutor.h"
#include "gui/level/TutorTooltip.h"
#include "gui/render/TextImages.h"
#include "gui/render/Tooltip_Text_Button.h"
#include "lumora/gui/Control.h"
#include "lumora/gui/Skin.h"
#include "lumora/gui/TextSpot.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using vantr::game::gui::TutorTooltip;
using vantr::math::Point2;

namespace {

const std::wstring kShort = L"Click the tip button.";

// Enough words to pass half the window's height at a third of its width.
std::wstring very_long_text()
{
    std::wstring text;
    // 220 words of five characters each. The relaying test asserts that this really is tall enough
    // before it relies on it.
    for (int i = 0; i < 220; ++i)
        text += L"word ";
    return text;
}

// A host that counts its pauses.
class CountingHost : public vantr::game::gui::Tutor
{
public:
    // No real host stands behind this one, and the two overrides below merely count without
    // calling the base class, so nothing is actually paused.
    CountingHost() : Tutor(nullptr) {}

    void pause_host() override { ++pauses; }
    void resume_host() override { ++resumes; }

    int pauses = 0;
    int resumes = 0;
};

class TutorTooltipTest : public testing::Test
{
protected:
    // As a fixture member the application exists before a test body creates its first tooltip and
    // outlives the body's locals, which look up their layout in its skin.
    menutest::DemoDataApp app;

    static std::shared_ptr<TutorTooltip> pointer_tooltip(const std::wstring& text)
    {
        auto tooltip = std::make_shared<TutorTooltip>("menu/tutor/tooltip_with_pointer");
        tooltip->set_text(text);
        return tooltip;
    }
    // The box without its side paddings. The wrapping limit applies to the text, so comparing the
    // full width with 341 would be wrong by the padding.
    static int text_width(const TutorTooltip& tooltip)
    {
        return tooltip.dimensions().width - tooltip.padding_left() - tooltip.padding_right();
    }
};

TEST_F(TutorTooltipTest, TextWrapsAtAThirdOfTheWindowWithTheOkButtonCentredBelow)
{
    const auto tooltip = pointer_tooltip(very_long_text());
    // 1024 / 3 is 341 in whole pixels. The upper bound shows that lines wrap, the lower one that
    // they do not wrap much too early.
    EXPECT_LE(text_width(*tooltip), 341);
    EXPECT_GT(text_width(*tooltip), 300) << "the lines fill the width";
    const vantr::lumora::Control& ok = tooltip->ok_button();
    EXPECT_EQ(ok.position().x, (tooltip->dimensions().width - ok.dimensions().width) / 2);
    // The button's lower edge plus the bottom padding is exactly the box's height, so nothing else
    // sits beneath the button.
    EXPECT_EQ(ok.position().y + ok.dimensions().height + tooltip->padding_bottom(), tooltip->dimensions().height);

    // The same limit holds for the simpler widget. Its text control is measured directly, so there
    // is no padding to take off.
    vantr::game::lib::Tooltip_Text_Button button("menu/tutor/tooltip");
    button.set_text(very_long_text());
    EXPECT_LE(button.text_control().dimensions().width, 341);
    EXPECT_GT(button.text_control().dimensions().width, 300);
}

TEST_F(TutorTooltipTest, TheSkinsTextAndAFallbackFontWhenTheSkinHasNone)
{
    // No set_text() call here: the constructor alone brings in the text stored under the skin
    // path.
    EXPECT_EQ(TutorTooltip("menu/tutor/tooltip").text(), L"Did you know?");
    // No font resource under this path: the system's face still lays the text out.
    vantr::game::lib::Tooltip_Text_Button button("menu/game/objs/tooltip");
    button.set_text(kShort);
    EXPECT_GT(button.text_control().dimensions().width, 0);
    EXPECT_GT(button.text_control().dimensions().height, 0);
}

TEST_F(TutorTooltipTest, PlainTooltipIsCentredInItsBox)
{
    // The region is given by its edges, not by a size: 601 - 100 = 501 wide and 450 - 50 = 400
    // high. The odd width exercises the rounding: a box 200 wide would start at 100 + 301 / 2 =
    // 250.
    const auto tooltip = vantr::game::gui::make_tutor_tooltip(kShort, {100, 50, 601, 450});
    const auto size = tooltip->dimensions();
    EXPECT_EQ(tooltip->position(), Point2<int>(100 + (501 - size.width) / 2, 50 + (400 - size.height) / 2));
}

TEST_F(TutorTooltipTest, PointerPlacement)
{
    struct Case
    {
        const char* name;
        Point2<int> point;
        bool mirrored_x, mirrored_y;
        // The expected corner from the point and the placed size (w, h).
        Point2<int> (*expected)(Point2<int> p, int w, int h);
    };
    // Taking a width of 200 as an example: from point 500 the box starts at 500 - 200 + 20 = 320,
    // reaching 20 pixels past the point. From 30 it would start at -150, so it is mirrored and
    // starts at 30 - 20 = 10. From 1020 its right edge would be 1040, so it is pushed back to end
    // at 1024, without mirroring.
    const Case cases[] = {
        {"above and left", {500, 400}, false, false, [](Point2<int> p, int w, int h) { return Point2<int>(p.x - w + 20, p.y - h); }},
        {"near the left", {30, 400}, true, false, [](Point2<int> p, int, int h) { return Point2<int>(p.x - 20, p.y - h); }},
        {"near the top", {500, 10}, false, true, [](Point2<int> p, int w, int) { return Point2<int>(p.x - w + 20, p.y); }},
        {"near the top left", {30, 10}, true, true, [](Point2<int> p, int, int) { return Point2<int>(p.x - 20, p.y); }},
        {"at the right", {1020, 400}, false, false, [](Point2<int> p, int w, int h) { return Point2<int>(1024 - w, p.y - h); }},
        {"below the bottom", {500, 790}, false, false, [](Point2<int>, int w, int h) { return Point2<int>(500 - w + 20, 768 - h); }},
    };
    for (const Case& c : cases) {
        // A fresh tooltip for each case, so that no mirroring or position is carried over from the
        // one before.
        const auto tooltip = pointer_tooltip(kShort);
        vantr::game::gui::place_pointer_tooltip(*tooltip, c.point.x, c.point.y, 20);
        EXPECT_EQ(tooltip->is_mirrored_horizontally(), c.mirrored_x) << c.name;
        EXPECT_EQ(tooltip->is_mirrored_vertically(), c.mirrored_y) << c.name;
        // The size is read after placing, since placing may lay the tooltip out again and change
        // it.
        EXPECT_EQ(tooltip->position(), c.expected(c.point, tooltip->dimensions().width, tooltip->dimensions().height))
            << c.name;
    }
}

TEST_F(TutorTooltipTest, ATooltipTallerThanHalfTheScreenIsRelaidTwoThirdsWide)
{
    const auto tooltip = pointer_tooltip(very_long_text());
    const int tall = tooltip->dimensions().height;
    // Guards the test's premise: relaying concerns boxes higher than half of 768, that is over 384
    // pixels.
    ASSERT_GT(2 * tall, 768);
    vantr::game::gui::place_pointer_tooltip(*tooltip, 900, 700, 20);
    // Two thirds of 1024 is 682 in whole pixels. The same words on wider lines need fewer of them,
    // hence the smaller height below.
    EXPECT_GT(text_width(*tooltip), 341);
    EXPECT_LE(text_width(*tooltip), 682);
    EXPECT_LT(tooltip->dimensions().height, tall);
}

TEST_F(TutorTooltipTest, APointerTooltipStillOffTheScreenGoesToTheCorner)
{
    const vantr::game::gui::TutorTooltip::Region none;
    // Unmirrored, the box would begin left of the screen; mirrored, it begins at 5 - 20 = -15,
    // still outside. Both coordinates are then reset, not just the one at fault.
    EXPECT_EQ(vantr::game::gui::make_pointer_tooltip(kShort, {5, 400}, none)->position(), Point2<int>(0, 0))
        << "mirrored, yet 15 pixels off the left";
    // Edges lying exactly on 1024 and 768 count as on the screen, so a clamped tooltip must not be
    // sent to the corner.
    const auto flush = vantr::game::gui::make_pointer_tooltip(kShort, {1020, 790}, none);
    EXPECT_EQ(flush->position(), Point2<int>(1024 - flush->dimensions().width, 768 - flush->dimensions().height))
        << "clamped flush with the right and bottom: inside";
}

TEST_F(TutorTooltipTest, ClosingResumesAPausedHostOnceAndTellsEveryClose)
{
    CountingHost host;
    vantr::lumora::Control parent;
    const auto tooltip = pointer_tooltip(kShort);
    parent.add_control(*tooltip);
    int closes = 0;
    tooltip->set_on_close([&closes] { ++closes; });
    // Pauses the host right away, and leaves the tooltip owing it one resume.
    tooltip->pause_while_shown(&host);
    EXPECT_EQ(host.pauses, 1);

    tooltip->close();
    EXPECT_FALSE(tooltip->is_enabled());
    EXPECT_FALSE(tooltip->is_visible());
    EXPECT_EQ(tooltip->parent(), nullptr);
    // The second close tells the callback again but must not resume again: the host may since have
    // been paused by someone else, and an extra resume would undo that.
    tooltip->close();
    EXPECT_EQ(closes, 2);
    EXPECT_EQ(host.resumes, 1) << "the host paused once is resumed once";
}

TEST(TextImagesTest, AWordWiderThanTheWidthStaysOnOneLineUnlessWordsBreak)
{
    // Created first because the next line already asks the global skin for a font.
    menutest::DemoDataApp app;
    Vorn::Font* font = vantr::lumora::skin()->font("menu/tutor/tooltip/font");
    const std::wstring word = L"Incomprehensibilities";
    const auto whole = vantr::game::lib::render_text(word, font, Vorn::Color(0, 0, 0), 40, false);
    EXPECT_GT(whole->GetWidth(), 42) << "wider than the width and its two extra pixels";
    // The break falls at the space. The first line being as wide as the word alone shows that
    // neither the space nor the second line adds to its width.
    const auto lines = vantr::game::lib::render_text_lines(word + L" again", font, Vorn::Color(0, 0, 0), 40, false);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]->GetWidth(), whole->GetWidth()) << "each line is rendered alone";
    // The last argument permits breaking inside a word; with the same word and width it now takes
    // more than one line.
    const auto broken = vantr::game::lib::make_text_spot(word, font, Vorn::Color(0, 0, 0), 40, true);
    EXPECT_GT(broken->lines().size(), 1u);
}

} // namespace
