// The credits page: its slide show runs for as long as the page is open,
// OK and Escape both close it, and a new page starts from the first slide.

#include "BoardFixture.h"

#include "gui/app/ScreenFactories.h"
#include "gui/app/ScreenSystem.h"
#include "gui/app/SessionControllerBase.h"
#include "gui/menus/SlideShow.h"
#include "gui/menus/CreditsScreen.h"
#include "platform/window/WindowMessage.h"
#include "lumora/gui/ImageTextPushButton.h"

using namespace boardtest;

namespace {

// Opens the credits page on the screen stack and lets game time pass in whole ticks, so that the
// slide show is driven by the screen system as in play and not by direct calls to it.
class Credits : public BoardFixture
{
protected:
    vantr::game::gui::CreditsScreen* open_credits()
    {
        auto screen = vantr::game::gui::create_credits_screen(app.system.get());
        // The cast gives null if the factory made another kind of screen, which the test asserts
        // on. The pointer returned owns nothing and must not be used once the page has closed.
        auto* credits = dynamic_cast<vantr::game::gui::CreditsScreen*>(screen.get());
        controller->push_screen(screen);
        tick();
        return credits;
    }
    // Ticks for the seconds of game time.
    void run(float seconds)
    {
        // The length of a tick is asked of the system, so the seconds stay right if the tick rate
        // changes.
        const float tick_seconds = static_cast<float>(app.system->tick_ms()) / 1000.0f;
        for (float t = 0.0f; t < seconds; t += tick_seconds)
            tick();
    }
};

} // namespace

TEST_F(Credits, TheSlidesCycleWhileOpenAndOkOrEscapeClosesThePage)
{
    // The second round also shows that a page opened after another has closed does not carry on
    // with its slides.
    for (const bool by_ok : {true, false}) {
        vantr::game::gui::CreditsScreen* credits = open_credits();
        ASSERT_NE(credits, nullptr);
        ASSERT_EQ(app.system->top_screen(), credits);
        EXPECT_EQ(credits->slide_show().slide_count(), 2);
        EXPECT_EQ(credits->slide_show().current(), 0) << "each page starts from the first slide";
        run(1.2f);
        EXPECT_EQ(credits->slide_show().current(), 1);
        // About 2.2 seconds have passed by now: the second change has come, and with two slides it
        // wraps to 0.
        run(1.0f);
        EXPECT_EQ(credits->slide_show().current(), 0) << "and keeps cycling";
        if (by_ok) {
            const auto at = credits->ok_button().absolute_position();
            const intptr_t where = platform::make_lparam(at.x + 5, at.y + 5);
            // The pointer is moved onto the button before the press, five pixels inside its
            // corner.
            app.system->handle_message(platform::WM_MOUSEMOVE, 0, where);
            app.system->handle_message(platform::WM_LBUTTONDOWN, 1, where);
            app.system->handle_message(platform::WM_LBUTTONUP, 0, where);
        } else {
            app.system->handle_message(platform::WM_KEYDOWN, 27, 1);
            app.system->handle_message(platform::WM_KEYUP, 27, 1);
        }
        tick();
        EXPECT_EQ(app.system->top_screen(), nullptr) << (by_ok ? "OK" : "Escape");
    }
}
