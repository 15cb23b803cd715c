// The game on a real window of a virtual X display larger than the window,
// with no window manager and with one that frames the window, on a 5:4 and
// on a 16:9 screen. The game starts (at its logos) and then walks through
// its modes by its own switches in Options: windowed and full screen, with
// and without 3D. In every mode what the window shows on the screen is the
// game's own frame, 4:3 and centred, real pointer input lands where the
// player aims, on the frame's pixel under it, and a pointer on the bars
// beside a full-screen frame is drawn on the frame's edge.

#include "GameInProcess.h"
#include "LoadingWait.h"
#include "LogoLayout.h"
#include "RunSteps.h"
#include "Screenshot.h"

#include "framework/app/widgets/WidgetManager.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/DDInterface.h"
#include "gui/app/CursorManager.h"
#include "gui/app/ScreenSystem.h"
#include "gui/menus/MainMenuScreen.h"
#include "gui/menus/NewPlayerScreen.h"
#include "gui/menus/OptionsScreen.h"
#include "lumora/gui/ImageCheckButton.h"
#include "main/GameApp.h"
#include "platform/window/Window.h"
#include "support/XServerProbe.h"
#include "support/XvfbChild.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

using vantr::game::GameApp;
using vantr::math::Point2;
namespace gui = vantr::game::gui;

namespace {

constexpr char kChildVariable[] = "VANTREL_XVFB_LOGO_CHILD";

// Runs the game until the condition holds; false when a generous number of
// updates of the game's own (half a minute of game time) went by first:
// those spent while a loading thread works, as fast as the machine lets it,
// do not count.
bool run_until(GameApp& app, const std::function<bool()>& condition)
{
    for (int counted = 0; counted < 3000 && !condition() && !app.mShutdown;) {
        if (!maintest::loading_thread_busy(app))
            ++counted;
        app.RunUntilUpdate();
    }
    return condition();
}

// A virtual screen of its own, with or without a window manager, and the
// mode the game starts in.
struct Screen
{
    const char* name;
    int width;
    int height;
    bool managed;
    bool starts_full_screen;
};

const Screen kScreens[] = {
    {"Square", 1280, 1024, false, true},
    {"SquareManaged", 1280, 1024, true, true},
    {"Wide", 1600, 900, false, false},
    {"WideManaged", 1600, 900, true, false},
};

void PrintTo(const Screen& screen, std::ostream* out)
{
    *out << screen.name;
}

struct Mode
{
    bool full_screen;
    bool accelerated; // the 3D device draws
};

// Every mode one tick in Options away from the one before; a game that
// starts in full screen starts at the second.
const Mode kWalk[] = {{false, false}, {true, false}, {false, false}, {false, true}, {true, true}, {false, true}};

std::vector<Mode> walk_of(const Screen& screen)
{
    return {std::begin(kWalk) + (screen.starts_full_screen ? 1 : 0), std::end(kWalk)};
}

// Where the game's 1024 x 768 frame lands in its window of `width` x
// `height`: the rectangle (left, top, frame_width, frame_height). Where a
// frame pixel's middle lands, and the frame pixel under a window pixel's
// middle.
struct Shown
{
    int width, height;
    int left, top, frame_width, frame_height;

    // A window stays as it is made; full screen covers the screen, the
    // frame as large as it goes with its shape kept.
    static Shown of(const Screen& screen, const Mode& mode)
    {
        if (!mode.full_screen)
            return {1024, 768, 0, 0, 1024, 768};
        const int w = screen.width, h = screen.height;
        if (w * 3 > h * 4) {
            const int frame_width = 1024 * h / 768;
            return {w, h, (w - frame_width) / 2, 0, frame_width, h};
        }
        const int frame_height = 768 * w / 1024;
        return {w, h, 0, (h - frame_height) / 2, w, frame_height};
    }
    Point2<int> on_window(Point2<int> at) const
    {
        return {left + (2 * at.x + 1) * frame_width / 2048, top + (2 * at.y + 1) * frame_height / 1536};
    }
    Point2<int> in_frame(int x, int y) const
    {
        const auto along = [](int at, int start, int size, int frame) {
            const int scaled = (2 * (at - start) + 1) * frame;
            return scaled >= 0 ? scaled / (2 * size) : -((-scaled + 2 * size - 1) / (2 * size));
        };
        return {along(x, left, frame_width, 1024), along(y, top, frame_height, 768)};
    }
    bool scaled() const { return frame_width != 1024 || frame_height != 768; }
};

// The rectangle of the shot's pixels that are not black: where the frame
// shows, the rest being its bars.
struct Found
{
    int left = 0, top = 0, right = -1, bottom = -1;
};

Found non_black(const testsupport::XServerProbe::Capture& shot)
{
    Found found{shot.width, shot.height, -1, -1};
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x)
            if (!maintest::near_colour(shot.at(x, y), 0, 4)) {
                found.left = std::min(found.left, x);
                found.top = std::min(found.top, y);
                found.right = std::max(found.right, x);
                found.bottom = std::max(found.bottom, y);
            }
    return found;
}

