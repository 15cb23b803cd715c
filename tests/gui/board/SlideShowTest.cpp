// The credits' slide show: slides found by number until one is missing,
// the fade and the slide timer, the cross-fade drawn over the previous
// slide, and a show without its skin entry that never draws.

#include "dialogs/DialogFixture.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "gui/menus/SlideShow.h"
#include "support/ProcessLog.h"
#include "lumora/gui/Skin.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using vantr::game::gui::SlideShow;

namespace {

// Opaque red, blue and green, for slides 0, 1 and 2. Each has one full channel, so in a cross-fade
// the share of each slide can be read from its own channel.
constexpr std::uint32_t kColours[] = {0xFFFF0000u, 0xFF0000FFu, 0xFF00FF00u};

// Writes a skin and numbered slide pictures for a show, then draws the show over black and reads
// one pixel from it. make() has to come before the show is constructed, since it supplies the skin
// and the pictures. The resources are built from the app and declared after it, so they are
// destroyed first.
class Slides : public testing::Test
{
protected:
    dialogtest::DialogApp app;
    std::unique_ptr<dialogtest::DialogResources> resources;
    std::unique_ptr<Vorn::MemoryImage> frame = std::make_unique<Vorn::MemoryImage>();

    // A show of `count` slides at "menu/credits/slides", or of none.
    void make(int count, const std::string& fade_in, const std::string& slide_time)
    {
        // An empty slide time leaves out the fade attribute as well, whatever was passed for it.
        const std::string timing =
            slide_time.empty() ? "" : "slide_time=\"" + slide_time + "\" alpha_inc_time=\"" + fade_in + "\"";
        app.make_skins("", "<credits><slides " + timing + R"( images_dir="slides">
              <image position="10,10"/>
              <text position="0,60" dimensions="100,20" color="255,255,255" id="FONT_sans16"/>
            </slides></credits>)");
        resources = std::make_unique<dialogtest::DialogResources>(app);
        vantr::lumora::create_skin(resources.get());
        vantr::lumora::create_common_skin(resources.get());
        // There are three colours, so count may be at most 3.
        for (int k = 0; k < count; ++k)
            app.write_image("slides/slide" + std::to_string(k) + ".png", 20, 20, kColours[k]);
        // Leaves a gap: with three slides, slide3 is missing and a white slide4 lies beyond it,
        // which a search that skipped missing numbers would pick up.
        app.write_image("slides/slide" + std::to_string(count + 1) + ".png", 20, 20, 0xFFFFFFFFu);
        frame->Create(120, 90);
    }

    // The colour drawn at the slide image's place, over black.
    std::uint32_t drawn(SlideShow& show)
    {
        frame->Clear();
        Vorn::Graphics graphics(frame.get());
        graphics.SetColor(Vorn::Color(0, 0, 0));
        graphics.FillRect(0, 0, 120, 90);
        show.draw(graphics);
        // The pixel (15, 15) is inside the 20 by 20 picture at (10, 10) and well above the caption
        // at y = 60. The alpha byte is cut off, so untouched black reads as 0.
        return frame->GetBits()[15 * 120 + 15] & 0xFFFFFFu;
    }
};

// Returns a signed int so that the differences taken from it cannot wrap below zero.
int channel(std::uint32_t rgb, int shift)
{
    return static_cast<int>((rgb >> shift) & 0xFF);
}

} // namespace

