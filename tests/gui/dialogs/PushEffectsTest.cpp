// The transitions of the dialogs: which one a screen gets from the skins,
// the fade's steps and the wave's strips as they reach the destination.

#include "GuiTestApp.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/MemoryImage.h"
#include "gui/app/BasicScreen.h"
#include "lumora/gui/Control.h"
#include "gui/app/SessionControllerBase.h"
#include "gui/menus/FaderPushScreenEffect.h"
#include "gui/menus/PushScreenEffectFactory.h"
#include "gui/menus/WavePushScreenEffect.h"
#include "support/ProcessLog.h"
#include "lumora/ConfigDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

using namespace vantr::game;
using vantr::copper_vale::FaderPushScreenEffect;

namespace {

// A destination that keeps what is drawn into it.
class RecordingImage : public Vorn::Image
{
public:
    // One record serves both Blt and BltF, so a test need not know which of them an effect calls.
    // Positions are floats because the wave moves its strips by fractions of a pixel.
    struct Draw
    {
        float x, y;
        Vorn::Rect source;
        int alpha;
    };
    std::vector<Vorn::Color> fills;
    std::vector<Draw> draws;

    // The positions the tests expect are counted from this size: a screen 400 wide, centred,
    // starts at 512 - 200 = 312.
    RecordingImage()
    {
        mWidth = 1024;
        mHeight = 768;
    }
    // The colour alone is kept, so the tests see how dark a fill is but not which area it covers.
    void FillRect(const Vorn::Rect&, const Vorn::Color& color, int) override { fills.push_back(color); }
    void Blt(Vorn::Image&, int x, int y, const Vorn::Rect& source, const Vorn::Color& color, int) override
    {
        draws.push_back({static_cast<float>(x), static_cast<float>(y), source, color.mAlpha});
    }
    // The clip rectangle is dropped and the strip is recorded as it was asked for.
    void BltF(Vorn::Image&, float x, float y, const Vorn::Rect& source, const Vorn::Rect&, const Vorn::Color& color,
              int) override
    {
        draws.push_back({x, y, source, color.mAlpha});
    }
};

class PlainScreen : public gui::BasicScreen
{
public:
    PlainScreen(gui::ScreenSystem* system, const std::string& path) : BasicScreen(system, path) {}
};

class PushEffects : public testing::Test
{
protected:
    guitest::GuiTestApp app;
    // Declared after the application, so it is destroyed first, while the screen system it was
    // built with still exists.
    std::unique_ptr<PlainScreen> screen;

