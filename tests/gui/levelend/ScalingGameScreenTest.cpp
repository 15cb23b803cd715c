// The closing transition of a completed level: the zoom between full screen
// and the box, the steps a click, Escape or Enter take, the one telling of
// the level's owner, and what each state draws.

#include "LevelEndFixture.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/sound/DSoundManager.h"
#include "gui/app/ScreenSystem.h"
#include "gui/menus/LoseLifeScreen.h"
#include "gui/menus/ScalingGameScreen.h"
#include "lumora/gui/Skin.h"
#include "lumora/gui/SkinSettings.h"

#include "support/TempDir.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

using namespace vantr::game::gui;
using vantr::math::Box2;

namespace {

constexpr int kEnter = 13;
constexpr int kEscape = 27;
// The two colours lie far more than 3 apart in each channel (0x30 and 0xC0, 0x80 and 0x40, 0xC0
// and 0x20), so close_to cannot take one for the other.
constexpr std::uint32_t kScene = 0x3080C0;
constexpr std::uint32_t kPanel = 0xC04020;

// Within a few steps a channel, as a drawing at a fraction of a pixel gives.
bool close_to(Vorn::MemoryImage& image, int x, int y, std::uint32_t rgb)
{
    // Rows follow each other without padding, so the pixel is at y * width + x. Its alpha byte is
    // ignored, as the shifts stop at 16.
    const std::uint32_t found = image.GetBits()[y * image.GetWidth() + x];
    for (int shift : {0, 8, 16})
        if (std::abs(static_cast<int>(found >> shift & 0xFF) - static_cast<int>(rgb >> shift & 0xFF)) > 3)
            return false;
    return true;
}

// Owns the transition screen, while the stack is handed a bare pointer to it. The base TearDown
// empties that stack before the members here are destroyed. The counter finished rises by one with
// each call of the owner's callback.
class Scaling : public levelendtest::LevelEndFixture
{
protected:
    int finished = 0;
    std::unique_ptr<ScalingGameScreen> screen;

    // Opening a second time destroys the previous screen, so a test must first take that one off
    // the stack.
    void open(const std::string& level_name = "hall")
    {
        screen = std::make_unique<ScalingGameScreen>(app.system.get(), flat_image(1024, 768, kScene),
                                                     flat_image(1024, 140, kPanel), level(level_name),
                                                     [this] { ++finished; });
        app.system->push_screen(screen.get());
        tick();
    }