TEST_F(Slides, FadeInThenCrossFadeEverySlideTimeAndWrapAround)
{
    make(3, "1", "3");
    SlideShow show("menu/credits/slides");
    ASSERT_EQ(show.slide_count(), 3) << "slide3 is missing, so slide4 is never reached";
    EXPECT_EQ(drawn(show), 0u) << "the first slide fades in from nothing";
    struct Step
    {
        float seconds;
        int current;
        int previous;
        float alpha;
    };
    // The alpha gains 255 a second and stops at 255. After the third step exactly 3 seconds have
    // passed and slide 0 still stands; the change comes only beyond the slide time, at 3.25. It
    // sets the alpha to 0 and gives the new slide none of the time left over.
    for (const Step& step : {Step{0.5f, 0, -1, 127.5f}, Step{1.0f, 0, -1, 255.0f}, Step{1.5f, 0, -1, 255.0f},
                             Step{0.25f, 1, 0, 0.0f}, Step{3.25f, 2, 1, 0.0f}, Step{3.25f, 0, 2, 0.0f}}) {
        show.update(step.seconds);
        EXPECT_EQ(show.current(), step.current);
        EXPECT_EQ(show.previous(), step.previous);
        EXPECT_FLOAT_EQ(show.alpha(), step.alpha) << show.current();
    }
    // The show has wrapped from slide 2, green, to slide 0, red, so green is the old slide and red
    // the new one.
    const std::uint32_t changed = drawn(show);
    EXPECT_NEAR(channel(changed, 8), 255, 1) << "just changed: the previous slide still shows in full";
    EXPECT_EQ(channel(changed, 16), 0);
    show.update(0.5f);
    // The old slide at 127 over black, the new one at 128 over that.
    const std::uint32_t mixed = drawn(show);
    // Red is the new slide's 128 alone. The old green was drawn first at 127 and then covered
    // about half by the new slide, which leaves 127 × 127 / 255, about 63.
    EXPECT_NEAR(channel(mixed, 16), 128, 2);
    EXPECT_NEAR(channel(mixed, 8), 63, 2);
    show.update(0.5f);
    const std::uint32_t faded_in = drawn(show);
    EXPECT_NEAR(channel(faded_in, 16), 255, 1);
    EXPECT_EQ(channel(faded_in, 8), 0) << "the old slide is no longer drawn";
}

// With one slide the next index wraps to the same one, so it is both current and previous. Half
// way through the fade the red adds up to 128 + 127 × 127 / 255, about 191, so the picture dims
// for a moment at each change.
TEST_F(Slides, ASingleSlideCrossFadesIntoItself)
{
    make(1, "1", "2");
    SlideShow show("menu/credits/slides");
    show.update(2.5f);
    EXPECT_EQ(show.current(), 0);
    EXPECT_EQ(show.previous(), 0);
    show.update(0.5f);
    EXPECT_NEAR(channel(drawn(show), 16), 191, 2) << "drawn twice, at 127 and then at 128";
}

// With a fade of 4 seconds the first update of 2 seconds only reaches 127.5 before the slide
// changes, which is reported. A fade of 0 is full within that same update, so the alpha must
// advance before the change is checked. Half a second after a change the slow fade stands at 255 ×
// 0.5 / 4 = 31.875.
TEST_F(Slides, AChangeBeforeTheFadeEndsIsReportedAndAZeroFadeShowsAtOnce)
{
    struct Case
    {
        const char* fade_in;
        std::size_t reports;
        float alpha_after_first_step;
    };
    for (const Case& c : {Case{"4", 1u, 31.875f}, Case{"0", 0u, 255.0f}}) {
        make(2, c.fade_in, "1");
        SlideShow show("menu/credits/slides");
        testsupport::ProcessLog log;
        show.update(2.0f);
        EXPECT_EQ(log.count("m_slide_alpha == 255"), c.reports) << c.fade_in;
        show.update(2.0f);
        EXPECT_FLOAT_EQ(show.alpha(), 0.0f);
        show.update(0.5f);
        EXPECT_FLOAT_EQ(show.alpha(), c.alpha_after_first_step) << c.fade_in;
    }
}

// Both pictures are on disk, but without a slide time none is taken up, and the clock of an empty
// show stands still.
TEST_F(Slides, WithoutASlideTimeTheShowIsEmptyAndNeverDraws)
{
    make(2, "", "");
    SlideShow show("menu/credits/slides");
    EXPECT_EQ(show.slide_count(), 0);
    show.update(10.0f);
    EXPECT_FLOAT_EQ(show.time_shown(), 0.0f);
    EXPECT_EQ(drawn(show), 0u);
}