    // A modal screen of the given size on the stack, its layer half dark.
    void show_screen(int width, int height, const std::string& path = "dialog")
    {
        // The system has to come first, since the controller and the screen are both built with a
        // pointer to it.
        app.make_screen_system();
        app.system->set_pending_controller(
            std::make_shared<gui::SessionControllerBase>(app.system.get(), &app.profile_list));
        screen = std::make_unique<PlainScreen>(app.system.get(), path);
        screen->control().set_dimensions({width, height});
        // The stack gets a plain pointer and the fixture keeps the ownership, so the screen must
        // outlive its use there.
        app.system->push_modal_screen(screen.get());
        app.system->calculate();
        // Half of 255, rounded up: the tests expect a finished effect to darken the background to
        // exactly this alpha.
        screen->set_modal_alpha(128);
    }
    // An effect takes this value when it starts, so a change made between two starts counts for
    // the second.
    void set_3d(bool on) { vantr::lumora::user_config().set_bool("screen/@acceleration_3d", on); }
    // The strip height is the one thing that varies. The stretching of 0.5 comes back below as the
    // factor on a strip's row inside the sine.
    void make_wave_skin(int segment_height)
    {
        app.make_skins("", "<wave_push_screen_effect fade_time=\"0.25\" segment_height=\"" +
                               std::to_string(segment_height) +
                               "\" wave_speed=\"10\" wave_amplitude_max=\"40\" wave_stretching=\"0.5\"/>");
    }
};

TEST_F(PushEffects, TheFadeTakesEightStepsOfAQuarterSecondAtTheDefaultTick)
{
    app.make_skins("", "");
    show_screen(400, 300);
    // A quarter of a second at the game's 33 ms tick, scaled to this application's tick.
    const float dt = static_cast<float>(app.tick_ms()) / 1000.0f;
    // The tick cancels out: a step adds dt / (0.25 * dt / 0.033) = 0.132, whatever dt is. Seven
    // steps give 0.924 and the eighth would give 1.056, which is held at 1.
    FaderPushScreenEffect fade(screen.get(), &app, 0.25f * dt / 0.033f);
    fade.start();
    std::vector<bool> running;
    for (int i = 0; i < 8; ++i) {
        running.push_back(fade.step());
        EXPECT_NEAR(fade.progress(), std::min(1.0f, 0.132f * static_cast<float>(i + 1)), 1e-4f) << "step " << i + 1;
    }
    // step() tells whether the effect goes on, so the call that reaches 1 already returns false.
    EXPECT_EQ(running, std::vector<bool>({true, true, true, true, true, true, true, false}));

    RecordingImage destination;
    Vorn::Graphics graphics(&destination);
    fade.on_draw(&graphics);
    ASSERT_EQ(destination.fills.size(), 1u);
    EXPECT_EQ(destination.fills[0].mAlpha, 128) << "the darkening has become the modal layer";
    // The fade draws the picture in one piece, here at (512 - 200, 384 - 150) = (312, 234).
    ASSERT_EQ(destination.draws.size(), 1u);
    EXPECT_EQ(destination.draws[0].x, 1024 / 2 - 400 / 2);
    EXPECT_EQ(destination.draws[0].y, 768 / 2 - 300 / 2);
    EXPECT_EQ(destination.draws[0].alpha, 255);

    // Started again after it has run out, the same object must not keep its old progress.
    fade.start();
    EXPECT_EQ(fade.progress(), 0.0f) << "a new showing starts over";
}

TEST_F(PushEffects, TheWaveCutsThePictureIntoStripsSwayingOnTheSine)
{
    struct Case
    {
        int height, segment_height;
        std::size_t strips;
        int last_rows;
    };
    // 300 rows in tens make 30 strips; 305 rows make 30 full strips and one of 5. A segment height
    // of 0 is taken as 1, giving 300 strips of a single row.
    for (const Case& c : {Case{300, 10, 30, 10}, Case{305, 10, 31, 5}, Case{300, 0, 300, 1}}) {
        make_wave_skin(c.segment_height);
        set_3d(true);
        show_screen(400, c.height);
        gui::WavePushScreenEffect wave(screen.get());
        wave.start();
        // Two steps bring the wave under way, and both must return true, so the picture is drawn
        // in mid-course and not at its end.
        ASSERT_TRUE(wave.step());
        ASSERT_TRUE(wave.step());

        RecordingImage destination;
        Vorn::Graphics graphics(&destination);
        wave.on_draw(&graphics);
        ASSERT_EQ(destination.draws.size(), c.strips) << "height " << c.height;
        const int rows = std::max(1, c.segment_height);
        for (std::size_t i = 0; i < c.strips; ++i) {
            const auto& strip = destination.draws[i];
            // The strip's first row within the picture: with strips of 10 rows, strip 3 begins at
            // row 30.
            const int e = static_cast<int>(i) * rows;
            EXPECT_EQ(strip.source.mY, e);
            EXPECT_EQ(strip.source.mWidth, 400);
            EXPECT_EQ(strip.source.mHeight, i + 1 == c.strips ? c.last_rows : rows) << "no overlap with 3D";
            // Strips share one amplitude and phase and differ by their row: at row 20 the angle is
            // the phase plus 10 radians. 312 is where the picture rests.
            EXPECT_FLOAT_EQ(strip.x, 312.0f + wave.amplitude() * std::sin(wave.phase() + 0.5f * e));
            // The half height is cut to whole pixels: for 305 rows the top is 384 - 152 = 232.
            EXPECT_EQ(strip.y, static_cast<float>(384 - c.height / 2 + e));
            // Adding 0.5 rounds to the nearest step: a progress of 0.5 gives 127.5 and so an alpha
            // of 128.
            EXPECT_EQ(strip.alpha, static_cast<int>(wave.progress() * 255.0f + 0.5f));
        }
        // The screen goes before the system it points to, and the next case makes both anew.
        screen.reset();
        app.system.reset();
    }
}

TEST_F(PushEffects, WithoutAccelerationTheWaveComesInWholeAndEndsAtItsFirstStep)
{
    make_wave_skin(100);
    set_3d(false);
    show_screen(400, 300);
    gui::WavePushScreenEffect wave(screen.get());
    wave.start();
    // Without 3D, start() goes straight to the final state. The draw below comes before any step
    // and must still show the complete picture.
    EXPECT_EQ(wave.progress(), 1.0f);
    EXPECT_EQ(wave.amplitude(), 0.0f);

    RecordingImage destination;
    Vorn::Graphics graphics(&destination);
    wave.on_draw(&graphics);
    ASSERT_EQ(destination.fills.size(), 1u);
    EXPECT_EQ(destination.fills[0].mAlpha, 128) << "full darkening";
    ASSERT_EQ(destination.draws.size(), 3u);
    // The strips start at rows 0, 100 and 200. The first two reach a row into the next one, while
    // a third of 101 rows would end at row 301 of a picture that has 300.
    EXPECT_EQ(destination.draws[0].source.mHeight, 101) << "overlaps the next strip by a row";
    EXPECT_EQ(destination.draws[1].source.mHeight, 101);
    EXPECT_EQ(destination.draws[2].source.mHeight, 100) << "the last strip ends with the picture";
    for (const auto& strip : destination.draws) {
        EXPECT_EQ(strip.source.mWidth, 400) << "never wider than the picture";
        EXPECT_EQ(strip.x, 312.0f);
        EXPECT_EQ(strip.alpha, 255);
    }
    EXPECT_FALSE(wave.step()) << "over at the first step";

    // The effect is not rebuilt: start() looks at the setting again, so the same object now begins
    // at 0 and keeps running.
    set_3d(true);
    wave.start();
    EXPECT_EQ(wave.progress(), 0.0f) << "with 3D the same effect moves again";
    EXPECT_TRUE(wave.step());
}

// Why the software strips only grow a row: the software blit draws nothing
// of a source rectangle that leaves the picture, so a strip a column wider
// would leave its rows empty.
TEST(WaveStrips, TheSoftwareBlitDrawsNothingOfASourceWiderThanThePicture)
{
    Vorn::MemoryImage picture;
    picture.Create(4, 4);
    // Opaque red in all 16 pixels, so that a drawn pixel is easily told from an untouched one,
    // which is 0.
    std::fill_n(picture.GetBits(), 16, 0xFFFF0000u);
    // The pixels were written directly through the pointer, so the image has to be told that they
    // changed.
    picture.BitsChanged();
    // Four columns are exactly the picture's width; five leave it by one.
    for (const int width : {4, 5}) {
        Vorn::MemoryImage destination;
        destination.Create(8, 8);
        destination.GetBits();
        destination.BltF(picture, 1.0f, 1.0f, Vorn::Rect(0, 0, width, 3), Vorn::Rect(0, 0, 8, 8),
                         Vorn::Color::White, Vorn::DRAWMODE_NORMAL);
        // Row 2, column 2 of a destination 8 wide is index 18. It lies well within the area the
        // blit covers from (1, 1).
        const std::uint32_t inside = destination.GetBits()[2 * 8 + 2];
        // Drawn means fully opaque with red above 0xF0, which leaves room for a small rounding
        // loss. This must hold for width 4 and fail for width 5.
        EXPECT_EQ(inside >> 24 == 0xFF && (inside >> 16 & 0xFF) > 0xF0, width == 4) << "width " << width;
        if (width != 4) {
            EXPECT_EQ(inside, 0u) << "nothing drawn at all";
        }
    }
}

TEST_F(PushEffects, TheSkinsChooseTheEffectByTheScreenOrItsDialogTemplate)
{
    // The first text gives dialogs their type, the second gives effects to screens and to dialog
    // types. "question-dialog" names no effect itself and gets the wave through its type
    // "question"; the empty type of "plain-dialog" leads to none.
    app.make_skins("<question-dialog type=\"question\"/><plain-dialog type=\"\"/>",
                   "<wave-screen push_screen_effect_type=\"WavePushScreenEffect\"/>"
                   "<odd-screen push_screen_effect_type=\"Sparkles\"/>"
                   "<dialogs><question push_screen_effect_type=\"WavePushScreenEffect\"/></dialogs>"
                   "<wave_push_screen_effect fade_time=\"0.25\" segment_height=\"8\" wave_speed=\"10\""
                   " wave_amplitude_max=\"40\" wave_stretching=\"0.5\"/>");
    show_screen(400, 300);
    // The cast also yields null for an empty pointer, so having no effect counts as not being a
    // wave.
    auto is_wave = [](const std::unique_ptr<vantr::lumora::PushScreenEffect>& effect) {
        return dynamic_cast<gui::WavePushScreenEffect*>(effect.get()) != nullptr;
    };
    EXPECT_TRUE(is_wave(gui::create_push_screen_effect(screen.get(), "menu/wave-screen")));
    EXPECT_TRUE(is_wave(gui::create_push_screen_effect(screen.get(), "menu/question-dialog"))) << "the template's";
    EXPECT_EQ(gui::create_push_screen_effect(screen.get(), "menu/plain-dialog"), nullptr);
    EXPECT_EQ(gui::create_push_screen_effect(screen.get(), "menu/nothing"), nullptr) << "shown at once";

    testsupport::ProcessLog log;
    // An unknown effect name gives no effect, like a missing one, but is logged as well. The log
    // was opened just before, so the single entry belongs to this call.
    EXPECT_EQ(gui::create_push_screen_effect(screen.get(), "menu/odd-screen"), nullptr);
    EXPECT_EQ(log.count("EXPECT: effect_type.empty()"), 1u);
}

} // namespace
