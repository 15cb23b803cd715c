// Logos fade in, stay and fade out by drawn ticks; a press or a key skips them.

#include "ScreenTestSupport.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "platform/window/WindowMessage.h"
#include "lumora/gui/ImageLogoFaderObject.h"
#include "lumora/gui/LogoFaderScreen.h"

#include <gtest/gtest.h>

using namespace screentest;
using vantr::lumora::LogoFaderScreen;

namespace {

// Stands in for a real logo and notes the alpha of each draw, so the number of entries is the
// number of frames in which the logo was drawn.
class AlphaLog : public vantr::lumora::LogoFaderObject
{
public:
    std::vector<float> alphas;
    void draw(Vorn::Graphics*, float alpha) override { alphas.push_back(alpha); }
};

class LogoFader : public testing::Test, public ScreenFixture
{
protected:
    LogoFaderScreen screen{&system};
    int finished = 0;
    Vorn::MemoryImage target;

    LogoFader()
    {
        target.Create(1024, 768);
        // The first alpha of 0.0165 is 0.033 / 2, so a phase takes 2 seconds by default: 60 steps
        // make 1.98 and the 61st passes the end.
        screen.set_time_step(0.033f);
        screen.set_finished_callback([this] { ++finished; });
    }

    // One game tick followed by one frame.
    void tick()
    {
        system.calculate();
        Vorn::Graphics g(&target);
        screen.on_screen_control_draw(&g);
    }
};

} // namespace

TEST_F(LogoFader, EachPhaseLastsSixtyOneDrawnTicks)
{
    auto first = std::make_shared<AlphaLog>();
    auto second = std::make_shared<AlphaLog>();
    screen.add_logo(first);
    screen.add_logo(second);
    push(screen); // the push's run starts the first fade before any drawing
    Vorn::Graphics g(&target);
    screen.on_screen_control_draw(&g);
    // 183 ticks after the first frame make 184 frames. Three phases of 61 use up 183, of which the
    // last draws nothing, and the 184th belongs to the second logo.
    for (int i = 1; i < 184; ++i)
        tick();

    ASSERT_EQ(first->alphas.size(), 182u) << "the last fade-out tick reaches alpha 0 and draws nothing";
    EXPECT_NEAR(first->alphas[0], 0.0165f, 1e-4);
    EXPECT_LT(first->alphas[59], 1.0f) << "still fading in at the 60th tick";
    EXPECT_EQ(first->alphas[60], 1.0f) << "the 61st tick ends the fade in";
    EXPECT_EQ(first->alphas[121], 1.0f) << "shown for 61 ticks";
    EXPECT_NEAR(first->alphas[122], 0.9835f, 1e-4);
    EXPECT_GT(first->alphas[181], 0.0f);
    ASSERT_EQ(second->alphas.size(), 1u) << "the next logo follows at once";
    EXPECT_NEAR(second->alphas[0], 0.0165f, 1e-4);
    EXPECT_EQ(finished, 0);
}

TEST_F(LogoFader, WithoutADrawnFrameTheLogoDoesNotAdvance)
{
    auto logo = std::make_shared<AlphaLog>();
    screen.add_logo(logo);
    push(screen);
    // The push has already run the first step. These two, and the one inside tick, come before any
    // frame is drawn and so must not move the fade on.
    system.calculate();
    system.calculate();
    tick();
    ASSERT_EQ(logo->alphas.size(), 1u);
    EXPECT_NEAR(logo->alphas[0], 0.0165f, 1e-4) << "only the first tick counted";
}

TEST_F(LogoFader, APressSkipsEveryLogoAndTheEndIsReportedEveryTickAfter)
{
    screen.add_logo(std::make_shared<AlphaLog>());
    screen.add_logo(std::make_shared<AlphaLog>());
    push(screen);
    send(platform::WM_LBUTTONDOWN, 0, 0);
    // One press ends both logos and reports at once, without waiting for the next calculate.
    EXPECT_EQ(finished, 1);
    system.calculate();
    system.calculate();
    EXPECT_EQ(finished, 3);
}

TEST_F(LogoFader, AKeySkipsToo)
{
    screen.add_logo(std::make_shared<AlphaLog>());
    push(screen);
    send(platform::WM_KEYDOWN, ' ', 1);
    EXPECT_EQ(finished, 1);
}

TEST_F(LogoFader, AnImageLogoCoversTheTopLeftEightHundredBySixHundred)
{
    auto image = std::make_shared<Vorn::MemoryImage>();
    image->Create(100, 100);
    image->FillRect(Vorn::Rect(0, 0, 100, 100), Vorn::Color(255, 255, 255), Vorn::DRAWMODE_NORMAL);
    screen.add_image(image);
    // As long as one time step, so a single counted tick completes a phase.
    screen.set_fade_time(0.033f);
    push(screen);
    tick(); // the fade in ends
    tick(); // fully shown
    const uint32_t* bits = target.GetBits();
    // Pixels are indexed as y * 1024 + x, and the mask drops alpha. This is the last pixel
    // covered, 799;599; the next two checks lie just past the right and bottom edges.
    EXPECT_EQ(bits[599 * 1024 + 799] & 0xFFFFFF, 0xFEFEFEu) << "white, blended as the blitters round";
    EXPECT_EQ(bits[10 * 1024 + 800] & 0xFFFFFF, 0u) << "the background";
    EXPECT_EQ(bits[600 * 1024 + 10] & 0xFFFFFF, 0u);
}

TEST_F(LogoFader, WithoutLogosTheEndIsReportedEveryTick)
{
    push(screen);
    system.calculate();
    // One report comes from the calculate inside push, the other from the call above.
    EXPECT_EQ(finished, 2);
}
