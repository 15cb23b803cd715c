/*
 * Loads a resource group over many frames: each on_calculate() loads one time-limited slice,
 * passes the loaded share to the animation and, once the counts match, lets on_all_loaded() decide
 * whether to finish. Finishing goes through close(), called directly or by the continue button,
 * which sets a flag that a later on_calculate() turns into the pop and the done callback.
 * Activation starts the group whose counts the other steps read. The timing totals are shared by
 * all instances and logged once.
 */
#include "gui/menus/LoadingScreen.h"

#include "gui/app/GameAppBase.h"
#include "gui/app/LoadingAnimation.h"
#include "gui/app/LoadingClock.h"
#include "gui/app/ScreenSystem.h"
#include "platform/system/Clock.h"
#include "platform/window/CursorDisplay.h"
#include "vantr/LogChannel.h"
#include "vantr/ProfileScope.h"
#include "vantr/Throw.h"
#include "lumora/ConfigValueReadOnly.h"
#include "lumora/HighResTimer.h"
#include "lumora/ResourceManager.h"
#include "lumora/gui/ImagePushButton.h"
#include "lumora/gui/Skin.h"
#include "lumora/gui/StaticImage.h"

#include <algorithm>
#include <cstdint>
#include <exception>

namespace vantr::game::gui {

using namespace vantr::lumora;

namespace {

const ConfigValueReadOnly<bool> g_log_much("debug/@log_much", false);
const ConfigValueReadOnly<bool> g_close_auto("loading_screen/@close_auto", true);
const ConfigValueReadOnly<unsigned int> g_loading_tick("loading_screen/@loading_tick", 10);
const ConfigValueReadOnly<bool> g_fast_loading("debug/@fast_game_loading", false);

constexpr char kGroup[] = "Common";
constexpr char kAnimationPath[] = "menu/QuorvanelLoading";
constexpr std::uint32_t kFrameSleepMs = 5;

// What every loading screen of the run adds up, logged once.
struct LoadingStatistics
{
    std::uint64_t frames = 0;
    std::uint64_t longest_slice_ms = 0;
    std::uint64_t total_ms = 0;
    bool logged = false;
};

LoadingStatistics& statistics()
{
    // Built on the first call and shared by every instance, so a second loading adds to the totals
    // of the first.
    static LoadingStatistics totals;
    return totals;
}

} // namespace

LoadingScreen::LoadingScreen(ScreenSystem* system, const std::string& skin_path)
    : LoadingScreen(system, skin_path, loading_clock())
{
}

// The clock is kept by reference and must outlive the screen.
LoadingScreen::LoadingScreen(ScreenSystem* system, const std::string& skin_path, const TickSource& clock)
    : BasicScreen(system, skin_path), m_clock(clock)
{
    m_progress = std::make_unique<StaticImage>(control(), skin_path + "/progress");
    m_continue = std::make_unique<ImagePushButton>(control(), skin_path + "/continue");
    m_continue->hide();
    m_continue->set_callback([this] { close(); });
    m_animation = std::make_shared<LoadingAnimation>(kAnimationPath, m_clock);
    // Without this skin value the animation keeps the minimum time it was built with.
    if (common_skin()->value_exist(skin_path, "loading_time_min"))
        m_animation->set_min_time(common_skin()->float_value(skin_path, "loading_time_min"));
}

LoadingScreen::~LoadingScreen() = default;

void LoadingScreen::set_done_callback(std::function<void()> callback)
{
    m_done_callback = std::move(callback);
}

void LoadingScreen::on_activated()
{
    BasicScreen::on_activated();
    screen_system()->set_busy_cursor(false);
    screen_system()->resource_manager()->start_group(kGroup);
}

void LoadingScreen::on_deactivated()
{
    BasicScreen::on_deactivated();
    screen_system()->set_busy_cursor(true);
}

void LoadingScreen::on_calculate()
{
    const vantr::ProfileScope scope("LoadingScreen::on_calculate()");
    BasicScreen::on_calculate();
    // close() has set the flag earlier; the is_top() test keeps the pop and the callback from
    // running again once the screen has left the top.
    if (m_closing && is_top()) {
        // Balances the logo screen's hide.
        platform::CursorDisplay::show(true);
        screen_system()->pop_screen();
        if (m_done_callback)
            m_done_callback();
    }
    ++statistics().frames;
    load_slice();
    // The counts are cast before the division: 30 of 120 gives 0.25, where integer division would
    // give 0 until the very end.
    ResourceManager& resources = *screen_system()->resource_manager();
    // A group without resources is complete from the start.
    const float loaded = resources.total_count() == 0 ? 1.0f
                                                      : static_cast<float>(resources.loaded_count()) /
                                                            static_cast<float>(resources.total_count());
    m_animation->set_progress(loaded);
    // This stays true on every later frame too, so on_all_loaded() has to guard its own one-time
    // steps.
    if (resources.loaded_count() >= resources.total_count())
        on_all_loaded();
    platform::sleep_ms(kFrameSleepMs);
}

void LoadingScreen::on_screen_control_draw(Vorn::Graphics* graphics)
{
    BasicScreen::on_screen_control_draw(graphics);
    m_animation->draw(*graphics);
}

// Loads resources until the slice's time is used up, at least one a frame
// while any remain.
void LoadingScreen::load_slice()
{
    ResourceManager& resources = *screen_system()->resource_manager();
    const HighResTimer timer(m_clock);
    try {
        while (resources.loaded_count() < resources.total_count()) {
            resources.load_next();
            // The time is checked after a load, so a slice can overrun: with a limit of 10 and
            // loads of 4 ms each, it stops after the third, at 12 ms.
            if (timer.elapsed_ms() >= g_loading_tick.value())
                break;
        }
    } catch (const std::exception&) {
        // The manager's error text replaces that of the caught exception, and the totals below are
        // not updated for this slice.
        vantr::throw_runtime_error(VANTR_CODE_PLACE, resources.ErrorText());
    }
    const std::uint64_t slice_ms = timer.elapsed_ms();
    LoadingStatistics& totals = statistics();
    totals.longest_slice_ms = std::max(totals.longest_slice_ms, slice_ms);
    totals.total_ms += slice_ms;
}

void LoadingScreen::on_all_loaded()
{
    // Until the animation has finished, this is tried again each frame, unless fast loading skips
    // the wait. m_done lets the finish happen once.
    if ((g_fast_loading.value() || m_animation->finished()) && !m_done) {
        m_done = true;
        screen_system()->set_busy_cursor(true);
        if (g_close_auto.value())
            close();
        else
            m_continue->set_visible(true);
    }
    // The totals are logged on the first frame with everything loaded, even if the animation is
    // still running. Later loadings add to them without logging again.
    LoadingStatistics& totals = statistics();
    if (totals.logged)
        return;
    totals.logged = true;
    const auto& info = vantr::LogChannel::unnamed_info();
    info.entry() << "LoadingScreen::time_total = " << totals.total_ms << std::endl;
    info.entry() << "LoadingScreen::ticks_num = " << totals.frames << std::endl;
    info.entry() << "LoadingScreen::tick_max = " << totals.longest_slice_ms << std::endl;
    info.entry() << "LoadingScreen::resources_num = " << screen_system()->resource_manager()->total_count()
                 << std::endl;
}

void LoadingScreen::close()
{
    // The application is told at once, while the screen is still up; the pop waits for
    // on_calculate().
    m_closing = true;
    game_app().on_resources_loaded();
}

} // namespace vantr::game::gui