// The window's pixels against the frame's: the frame found where the mode
// puts it, 4:3 and centred; each window pixel over it shows the frame pixel
// under it, black around it. Scaled, the filter blends neighbours, so only
// pixels amid eight neighbours of their own colour count.
void expect_frame_shown(const testsupport::XServerProbe::Capture& shot, const uint32_t* frame, const Shown& shown)
{
    const Found found = non_black(shot);
    const int found_width = found.right - found.left + 1;
    const int found_height = found.bottom - found.top + 1;
    EXPECT_LE(std::abs(found_width * 3 - found_height * 4), 4)
        << "the frame shows " << found_width << " x " << found_height;
    EXPECT_LE(std::abs(found.left - (shot.width - 1 - found.right)), 1) << "the frame stands off centre";
    EXPECT_LE(std::abs(found.top - (shot.height - 1 - found.bottom)), 1) << "the frame stands off centre";
    EXPECT_EQ(found.left, shown.left);
    EXPECT_EQ(found.top, shown.top);
    EXPECT_EQ(found_width, shown.frame_width);
    EXPECT_EQ(found_height, shown.frame_height);

    const auto pixel = [&](int x, int y) { return frame[y * 1024 + x] & 0xFFFFFF; };
    int compared = 0;
    int differing = 0;
    for (int y = shown.top; y < shown.top + shown.frame_height; ++y) {
        for (int x = shown.left; x < shown.left + shown.frame_width; ++x) {
            const Point2<int> at = shown.in_frame(x, y);
            if (shown.scaled()) {
                if (at.x < 1 || at.y < 1 || at.x > 1022 || at.y > 766)
                    continue;
                bool even = true;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        even = even && pixel(at.x + dx, at.y + dy) == pixel(at.x, at.y);
                if (!even)
                    continue;
            }
            ++compared;
            if (!maintest::near_colour(shot.at(x, y), pixel(at.x, at.y)))
                ++differing;
        }
    }
    EXPECT_GT(compared, shown.frame_width * shown.frame_height / 2);
    EXPECT_EQ(differing, 0) << "pixels of the window unlike the game's frame under them";
}

// The frame the game presented last. Reading the screen's surface leaves a
// copy of its pixels on the screen image, which 3D drawing into the surface
// leaves as it is: the copy goes again.
std::vector<uint32_t> presented(GameApp& app)
{
    Vorn::DDImage& screen = *app.mDisplay->GetScreenImage();
    const bool had_copy = screen.mBits != nullptr;
    const uint32_t* bits = screen.GetBits();
    std::vector<uint32_t> frame(bits, bits + 1024 * 768);
    if (!had_copy)
        screen.DeleteMemoryCopies();
    return frame;
}

// The game and the player's devices on the virtual screen.
struct Player
{
    GameApp& app;
    testsupport::XServerProbe& probe;
    const Screen& screen;