    // Draws straight into an image of its own without a tick, so looking at a frame does not move
    // the transition on.
    std::unique_ptr<Vorn::MemoryImage> frame() const
    {
        auto image = std::make_unique<Vorn::MemoryImage>();
        image->Create(1024, 768);
        Vorn::Graphics graphics(image.get());
        screen->on_screen_control_draw(&graphics);
        return image;
    }
};

TEST(ScalingZoom, GoesFromTheFullSceneToTheBoxAndHoldsWhereTheBoxMatchesTheScene)
{
    struct Case
    {
        // Progress of the zoom, from 0 for the full scene to 1 for the box.
        float u;
        int width, height;
        Box2<int> box;
    };
    const Case cases[] = {
        {0.0f, 1024, 768, {352, 232, 672, 472}}, {1.0f, 1024, 768, {352, 232, 672, 472}},
        {0.5f, 1024, 768, {352, 232, 672, 472}}, {0.25f, 800, 600, {100, 50, 300, 250}},
        {0.5f, 200, 100, {10, 20, 210, 120}}, // as large as the scene: s = 1
        {0.5f, 300, 100, {10, 20, 210, 220}}, // 1.5 times as wide, half as high: s = 1 on average
    };
    for (const Case& c : cases) {
        const float w = static_cast<float>(c.width), h = static_cast<float>(c.height);
        // The shrink factor is the mean of both ratios. A 1024 by 768 scene and a 320 by 240 box
        // give 3.2 and 3.2, so s = 3.2; 800 by 600 into 200 by 200 gives 4 and 3, so s = 3.5.
        const float s = (w / static_cast<float>(c.box.right - c.box.left) +
                         h / static_cast<float>(c.box.bottom - c.box.top)) / 2;
        // The scale runs from 1 at u = 0 to 1 / s at u = 1; with s = 3.2 it is about 0.476 half
        // way and 0.3125 at the end.
        const float k = 1 / (1 + c.u * (s - 1));
        // The share of the box's offset applied so far, 0 at the start and 1 at the end. At s = 1
        // the fraction would be 0 / 0, so its limit, u itself, takes its place.
        const float q = s == 1 ? c.u : s * (k - 1) / (1 - s);
        const ScalingGameScreen::Zoom zoom = ScalingGameScreen::zoom_at(c.u, c.width, c.height, c.box);
        EXPECT_NEAR(zoom.scale, k, 1e-5f) << c.u;
        // The scale works about the scene's centre, hence the half-width term. At u = 1 with the
        // first box this is 352 - 0.6875 * 512 = 0, as scene and box share their middle column;
        // the vertical offset is 232 - 264 = -32.
        EXPECT_NEAR(zoom.x, q * c.box.left + (k - 1) * w / 2, 1e-3f) << c.u;
        EXPECT_NEAR(zoom.y, q * c.box.top + (k - 1) * h / 2, 1e-3f) << c.u;
        ASSERT_TRUE(std::isfinite(zoom.x) && std::isfinite(zoom.y));
        if (c.u == 0.0f) {
            EXPECT_FLOAT_EQ(zoom.scale, 1.0f);
            EXPECT_FLOAT_EQ(zoom.x, 0.0f);
        }
        // Shrinking about the centre moves the left edge in by w * (1 - scale) / 2, here 352,
        // which together with the offset of 0 gives the box's left edge.
        if (c.u == 1.0f) {
            // The scaled scene's top-left corner lands on the box's.
            EXPECT_NEAR(zoom.x + w * (1 - zoom.scale) / 2, static_cast<float>(c.box.left), 1e-3f);
            EXPECT_NEAR(zoom.y + h * (1 - zoom.scale) / 2, static_cast<float>(c.box.top), 1e-3f);
        }
    }
}

TEST_F(Scaling, ClicksStepThroughScalingAndEndThenCloseAndTheOwnerIsToldOnce)
{
    open();
    EXPECT_EQ(screen->state(), ScalingGameScreen::kPanelLeaving);
    click_at(500, 300);
    EXPECT_EQ(screen->state(), ScalingGameScreen::kScaling);
    EXPECT_EQ(finished, 0);
    click_at(500, 300);
    EXPECT_EQ(screen->state(), ScalingGameScreen::kComplete);
    // No tick has run since the click, so the owner is told while the input is being handled.
    EXPECT_EQ(finished, 1);
    key(kEscape);
    key(kEnter);
    key(kEscape);
    EXPECT_EQ(finished, 1) << "repeated keys tell the level once";
    click_at(500, 300);
    // Closing is checked after a tick, unlike the two state changes above, which are visible
    // straight after their clicks.
    tick();
    EXPECT_EQ(app.system->top_screen(), nullptr) << "the third click closes it";
}

TEST_F(Scaling, RunsByItselfAndPopsItselfWhenTheNextScreensAreGone)
{
    open();
    const float panel_width = 1024.0f;
    // The limit of 300 ticks turns a transition that hangs into a failed check below and not an
    // endless loop.
    for (int i = 0; i < 300 && screen->state() == ScalingGameScreen::kPanelLeaving; ++i)
        tick();
    ASSERT_EQ(screen->state(), ScalingGameScreen::kScaling);
    // The panel picture from open() is 1024 wide, so at -1024 its right edge has just left the
    // screen.
    EXPECT_FLOAT_EQ(screen->panel_x(), -panel_width) << "the panel slid off to the left";
    for (int i = 0; i < 300 && screen->state() == ScalingGameScreen::kScaling; ++i)
        tick();
    ASSERT_EQ(screen->state(), ScalingGameScreen::kComplete);
    EXPECT_EQ(finished, 1);

    // What the campaign shows next comes over it; when that goes, so does this.
    LoseLifeScreen* next = controller->lose_life_screen();
    app.system->push_modal_screen(next);
    // Two ticks with the other screen on top show that the finished transition waits underneath
    // and does not close while covered.
    tick();
    tick();
    EXPECT_TRUE(next->is_top());
    app.system->pop_screen();
    tick();
    // One tick after the pop the transition is on top again and still open; it is expected to be
    // gone two ticks later.
    EXPECT_TRUE(screen->is_top());
    tick();
    tick();
    EXPECT_EQ(app.system->top_screen(), nullptr);
    // Closing by itself must not tell the owner a second time.
    EXPECT_EQ(finished, 1);
}

// The panel's leaving sound comes with every activation: a screen that came
// over the transition and went brings it again, the panel long gone.
TEST_F(Scaling, EveryActivationPlaysThePanelsLeavingSound)
{
    Vorn::DSoundManager& sounds = *app.mSoundManager;
    // Loaded by the test to get the id by which the playing instances are counted.
    const int sound = sounds.LoadSound("data\\sound\\game\\ScalingGameScreen\\interface_disappear");
    ASSERT_GE(sound, 0);
    open();
    EXPECT_EQ(sounds.CountPlayingInstances(sound), 1);
    for (int i = 0; i < 300 && screen->state() == ScalingGameScreen::kPanelLeaving; ++i)
        tick();
    ASSERT_NE(screen->state(), ScalingGameScreen::kPanelLeaving) << "the panel gone: a return is no first show";
    LoseLifeScreen* over = controller->lose_life_screen();
    app.system->push_modal_screen(over);
    tick();
    app.system->pop_screen();
    tick();
    ASSERT_TRUE(screen->is_top());
    // The first instance has not ended, so it still counts: one from opening and one from the
    // return make 2.
    EXPECT_EQ(sounds.CountPlayingInstances(sound), 2) << "played again, the mixer run by hand meanwhile not at all";
}

TEST_F(Scaling, DrawsTheSceneWithThePanelThenTheSceneInItsBoxOverTheBackground)
{
    open();
    const Box2<int> box = screen->box();
    ASSERT_TRUE(screen->has_background());
    // Few ticks on purpose: the point at x = 900 stays under the 1024-wide panel only until that
    // has moved 124 pixels to the left.
    for (int i = 0; i < 3; ++i)
        tick();
    auto first = frame();
    EXPECT_TRUE(menutest::shows(*first, 900, 400, kScene));
    EXPECT_TRUE(close_to(*first, 900, 20, kPanel)) << "the panel, still on its way, blended at a fraction of a pixel";

    key(kEnter);
    auto last = frame();
    EXPECT_TRUE(menutest::shows(*last, (box.left + box.right) / 2, (box.top + box.bottom) / 2, kScene));
    // One pixel inside the corner shows the scene and 20 pixels outside does not, which pins the
    // scene's corner and not just its middle.
    EXPECT_TRUE(menutest::shows(*last, box.left + 1, box.top + 1, kScene));
    EXPECT_FALSE(menutest::shows(*last, box.left - 20, box.top - 20, kScene)) << "the background around it";
}

TEST_F(Scaling, TheLevelsOwnLineOnlyWhenTheSkinHasATextForItsName)
{
    for (const auto& [name, text] : {std::pair<std::string, std::wstring>{"hall", L"The hall is in order again"},
                                     std::pair<std::string, std::wstring>{"nowhere", L""}}) {
        open(name);
        EXPECT_EQ(screen->level_text().text(), text) << name;
        EXPECT_EQ(screen->text_1().text(), L"Click to go on");
        // The stack must let go of this screen before the next open() replaces and destroys it.
        app.system->pop_all_screens();
        tick();
    }
}

TEST_F(Scaling, AnEmptyBoxEndsTheTransitionAtOnce)
{
    std::string common = testsupport::read_file("data/common_skin.xml");
    const std::string box = "dimensions=\"320,240\"";
    // Stops here if the skin's box has another size, as replacing at npos would throw.
    ASSERT_NE(common.find(box), std::string::npos);
    common.replace(common.find(box), box.size(), "dimensions=\"0,240\"");
    // The changed skin goes beside the data folder: the files in there are links, and writing
    // through one would change the demo data for other tests.
    testsupport::write_file(app.folder.path() / "common_empty_box.xml", common);
    vantr::lumora::set_common_skin_file("common_empty_box.xml");
    vantr::lumora::create_common_skin(app.resource_manager());

    open();
    // A single click goes from the leaving panel to the end, where a box with an area takes two.
    click_at(500, 300);
    EXPECT_EQ(screen->state(), ScalingGameScreen::kComplete);
    EXPECT_EQ(finished, 1);
    auto last = frame();
    // The middle of the 320 by 240 box used in the zoom cases, where a scene would show.
    EXPECT_FALSE(menutest::shows(*last, 512, 352, kScene)) << "no scene drawn into an empty box";

    // The one fatal check stands before the skin is switched, so a failed expectation above does
    // not skip this restoring.
    vantr::lumora::set_common_skin_file("data/common_skin.xml");
    vantr::lumora::create_common_skin(app.resource_manager());
}

} // namespace
