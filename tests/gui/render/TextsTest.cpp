// Rising texts, object tooltips and where tooltips go, the trophy room's
// appearances.

#include "SceneEffectsFixture.h"

#include "core/SingleSession.h"
#include "core/Trophy.h"
#include "gui/level/GameDesktop.h"
#include "gui/render/PopUpScore.h"
#include "gui/render/TextRenderer.h"
#include "gui/render/TooltipPlacement.h"
#include "gui/render/TooltipRenderer.h"
#include "gui/render/TrophyAppearRenderer.h"
#include "logic/GameActionCreateTooltip.h"
#include "lumora/gui/Tooltip.h"

#include "framework/graphics/Color.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"

#include <gtest/gtest.h>

namespace scenetest {
namespace {

using namespace vantr::game;
using namespace vantr::game::gui;
using vantr::math::Point2;

// Ten pixels a character, lines 20 high; remembers what it was asked to draw.
class RecordingFont : public Vorn::Font
{
public:
    struct Line
    {
        std::wstring text;
        int x, y, alpha;
    };

    RecordingFont() { mHeight = 20; }
    int StringWidth(const std::wstring& text) override { return 10 * int(text.size()); }
    void DrawString(Vorn::Graphics&, int x, int y, const std::wstring& text, const Vorn::Color& color,
                    const Vorn::Rect&) override
    {
        // The clip rectangle is left out of the record, and lines pile up over successive draws
        // until a test clears them.
        lines.push_back({text, x, y, color.mAlpha});
    }
    // A clone takes along the lines recorded so far, but what it draws later stays in the clone. A
    // test sees text in its own font object only if that very object was drawn with.
    std::unique_ptr<Vorn::Font> Clone() const override { return std::make_unique<RecordingFont>(*this); }