    Point2<int> origin() const
    {
        int left = 0, top = 0;
        probe.origin(app.mMainWindow->sdl_window(), left, top);
        return {left, top};
    }
    void pointer_at(const Shown& shown, Point2<int> at) const
    {
        const Point2<int> on = shown.on_window(at);
        probe.move_pointer(origin().x + on.x, origin().y + on.y);
    }
    void click_at(const Shown& shown, Point2<int> at) const
    {
        const Point2<int> on = shown.on_window(at);
        probe.click(origin().x + on.x, origin().y + on.y);
    }
    // The game's pointer is at the frame's pixel.
    bool pointer_reaches(Point2<int> at) const
    {
        const Vorn::WidgetManager& widgets = *app.mWidgetManager;
        return run_until(app, [&] {
            return std::abs(widgets.mLastMouseX - at.x) <= 1 && std::abs(widgets.mLastMouseY - at.y) <= 1;
        });
    }

    // The game in the mode, its window of the size the mode gives it on this
    // screen and its frames placed there.
    Shown reaches(const Mode& mode) const
    {
        const Shown shown = Shown::of(screen, mode);
        int width = 0, height = 0;
        const auto corner_at = [&](int x, int y, int frame_x, int frame_y) {
            app.mMainWindow->to_client(x, y);
            app.mWidgetManager->MapMousePoint(x, y);
            return x == frame_x && y == frame_y;
        };
        // A window manager makes the window cover the screen in its own time.
        EXPECT_TRUE(run_until(app, [&] {
            if (app.mIsPhysWindowed == mode.full_screen || app.Is3DAccelerated() != mode.accelerated)
                return false;
            probe.size(app.mMainWindow->sdl_window(), width, height);
            return width == shown.width && height == shown.height && corner_at(shown.left, shown.top, 0, 0) &&
                   corner_at(shown.left + shown.frame_width - 1, shown.top + shown.frame_height - 1, 1023, 767);
        })) << "full screen " << mode.full_screen << ", 3D " << mode.accelerated << ": the window is " << width
            << " x " << height;
        return shown;
    }

    // A frame drawn since (a game behind its time runs updates first, and
    // draws an unchanged screen once a second), presented and shown against
    // the game's.
    void expect_frame_shown(const Shown& shown) const
    {
        const int drawn = app.mDrawCount;
        EXPECT_TRUE(run_until(app, [&] { return app.mDrawCount > drawn; }));
        app.PresentFrame(nullptr);
        ::expect_frame_shown(probe.capture(app.mMainWindow->sdl_window()), presented(app).data(), shown);
    }

    // On the bars beside a full-screen frame the pointer is drawn on the
    // frame's edge, nearest to where it is.
    void expect_pointer_on_the_edge(const Shown& shown) const
    {
        Point2<int> bar{shown.left / 2, shown.height / 2};
        if (shown.left == 0)
            bar = {shown.width / 2, shown.top / 2};
        const Point2<int> beside = shown.in_frame(bar.x, bar.y);
        probe.move_pointer(origin().x + bar.x, origin().y + bar.y);
        gui::ScreenSystem& system = *app.game_screen_system();
        ASSERT_TRUE(run_until(app, [&] {
            const Point2<int> at = system.mouse_position();
            return std::abs(at.x - beside.x) <= 1 && std::abs(at.y - beside.y) <= 1;
        })) << "the game's pointer at " << system.mouse_position().x << "," << system.mouse_position().y;
        expect_frame_shown(shown);
        const std::vector<uint32_t> frame = presented(app);

        const vantr::game::CursorManager& cursors = system.cursor_manager();
        ASSERT_TRUE(cursors.enabled());
        ASSERT_EQ(app.GetSelectedCursor(), 0) << "over nothing, the game's pointer";
        const vantr::game::CursorManager::CursorData& cursor = cursors.current_cursor_data();
        ASSERT_NE(cursor.image, nullptr);
        const Point2<int> edge{std::clamp(system.mouse_position().x, 0, 1023),
                               std::clamp(system.mouse_position().y, 0, 767)};
        const uint32_t* image = cursor.image->GetBits();
        int opaque = 0;
        int drawn = 0;
        for (int y = 0; y < cursor.image->GetHeight(); ++y) {
            for (int x = 0; x < cursor.image->GetWidth(); ++x) {
                const Point2<int> at{edge.x - cursor.hot_spot.x + x, edge.y - cursor.hot_spot.y + y};
                const uint32_t colour = image[y * cursor.image->GetWidth() + x];
                if ((colour >> 24) != 255 || at.x < 0 || at.y < 0 || at.x > 1023 || at.y > 767)
                    continue;
                ++opaque;
                drawn += maintest::near_colour(frame[at.y * 1024 + at.x] & 0xFFFFFF, colour & 0xFFFFFF) ? 1 : 0;
            }
        }
        EXPECT_GT(opaque, 0);
        EXPECT_EQ(drawn, opaque) << "the pointer beside the frame at " << beside.x << "," << beside.y
                                 << " is not drawn at " << edge.x << "," << edge.y;
        EXPECT_TRUE(shows_only_the_games_pointer()) << "over the bars";
    }

