// The comics screen on the demo's opening comic: a picture fades in over
// 128 ticks and the button works at any opacity, a flight cut short still
// leaves its picture on the page, the page completes after the last
// picture and the comic tells its owner once; a comic without pictures or
// with the skip switch closes as soon as it is shown.

#include "menus/DemoScreens.h"

#include "framework/graphics/MemoryImage.h"
#include "gui/app/ScreenSystem.h"
#include "gui/menus/ComicsScreen.h"
#include "lumora/gui/ImageTextPushButton.h"
#include "lumora/gui/StaticText.h"

#include <string>

using vantr::game::gui::ComicsScreen;

namespace {

class Comics : public menutest::DemoScreens
{
protected:
    std::shared_ptr<ComicsScreen> open(const std::string& folder = "data/Gui/Comics/start")
    {
        auto screen = std::make_shared<ComicsScreen>(app.system.get(), folder, "menu/comics/start",
                                                     [this] { ++finished; });
        controller->push_screen(screen);
        tick();
        return screen;
    }

    // Ticks until the flight of the current picture is over.
    int fly(ComicsScreen& screen)
    {
        int ticks = 0;
        while (screen.state() == ComicsScreen::kFlying && ticks < 1000) {
            tick();
            ++ticks;
        }
        return ticks;
    }

    int finished = 0;
};

// The middle of the fragment's place on the page.
bool shows_at_place(Vorn::MemoryImage& image, const ComicsScreen::Fragment& fragment, std::uint32_t rgb)
{
    const int x = (fragment.rect.left + fragment.rect.right) / 2;
    const int y = fragment.rect.top + 20;
    return menutest::shows(image, x, y, rgb);
}

} // namespace

TEST_F(Comics, APictureFadesInOver128TicksAndTheButtonWorksAtAnyOpacity)
{
    auto screen = open();
    ASSERT_EQ(screen->fragments().size(), 3u) << "image0 to image2 of the demo's opening comic";
    EXPECT_EQ(screen->state(), ComicsScreen::kAppearing);
    EXPECT_EQ(screen->caption().text(), L"Long ago, an aunt nobody spoke of bought a manor by the sea.");
    struct Case
    {
        int ticks; // in all since the picture began
        int alpha;
    };
    int done = 1; // the tick of the push
    for (const Case c : {Case{1, 2}, Case{127, 254}, Case{128, 255}, Case{200, 255}}) {
        tick(c.ticks - done);
        done = c.ticks;
        EXPECT_EQ(screen->alpha(), c.alpha) << c.ticks << " ticks";
    }
    EXPECT_TRUE(screen->caption().is_visible());

    auto second = open();
    tick(10);
    second->on_next();
    EXPECT_EQ(second->state(), ComicsScreen::kFlying) << "at opacity " << second->alpha();
    EXPECT_EQ(second->flight(), 0.0f);
    tick();
    EXPECT_FALSE(second->caption().is_visible()) << "hidden while the picture flies";
    const int ticks = fly(*second);
    EXPECT_LT(ticks, 60) << "the flight accelerates";
    EXPECT_EQ(second->state(), ComicsScreen::kAppearing);
    EXPECT_EQ(second->current(), 1u);
    EXPECT_EQ(second->alpha(), 0);
}

TEST_F(Comics, ACutFlightJumpsOnAndStillLeavesItsPictureOnThePage)
{
    auto screen = open();
    screen->on_next(); // picture 0 flies
    tick();
    screen->on_next(); // cut short
    EXPECT_EQ(screen->state(), ComicsScreen::kAppearing);
    EXPECT_EQ(screen->current(), 1u);
    EXPECT_EQ(screen->caption().text(), L"She filled it with treasures and hid her letters among them.");
    auto image = picture(*screen);
    // Under the veil of alpha 128: half the picture's field colour (0x2850A0).
    EXPECT_TRUE(shows_at_place(*image, screen->fragments()[0], 0x142850)) << "the skipped picture is in place";

    screen->on_next();
    screen->on_next(); // picture 1 cut short
    screen->on_next();
    fly(*screen); // the last one lands
    EXPECT_EQ(screen->state(), ComicsScreen::kComplete);
    image = picture(*screen);
    EXPECT_TRUE(shows_at_place(*image, screen->fragments()[0], 0x2850A0)) << "no veil on the complete page";
    EXPECT_TRUE(shows_at_place(*image, screen->fragments()[1], 0xA03C28));
    EXPECT_TRUE(shows_at_place(*image, screen->fragments()[2], 0x287846));
    EXPECT_EQ(finished, 0);

    screen->on_next();
    screen->on_next();
    EXPECT_EQ(finished, 1) << "told once";
    tick();
    EXPECT_EQ(app.system->top_screen(), nullptr);
}

TEST_F(Comics, AComicWithoutPicturesOrWithTheSkipSwitchClosesWhenShown)
{
    open("data/Gui/Comics/none");
    EXPECT_EQ(finished, 1);
    tick();
    EXPECT_EQ(app.system->top_screen(), nullptr);

    menutest::DemoDataApp::configure("debug/@skip_comics", "true");
    auto skipped = open();
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(skipped->state(), ComicsScreen::kComplete);
    tick();
    EXPECT_EQ(app.system->top_screen(), nullptr);
}
