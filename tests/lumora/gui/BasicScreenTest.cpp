// Screens attach their widgets while on the stack; modal layers darken by
// how many modal screens lie below; push effects draw the screen while it
// comes up.

#include "ScreenTestSupport.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "platform/window/WindowMessage.h"
#include "vantr/Throw.h"
#include "lumora/gui/Control_Impl_.h"
#include "lumora/gui/PushScreenEffect.h"
#include "lumora/gui/PushScreenEffectControl.h"
#include "lumora/gui/ScreenImage.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace screentest;
using vantr::lumora::BasicScreen;
using vantr::lumora::PushScreenEffect;

namespace {

// ScreenFixture is a base class, so its system, log and manager exist before any member below is
// built and outlive it.
class BasicScreens : public testing::Test, public ScreenFixture
{
protected:
    // Takes system and log by reference, which works because base classes are constructed before
    // members.
    LoggingScreen base{system, log, "base"};

    // Each test starts with one screen already on the stack, so the widget counts below include
    // the layer and root of base.
    void SetUp() override { push(base); }
};

// Runs for a given number of steps and logs its calls.
class CountingEffect : public PushScreenEffect
{
public:
    // The count is how often step() may be called in all: 1 ends the effect at its first step, 2
    // at its second.
    CountingEffect(BasicScreen* screen, Log& log, int steps) : PushScreenEffect(screen), m_log(log), m_steps(steps) {}
    void start() override { m_log.push_back("start"); }
    bool step() override
    {
        // Logged before the countdown, so the step that ends the effect shows up in the log as
        // well.
        m_log.push_back("step");
        // Counts down first and then compares. With 2 steps the first call leaves 1 and returns
        // true, the second leaves 0 and returns false, which ends the effect.
        return --m_steps > 0;
    }
    void on_draw(Vorn::Graphics*) override { m_log.push_back("draw"); }

private:
    Log& m_log;
    int m_steps;
};

class EffectScreen : public LoggingScreen
{
public:
    EffectScreen(vantr::lumora::ScreenSystem& system, Log& log, int steps)
        : LoggingScreen(system, log, "effect"), effect(this, log, steps), m_log(log)
    {
    }
    // Stands before m_log and so is initialised first. That is why the constructor hands it the
    // log parameter and not the member, which is not bound yet at that point.
    CountingEffect effect;
    // Hands out the address of a member, so the effect lives exactly as long as its screen and
    // whoever receives the pointer must not delete it.
    PushScreenEffect* create_push_effect() override { return &effect; }
    void on_push_effect_finished() override { m_log.push_back("finished"); }

private:
    Log& m_log;
};

// Paints one frame into a throwaway picture. Effects are stepped only after they were drawn, so
// the tests alternate this with system.calculate().
void draw_frame(Vorn::WidgetManager& manager)
{
    Vorn::MemoryImage image;
    image.Create(1024, 768);
    manager.mImage = &image;
    // Only dirty widgets are painted, so the whole tree is marked to get a full frame each time.
    manager.MarkTreeDirty();
    manager.PaintDirtyWidgets();
    // The image dies with this function, so the manager must not keep its address.
    manager.mImage = nullptr;
}

} // namespace

TEST_F(BasicScreens, ModalLayersDarkenByTheModalScreensShownWhenTheyWereMade)
{
    LoggingScreen first(system, log, "first");
    push(first, true);
    LoggingScreen second(system, log, "second");
    push(second, true);
    // Checked after the second push, so it also shows that the first layer keeps its 128 when
    // another modal screen comes above it. The second layer gets half of that, 64.
    EXPECT_FLOAT_EQ(first.modal_alpha(), 128 / 255.0f);
    EXPECT_FLOAT_EQ(second.modal_alpha(), 64 / 255.0f);
    EXPECT_EQ(system.modal_count(), 2);
    system.pop_screen();
    // An update follows each pop before the next one, so the counts below are read from a settled
    // stack.
    system.calculate();
    system.pop_screen();
    system.calculate();
    EXPECT_EQ(system.modal_count(), 0);
    EXPECT_EQ(manager.mWidgets.size(), 2u) << "only the base screen's layer and root are left attached";
}