    // Over the window the system's pointer is hidden while the game draws
    // its own, however large the window is; the game looks at each tick,
    // here at the one that brought its screens the pointer.
    bool shows_only_the_games_pointer() const
    {
        const gui::ScreenSystem& system = *app.game_screen_system();
        const Vorn::WidgetManager& widgets = *app.mWidgetManager;
        run_until(app, [&] {
            return system.mouse_position() == Point2<int>(widgets.mLastMouseX, widgets.mLastMouseY);
        });
        return probe.pointer_blank();
    }
};

// The game in the mode its configuration asks, up to its first logo, with
// the player's pointer resting where it was: the game has it under the
// frame's pixel the window shows there before it first moves. A first
// player made by real keys and a click on the dialog's OK, and the main
// menu's Options pressed by a click on its middle. Then each mode of the
// walk: the frame shown, in full screen the pointer on the bars and near
// the frame's far corner, and a click on a tick's middle switching to the
// next mode (at the end, the custom cursors' tick).
void walk_the_modes(const Screen& screen)
{
    const char* marker = std::getenv(kChildVariable);
    if (marker == nullptr)
        GTEST_SKIP() << "runs only under the virtual display";
    const std::vector<Mode> modes = walk_of(screen);
    testsupport::XServerProbe probe;
    const Point2<int> resting{400, 300};
    probe.move_pointer(resting.x, resting.y);

    maintest::GameInProcess env;
    GameApp app;
    app.mProgramFolder = env.folder.path().string();
    app.mCompanyName = "Vantrel58";
    app.mProductName = "Vantrel.XvfbLogo";
    app.mRegKey = "Vantrel58\\Vantrel.XvfbLogo";
    app.mWidth = 1024;
    app.mHeight = 768;
    app.mCommandLineParsed = true;
    std::filesystem::create_directories(std::filesystem::path(app.user_config_path()).parent_path());
    testsupport::write_file(app.user_config_path(),
                            std::string("<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<root>\n"
                                        "  <screen full_screen=\"") +
                                (modes[0].full_screen ? "true" : "false") + "\" acceleration_3d=\"" +
                                (modes[0].accelerated ? "true" : "false") + "\"/>\n</root>\n");
    app.InitApp();
    // As in the game's own loop, the timer's ticks look where the pointer is.
    app.mLoopRunning = true;
    testsupport::write_file(marker, "window made");
    app.mMainWindow->show();
    ASSERT_EQ(app.mMainWindow->managed(), screen.managed);
    ASSERT_TRUE(app.Is3DSupported());
    const Player player{app, probe, screen};

    // The logos advance by drawn ticks, at most one a frame: after 100
    // frames the first is still on show (it stays for 183 drawn ticks),
    // fading in or shown, however slowly the frames come.
    ASSERT_TRUE(run_until(app, [&] { return app.mDrawCount >= 100; }));
    Shown shown = player.reaches(modes[0]);
    ASSERT_FALSE(testing::Test::HasFailure());
    const Point2<int> origin = player.origin();
    EXPECT_TRUE(player.pointer_reaches(shown.in_frame(resting.x - origin.x, resting.y - origin.y)))
        << "the resting pointer is at " << app.mWidgetManager->mLastMouseX << "," << app.mWidgetManager->mLastMouseY;

    // The publisher's logo as the window shows it, each frame pixel where its middle lands.
    app.PresentFrame(nullptr);
    const testsupport::XServerProbe::Capture shot = probe.capture(app.mMainWindow->sdl_window());
    maintest::expect_first_logo_centred(
        [&](int x, int y) {
            const Point2<int> on = shown.on_window({x, y});
            return shot.at(on.x, on.y);
        },
        8);

    player.pointer_at(shown, {512, 384});
    probe.press("space");
    ASSERT_TRUE(run_until(app, [&] { return maintest::top_as<gui::NewPlayerScreen>(app) != nullptr; }));
    probe.type("Ann");
    player.click_at(shown, maintest::middle(maintest::top_as<gui::NewPlayerScreen>(app)->ok_button()));
    ASSERT_TRUE(run_until(app, [&] { return maintest::top_as<gui::MainMenuScreen>(app) != nullptr; }))
        << "the click at the OK button's middle made no player";
    const Point2<int> options =
        maintest::middle(maintest::top_as<gui::MainMenuScreen>(app)->button(gui::MainMenuScreen::kOptions));
    player.pointer_at(shown, options);
    EXPECT_TRUE(player.pointer_reaches(options));
    player.click_at(shown, options);
    ASSERT_TRUE(run_until(app, [&] { return maintest::top_as<gui::OptionsScreen>(app) != nullptr; }))
        << "the click at the Options button's middle opened no options";

    for (size_t step = 0; step < modes.size(); ++step) {
        const Mode& mode = modes[step];
        if (step > 0)
            shown = player.reaches(mode);
        player.expect_frame_shown(shown);
        ASSERT_FALSE(testing::Test::HasFailure()) << "full screen " << mode.full_screen << ", 3D " << mode.accelerated;
        if (mode.full_screen) {
            player.expect_pointer_on_the_edge(shown);
            // Near the frame's bottom right corner, past 1024 x 768 window
            // pixels: in the game after the timer's next look too.
            const Point2<int> corner{1000, 740};
            player.pointer_at(shown, corner);
            EXPECT_TRUE(player.pointer_reaches(corner));
            const uint32_t looked = app.mLastTimerTick;
            ASSERT_TRUE(run_until(app, [&] { return app.mLastTimerTick != looked; }));
            EXPECT_TRUE(app.mMouseIn) << "the game lost the pointer over its frame";
            EXPECT_TRUE(player.shows_only_the_games_pointer()) << "near the frame's corner";
        }
        const gui::OptionsScreen* screen_of_options = maintest::top_as<gui::OptionsScreen>(app);
        ASSERT_NE(screen_of_options, nullptr);
        if (step + 1 == modes.size()) {
            const bool own = screen_of_options->settings().custom_cursors();
            player.click_at(shown, maintest::middle(screen_of_options->custom_cursors_button()));
            EXPECT_TRUE(run_until(app, [&] { return screen_of_options->settings().custom_cursors() != own; }))
                << "the click at the custom cursors' tick left it";
            break;
        }
        const Mode& next = modes[step + 1];
        player.click_at(shown, maintest::middle(next.full_screen != mode.full_screen
                                                    ? screen_of_options->full_screen_button()
                                                    : screen_of_options->acceleration_button()));
    }
}