    std::vector<Line> lines;
};

TEST_F(SceneEffects, TextLinesStackUpwardsFromTheLastCentredAndRiseAsTheyFade)
{
    RecordingFont font;
    TextRenderer text(desktop(), {L"one", L"three", L"fifteen"}, {400, 300}, &font, 10, 20, 30, 99);
    Vorn::MemoryImage canvas;
    canvas.Create(8, 8);
    Vorn::Graphics graphics(&canvas);
    text.draw(graphics);
    ASSERT_EQ(font.lines.size(), 3u);
    EXPECT_EQ(font.lines[0].text, L"fifteen");
    // Seven characters are 70 pixels wide, and half of that is 35. The last line is drawn first,
    // at the given position, and the earlier ones go above it in steps of the font's height of 20.
    EXPECT_EQ(font.lines[0].x, 400 - 35);
    EXPECT_EQ(font.lines[0].y, 300);
    EXPECT_EQ(font.lines[1].x, 400 - 25);
    EXPECT_EQ(font.lines[1].y, 280);
    EXPECT_EQ(font.lines[2].y, 260);
    EXPECT_EQ(font.lines[0].alpha, 255) << "the colour's own alpha is not drawn";

    // Without this the indices below would still refer to the lines of the first draw.
    font.lines.clear();
    text.update(1);
    text.draw(graphics);
    EXPECT_EQ(font.lines[0].y, 285);
    EXPECT_EQ(font.lines[2].y, 245);
    // One of three seconds is over, so two thirds of 255 is left. In the same second the lines
    // rose by 15 pixels.
    EXPECT_EQ(font.lines[0].alpha, 170);
    text.update(1.5f);
    EXPECT_FALSE(text.finished());
    text.update(0.5f);
    EXPECT_TRUE(text.finished()) << "three seconds of play";
}

TEST_F(SceneEffects, APopUpScoreFillsTheSkinsTextWithTheScore)
{
    const auto popup = make_pop_up_score(desktop(), 25, {10, 20});
    EXPECT_EQ(popup->lines(), std::vector<std::wstring>{L"+25"});
    EXPECT_EQ(popup->position(), (Point2<float>{10, 20}));
    // This score does not fit a signed 32-bit integer, so it would come out wrong if it were
    // turned into one on the way to the text.
    EXPECT_EQ(make_pop_up_score(desktop(), 4000000000u, {0, 0})->lines(), std::vector<std::wstring>{L"+4000000000"});
}

// One row of the placement table: the anchor given, and the top-left corner and mirroring expected
// for it. The name is there to tell the rows apart.
struct Placement
{
    const char* name;
    Point2<int> anchor;
    Point2<int> expected;
    bool mirrored_across;
    bool mirrored_down;
};

// Joins the scene fixture with the table's parameter, so each row runs as a test of its own on a
// freshly set up level screen.
class TooltipPlacementTable : public SceneEffects, public ::testing::WithParamInterface<Placement>
{
};

// A 200 x 100 tooltip in a 1024 x 768 window, 20 pixels of overlap.
TEST_P(TooltipPlacementTable, GoesBesideTheAnchorInsideTheWindow)
{
    const Placement& c = GetParam();
    vantr::lumora::Tooltip tooltip("menu/game/objs/tooltip");
    tooltip.set_dimensions({200, 100});
    TooltipPlacement::place(tooltip, c.anchor, {}, {1024, 768});
    EXPECT_EQ(tooltip.position(), c.expected);
    EXPECT_EQ(tooltip.is_mirrored_horizontally(), c.mirrored_across);
    EXPECT_EQ(tooltip.is_mirrored_vertically(), c.mirrored_down);
}

// The usual place is x = anchor - 200 + 20 and y = anchor - 100, so {500, 400} gives {320, 300}.
// Past the right edge x is held at 1024 - 200 = 824, and y stays as it is even at -50. Past the
// bottom y is held at 768 - 100 = 668. Where x would be negative the tooltip is mirrored and
// starts at anchor - 20, so 100 gives 80; where y would be negative it hangs down from the anchor
// itself.
INSTANTIATE_TEST_SUITE_P(
    SceneEffects, TooltipPlacementTable,
    ::testing::Values(Placement{"left and above", {500, 400}, {320, 300}, false, false},
                      Placement{"past the right edge", {1100, 400}, {824, 300}, false, false},
                      Placement{"past the right edge and the top", {1100, 50}, {824, -50}, false, false},
                      Placement{"past the bottom", {500, 900}, {320, 668}, false, false},
                      Placement{"off the left", {100, 400}, {80, 300}, true, false},
                      Placement{"off the top", {500, 50}, {320, 50}, false, true},
                      Placement{"in the top-left corner", {10, 10}, {-10, 10}, true, true}));

TEST_F(SceneEffects, APersonsTooltipNarrowsItselfInALowWindow)
{
    vantr::lumora::Tooltip tooltip("menu/game/objs/tooltip");
    tooltip.set_dimensions({500, 320});
    int limited = 0;
    TooltipPlacement::Options options;
    // The callback has to resize the tooltip itself; here it takes the offered width in full and
    // keeps the height.
    options.limit_width = [&](int width) {
        limited = width;
        tooltip.set_dimensions({width, 320});
    };
    TooltipPlacement::place(tooltip, {900, 500}, options, {1024, 600});
    EXPECT_EQ(limited, 682);
    // The size is read again after the callback: 900 - 682 + 20 = 238, where the old width of 500
    // would give 420. Down the screen it is 500 - 320 = 180.
    EXPECT_EQ(tooltip.position(), (Point2<int>{238, 180}));
}

TEST_F(SceneEffects, AnObjectsTooltipFadesInHoldsItsLifeTimeAndFadesOut)
{
    logic::GameActionCreateTooltip payload;
    payload.skin = "menu/game/objs/tooltip";
    payload.text = "menu/tips/painting";
    payload.position = {600, 400};
    TooltipRenderer tooltip(desktop(), payload);
    ASSERT_TRUE(tooltip.image());
    EXPECT_GT(tooltip.image()->GetWidth(), 0);
    // The right edge lies 20 pixels past the anchor at 600 whatever the width of the text, so the
    // test need not know how wide the picture came out.
    EXPECT_EQ(tooltip.position().x + tooltip.image()->GetWidth(), 620) << "placed by the tooltip rule";
    EXPECT_FLOAT_EQ(tooltip.life_time(), 4);

    // Fully in after a third of a second, held four seconds, out in half a second.
    tooltip.update(0.5f);
    for (int i = 0; i < 7; ++i)
        tooltip.update(0.5f);
    // Eight half seconds have passed, yet 3.5 seconds were taken off the four. The first step went
    // wholly to the fade-in, and what it had left over was not carried into the life time.
    EXPECT_FLOAT_EQ(tooltip.life_time(), 0.5f);
    tooltip.update(0.5f);
    // The life time ran out in the step before, so these two quarters make up the half second of
    // fading out.
    tooltip.update(0.25f);
    EXPECT_FALSE(tooltip.finished());
    tooltip.update(0.25f);
    EXPECT_TRUE(tooltip.finished());

    payload.skin = "menu/tutor/tooltip";
    EXPECT_FLOAT_EQ(TooltipRenderer(desktop(), payload).life_time(), 10) << "a skin without a life time";
}

TEST_F(SceneEffects, ATrophyAppearanceOfALowerOrderEndsWhenAHigherOneOfItsGroupAppears)
{
    const auto image = boxed_image(30, 30, {5, 5, 25, 25});
    core::Trophy low;
    low.id = {2, 1};
    low.group = "vases";
    core::Trophy high = low;
    high.id = {2, 3};
    // Copied from low, so the id is the same and the group alone sets it apart.
    core::Trophy other = low;
    other.group = "clocks";
    core::SingleSession& session = desktop().session();

    auto first = make_trophy_appear_effect(session, low, image, {100, 100}, 5);
    auto stranger = make_trophy_appear_effect(session, other, image, {10, 10}, 5);
    EXPECT_FALSE(first->finished());
    auto second = make_trophy_appear_effect(session, high, image, {100, 100}, 5);
    EXPECT_TRUE(first->finished()) << "the lower order gives way";
    EXPECT_FALSE(second->finished());
    EXPECT_FALSE(stranger->finished()) << "another group is left alone";
    // The order of creation does not matter: second is still showing, so a lower order gives way
    // even when it comes later.
    auto late = make_trophy_appear_effect(session, low, image, {100, 100}, 5);
    EXPECT_TRUE(late->finished()) << "a newcomer below one already shown ends at once";

    second->update(0.5f);
    // Half a second gives half of 255, so the fade-in takes one second. The next step goes past
    // that and the value stops at 255.
    EXPECT_FLOAT_EQ(second->alpha(), 127.5f);
    second->update(1);
    EXPECT_FLOAT_EQ(second->alpha(), 255);
}

} // namespace
} // namespace scenetest