TEST_F(BasicScreens, ADisabledScreenStaysAttachedButIsNeitherUpdatedNorDrawn)
{
    LoggingScreen top(system, log, "top");
    push(top);
    // The same 63 stands second for the covered screen and first for the one on top, so the two
    // flag changes are exact opposites.
    EXPECT_EQ(base.control().widget().mWidgetFlagsMod, Vorn::FlagChange(0, 63));
    EXPECT_EQ(top.control().widget().mWidgetFlagsMod, Vorn::FlagChange(63, 0));
    EXPECT_EQ(manager.mWidgets.size(), 4u) << "two layers and two roots";
}

TEST_F(BasicScreens, AScreenWithoutRootFailsToGiveItsControl)
{
    // Making a screen with a null path succeeds; the failure comes only when its control is asked
    // for.
    BasicScreen bare(&system, "", nullptr);
    EXPECT_THROW(bare.control(), std::logic_error);
}

TEST_F(BasicScreens, APushEffectHidesTheControlsTakesTheInputAndStepsOncePerDrawnTick)
{
    EffectScreen screen(system, log, 2);
    push(screen);
    // take() also empties the log, so each later check sees only what happened since the one
    // before.
    EXPECT_EQ(take(), Log{"start"});
    EXPECT_FALSE(screen.control().is_visible());
    EXPECT_TRUE(screen.effect.is_running());

    send(platform::WM_KEYDOWN, 27, 1);
    EXPECT_EQ(take(), Log{}) << "the effect control handled Escape first: no back";

    system.calculate();
    EXPECT_EQ(take(), Log{}) << "not drawn yet: no step";
    // Two rounds of drawing and updating use up the two steps: the first step returns true, the
    // second false, and the finished hook follows in that same update.
    draw_frame(manager);
    system.calculate();
    draw_frame(manager);
    system.calculate();
    EXPECT_EQ(take(), (Log{"draw", "step", "draw", "step", "finished"}));
    EXPECT_TRUE(screen.control().is_visible());
    EXPECT_FALSE(screen.effect.is_running());
    // The same key as before now gets through to the screen, because the effect no longer takes
    // the input.
    send(platform::WM_KEYDOWN, 27, 1);
    EXPECT_EQ(take(), Log{"effect back"});
}

TEST_F(BasicScreens, DisablingTheScreenEndsItsEffectWithoutTheFinishedHook)
{
    // No frame is drawn in this test and five steps are more than enough, so the effect cannot
    // have run out by itself; only the push of the second screen ends it.
    EffectScreen screen(system, log, 5);
    push(screen);
    LoggingScreen over(system, log, "over");
    push(over);
    EXPECT_EQ(take(), Log{"start"});
    EXPECT_FALSE(screen.effect.is_running());
    // The controls hidden by the effect come back even though it was cut short.
    EXPECT_TRUE(screen.control().is_visible());
}

TEST_F(BasicScreens, AScreenPictureIsDrawnEvenWhileTheRootIsHidden)
{
    class Red : public vantr::lumora::Control
    {
    public:
        void draw(Vorn::Graphics* g) override
        {
            g->SetColor(Vorn::Color(255, 0, 0));
            g->FillRect(0, 0, 10, 10);
        }
    } red;
    red.set_position({5, 5});
    red.set_dimensions({10, 10});
    base.control().add_control(red);
    base.control().hide();
    const auto image = vantr::lumora::create_screen_image(&base);
    // The pixel index below assumes rows of 1024, so a picture of another width has to stop the
    // test here.
    ASSERT_EQ(image->GetWidth(), 1024);
    // Red covers 5 to 14 in both directions, so (6, 6) lies inside it. The mask drops the alpha
    // byte, which does not matter here.
    EXPECT_EQ(image->GetBits()[6 * 1024 + 6] & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(image->GetBits()[0] & 0xFFFFFF, 0u);
    // Taking the picture must not leave the hidden root shown.
    EXPECT_FALSE(base.control().is_visible());
}