class XvfbLogo : public testing::TestWithParam<Screen>
{
};

class XvfbLogoChild : public testing::TestWithParam<Screen>
{
};

std::string screen_name(const testing::TestParamInfo<Screen>& info)
{
    return info.param.name;
}

} // namespace

// Each walk runs in a child test on a virtual display of its own, which
// ends with it (and with its window manager).
TEST_P(XvfbLogo, TheFrameKeepsItsShapeAndTakesClicksWhereTheyAimInEveryMode)
{
    const Screen& screen = GetParam();
    const std::string filter = std::string("Screens/XvfbLogoChild.Walk/") + screen.name;
    const testsupport::XvfbChildResult child =
        testsupport::run_under_xvfb(kChildVariable, filter, {screen.width, screen.height, screen.managed});
    if (!child.xvfb_found)
        GTEST_SKIP() << "Xvfb or openbox is not installed";
    ASSERT_TRUE(child.started) << filter << ":\n" << child.output;
    EXPECT_EQ(child.status, 0) << filter << ":\n" << child.output;
}

TEST_P(XvfbLogoChild, Walk) { walk_the_modes(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Screens, XvfbLogo, testing::ValuesIn(kScreens), screen_name);
INSTANTIATE_TEST_SUITE_P(Screens, XvfbLogoChild, testing::ValuesIn(kScreens), screen_name);
