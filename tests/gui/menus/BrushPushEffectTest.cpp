// The brush transition of the dialogs: which stroke a screen gets, and what
// it draws where while the stroke paints the dialog in.

#include "GuiTestApp.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "gui/app/BasicScreen.h"
#include "gui/app/SessionControllerBase.h"
#include "gui/render/BrushEffect.h"
#include "gui/menus/BrushPushScreenEffect.h"
#include "gui/menus/PushScreenEffectFactory.h"
#include "support/ProcessLog.h"
#include "lumora/ConfigDocument.h"
#include "lumora/gui/Control.h"
#include "lumora/gui/ScreenControl.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace vantr::game;
using gui::BrushEffect;
using gui::BrushPushScreenEffect;

namespace {

// A destination that keeps which picture is drawn where.
class RecordingImage : public Vorn::Image
{
public:
    struct Draw
    {
        // Kept for comparing addresses, which tells which picture was drawn without looking at its
        // pixels.
        const Vorn::Image* image;
        int x, y;
    };
    std::vector<int> fill_alphas;
    std::vector<Draw> draws;

    // Takes the size of the 1024 by 768 screen but allocates no pixels, as the overrides below
    // note the calls and paint nothing.
    RecordingImage()
    {
        mWidth = 1024;
        mHeight = 768;
    }
    void FillRect(const Vorn::Rect&, const Vorn::Color& color, int) override { fill_alphas.push_back(color.mAlpha); }
    void Blt(Vorn::Image& image, int x, int y, const Vorn::Rect&, const Vorn::Color&, int) override
    {
        draws.push_back({&image, x, y});
    }
};

class PlainScreen : public gui::BasicScreen
{
public:
    PlainScreen(gui::ScreenSystem* system, const std::string& path) : BasicScreen(system, path) {}
};

void configure(const std::string& key, bool on)
{
    vantr::lumora::app_config().load_values();
    vantr::lumora::app_config().set_bool(key, on);
    vantr::lumora::app_config().load_values();
}

// A 400 by 300 dialog on the modal stack, with a recorded stroke file and skins that lead to it in
// different ways. Tests either let the factory choose the effect or build one on a given skin
// path, then step it by hand and look at the recorded draws.
class BrushPushEffect : public testing::Test
{
protected:
    guitest::GuiTestApp app;
    std::unique_ptr<PlainScreen> screen;
    std::unique_ptr<Vorn::MemoryImage> background;

    BrushPushEffect()
    {
        // The question dialog gets its effect through its type, while "own" names the effect and a
        // brush skin itself. "own_brush" has no box, and "lost_brush" names a stroke file that is
        // not written here.
        app.make_skins("<question-dialog type=\"question\"/>",
                       "<BrushPushScreenEffect brush_shift=\"-4;-6\" brush_data_fname=\"stroke.dat\" time=\"0.1\">"
                       "<box_for_brush position=\"10,20\" dimensions=\"100,50\"/></BrushPushScreenEffect>"
                       "<dialogs><question push_screen_effect_type=\"BrushPushScreenEffect\"/></dialogs>"
                       "<own push_screen_effect_type=\"BrushPushScreenEffect\""
                       " BrushPushScreenEffect_skin_path=\"menu/own_brush\"/>"
                       "<own_brush brush_data_fname=\"stroke.dat\" time=\"0.1\"/>"
                       "<lost_brush brush_data_fname=\"lost.dat\" time=\"0.1\"/>");
        app.write_image("data/Gui/Effects/BrushPushScreenEffect/brush.png", 8, 8, 0xFFFFFFFF);
        // The stroke is on disk before a test builds an effect that names it.
        record_stroke();
        app.make_screen_system();
        app.system->set_pending_controller(
            std::make_shared<gui::SessionControllerBase>(app.system.get(), &app.profile_list));
        screen = std::make_unique<PlainScreen>(app.system.get(), "dialog");
        screen->control().set_dimensions({400, 300});
        background = std::make_unique<Vorn::MemoryImage>();
        background->Create(400, 300);
        background->FillRect(Vorn::Rect(0, 0, 400, 300), Vorn::Color(40, 80, 120), Vorn::DRAWMODE_NORMAL);
        dynamic_cast<vantr::lumora::ScreenControl&>(screen->control()).set_background(background.get());
        app.system->push_modal_screen(screen.get());
        app.system->calculate();
        // A value of its own, so that the darkening drawn at the end of the effect can be traced
        // back to the modal layer.
        screen->set_modal_alpha(128);
    }
    // The switch lives in the shared configuration and would outlast this test; the destructor
    // resets it even when a check has failed.
    ~BrushPushEffect() override { configure("debug/@BrushPushScreenEffect_disable", false); }

    // A diagonal across a 100 by 50 box in 0.2 s.
    void record_stroke()
    {
        auto canvas = std::make_shared<Vorn::MemoryImage>();
        canvas->Create(100, 50);
        BrushEffect recorder;
        recorder.set_image(canvas);
        recorder.start_recording({0, 0}, {10.0f, 255.0f, 2.0f}, BrushEffect::kReveal);
        // Two steps of 0.1 s make a stroke of 0.2 s, while the skins ask for 0.1 s, so a replay in
        // the skin's time runs at double speed.
        recorder.record(0.1f, {50, 25});
        recorder.record(0.1f, {100, 50});
        recorder.save_brush_data("stroke.dat");
    }

    // Returns null if the factory made another kind of effect or none.
    std::unique_ptr<BrushPushScreenEffect> brush_effect(const std::string& path)
    {
        auto effect = gui::create_push_screen_effect(screen.get(), path);
        auto* brush = dynamic_cast<BrushPushScreenEffect*>(effect.get());
        // Released only after the cast succeeded, so there is one owner at a time; an effect of
        // another kind stays with the first pointer and is destroyed with it.
        if (brush)
            effect.release();
        return std::unique_ptr<BrushPushScreenEffect>(brush);
    }
};

TEST_F(BrushPushEffect, TheSkinsChooseTheSharedStrokeOrTheScreensOwn)
{
    struct Case
    {
        const char* screen_path;
        const char* brush_path;
    };
    for (const Case& c : {Case{"menu/question-dialog", "menu/BrushPushScreenEffect"},
                          Case{"menu/own", "menu/own_brush"}}) {
        const auto effect = brush_effect(c.screen_path);
        ASSERT_NE(effect, nullptr) << c.screen_path;
        EXPECT_EQ(effect->skin_path(), c.brush_path);
    }
}

TEST_F(BrushPushEffect, TheStrokePaintsTheBoxInOverThePanelWithTheBrushFollowing)
{
    const auto effect = brush_effect("menu/question-dialog");
    ASSERT_NE(effect, nullptr);
    effect->start();
    const auto& revealed = effect->brush_effect().current_image();
    ASSERT_NE(revealed, nullptr);
    EXPECT_EQ(revealed->GetWidth(), 100) << "the box of the capture";
    EXPECT_EQ(revealed->GetHeight(), 50);
    // Row 25, column 50 is the middle of the 100 by 50 box and lies on the recorded diagonal, so
    // the stroke must pass it.
    EXPECT_EQ(revealed->GetBits()[25 * 100 + 50] >> 24, 0u) << "it begins transparent";

    // The panel is centred: (1024 − 400) / 2, (768 − 300) / 2; the box 10, 20 inside it.
    const int ix = 312 + 10;
    const int iy = 234 + 20;
    RecordingImage destination;
    Vorn::Graphics graphics(&destination);
    effect->on_draw(&graphics);
    // From back to front: the dialog's panel, the part revealed so far and the brush picture.
    ASSERT_EQ(destination.draws.size(), 3u);
    EXPECT_EQ(destination.draws[0].image, background.get());
    EXPECT_EQ(destination.draws[0].x, 312);
    EXPECT_EQ(destination.draws[0].y, 234);
    EXPECT_EQ(destination.draws[1].image, revealed.get());
    EXPECT_EQ(destination.draws[1].x, ix);
    EXPECT_EQ(destination.draws[1].y, iy);
    // The stroke begins at (0, 0) in the box, so only the skin's shift of -4, -6 is added: 322 - 4
    // = 318 and 254 - 6 = 248.
    EXPECT_EQ(destination.draws[2].x, ix - 4) << "the brush at the stroke's start, shifted";
    EXPECT_EQ(destination.draws[2].y, iy - 6);

    // Starts at 1 for the last step, which returns false and is not counted in the loop.
    int steps = 1;
    while (effect->step())
        ++steps;
    const float dt = static_cast<float>(app.tick_ms()) / 1000.0f;
    // The division is cut to whole ticks and one step more ends the stroke: a tick of 16 ms would
    // give 6 + 1 = 7.
    EXPECT_EQ(steps, static_cast<int>(0.1f / dt) + 1) << "the stroke takes the skin's time";
    EXPECT_EQ(revealed->GetBits()[25 * 100 + 50] >> 24, 255u) << "painted in along the stroke";

    RecordingImage last;
    Vorn::Graphics last_graphics(&last);
    effect->on_draw(&last_graphics);
    // Comparing the whole list also shows that the layer is darkened once and not twice.
    EXPECT_EQ(last.fill_alphas, std::vector<int>{128}) << "as dark as the modal layer";

    // The same effect object is used again, so the paint of the first run must be cleared.
    effect->start();
    EXPECT_EQ(effect->brush_effect().current_image()->GetBits()[25 * 100 + 50] >> 24, 0u)
        << "a new showing starts over";
}

TEST_F(BrushPushEffect, WithoutABoxTheWholeScreenIsRevealedOverThePanel)
{
    BrushPushScreenEffect effect(screen.get(), "menu/own_brush");
    effect.start();
    ASSERT_NE(effect.brush_effect().current_image(), nullptr);
    // With no box in its skin the effect reveals the full 400 by 300 panel, so the picture starts
    // at the panel's own corner, 312, 234.
    EXPECT_EQ(effect.brush_effect().current_image()->GetWidth(), 400);
    RecordingImage destination;
    Vorn::Graphics graphics(&destination);
    effect.on_draw(&graphics);
    ASSERT_GE(destination.draws.size(), 2u);
    EXPECT_EQ(destination.draws[1].x, 312);
    EXPECT_EQ(destination.draws[1].y, 234);
    // The stroke was recorded on 100 by 50: the width stretches 4 times and the height 6 times, so
    // a brush of 10 becomes 60.
    EXPECT_EQ(effect.brush_effect().brush().size, 60.0f) << "fitted to the screen by its larger stretch, 6 times";
}

TEST_F(BrushPushEffect, SwitchedOffOrWithoutItsStrokeTheDialogShowsAtOnce)
{
    {
        testsupport::ProcessLog log;
        BrushPushScreenEffect effect(screen.get(), "menu/lost_brush");
        effect.start();
        // With no stroke to follow, the first step already reports the end.
        EXPECT_FALSE(effect.step());
        EXPECT_GE(log.count("lost.dat"), 1u) << "the missing file is named";
    }
    // Set before the effect is built and started, so both happen with the switch on.
    configure("debug/@BrushPushScreenEffect_disable", true);
    BrushPushScreenEffect effect(screen.get(), "menu/BrushPushScreenEffect");
    effect.start();
    EXPECT_FALSE(effect.step());
    RecordingImage destination;
    Vorn::Graphics graphics(&destination);
    effect.on_draw(&graphics);
    // A disabled effect draws neither pictures nor a darkening layer.
    EXPECT_TRUE(destination.draws.empty());
    EXPECT_TRUE(destination.fill_alphas.empty());
}

} // namespace
