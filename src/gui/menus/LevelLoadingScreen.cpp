/*
 * Runs a worker thread over the renderer list while the main thread polls its progress on each
 * tick. The constructor fills LevelLoadingData before it starts the thread; from then on the
 * worker reports through the atomic counter and is stopped through the atomic flag. on_calculate()
 * turns the counter into animation progress and asks loading_done() whether loading may end. Once
 * it may, a later tick with this screen on top pops it and runs the finish callback.
 */
#include "gui/menus/LevelLoadingScreen.h"

#include "core/SingleSession.h"
#include "gui/render/BasicRenderer.h"
#include "gui/app/LoadingAnimation.h"
#include "gui/app/LoadingClock.h"
#include "gui/app/ScreenSystem.h"
#include "gui/app/SessionControllerBase.h"
#include "platform/system/Clock.h"
#include "vantr/LogChannel.h"
#include "vantr/LogEntry.h"
#include "vantr/ProfileScope.h"
#include "lumora/ConfigValueReadOnly.h"
#include "lumora/gui/Skin.h"
#include "lumora/gui/StaticImage.h"

#include "framework/app/VornAppBase.h"

namespace vantr::game::gui {

using vantr::lumora::ConfigValueReadOnly;

namespace {

const ConfigValueReadOnly<bool> g_fast_level_loading("debug/@fast_level_loading", false);
const ConfigValueReadOnly<bool> g_log_much("debug/@log_much", false);

constexpr char kAnimationPath[] = "menu/QuorvanelLoading";
constexpr int kStopLevelLoadingAction = 36;
constexpr std::uint32_t kSleepMs = 1;

void log_line(const char* text)
{
    vantr::LogChannel::start_line(vantr::LogChannel::unnamed_info(), text) << std::endl;
}

// The framework's application while a demo records or plays; null otherwise.
Vorn::VornAppBase* answering_demo()
{
    auto* app = dynamic_cast<Vorn::VornAppBase*>(Vorn::gVornAppBase);
    return app && app->DemoAnswersQuestions() ? app : nullptr;
}

} // namespace

LevelLoadingScreen::LevelLoadingScreen(ScreenSystem* system, const RendererList* list, CacheBuilder build_cache)
    : LevelLoadingScreen(system, list, std::move(build_cache), loading_clock())
{
}

LevelLoadingScreen::LevelLoadingScreen(ScreenSystem* system, const RendererList* list, CacheBuilder build_cache,
                                       const vantr::lumora::TickSource& clock)
    : BasicScreen(system, kSkinPath), m_clock(clock),
      m_progress(std::make_unique<vantr::lumora::StaticImage>(control(), std::string(kSkinPath) + "/progress")),
      m_data(std::make_shared<LevelLoadingData>())
{
    m_data->list = list;
    m_data->build_cache = std::move(build_cache);
    // Has to be set before the thread starts, as the worker reads and advances it without a lock.
    m_data->position = list->begin();
    m_animation = std::make_shared<LoadingAnimation>(kAnimationPath, m_clock);
    vantr::lumora::Skin& common = *vantr::lumora::common_skin();
    // The minimum time is passed on only if the common skin has a value; otherwise the animation
    // keeps the one it was built with.
    if (common.value_exist(kSkinPath, "loading_time_min"))
        m_animation->set_min_time(common.float_value(kSkinPath, "loading_time_min"));
    m_client.set_sender(&system->session_controller()->session()->packets_sender());
    m_client.connect(kStopLevelLoadingAction, [this](logic::GameAction&) { terminate_loading_thread(); });
    // Last, so that nothing after it can fail with the thread running.
    m_thread = std::thread(loading_worker, m_data.get());
}

LevelLoadingScreen::~LevelLoadingScreen()
{
    // The worker holds a raw pointer into m_data, so it must have ended before the members go.
    // Destroying a std::thread that is still joinable would also call std::terminate.
    terminate_loading_thread();
}

void LevelLoadingScreen::set_on_finished(std::function<void()> callback)
{
    m_on_finished = std::move(callback);
}

void LevelLoadingScreen::terminate_loading_thread()
{
    const vantr::ProfileScope scope("LevelLoadingScreen::terminate_loading_thread()");
    // The flag goes up before the join; the other way round, the join would wait for the whole
    // list.
    m_data->stop = true;
    // A worker that has reached the end of the list is still joinable, so the join is needed after
    // a complete load too. After it the thread is no longer joinable, and a repeated call passes
    // by.
    if (m_thread.joinable())
        m_thread.join();
}

void LevelLoadingScreen::loading_worker(LevelLoadingData* data)
{
    while (!data->stop) {
        if (data->position == data->list->end())
            break;
        // Without a builder the renderers are still counted, so loading can reach its end.
        if (data->build_cache)
            data->build_cache(**data->position);
        ++data->position;
        // Counted only after the build has returned, so once the main thread reads the full count
        // no build is still running.
        ++data->n_loaded;
        platform::sleep_ms(kSleepMs);
    }
}

void LevelLoadingScreen::on_activated()
{
    BasicScreen::on_activated();
    screen_system()->set_busy_cursor(false);
    log_line("LevelLoadingScreen::on_activated()");
}

void LevelLoadingScreen::on_deactivated()
{
    BasicScreen::on_deactivated();
    screen_system()->set_busy_cursor(true);
    log_line("LevelLoadingScreen::on_deactivated()");
}

void LevelLoadingScreen::on_calculate()
{
    const vantr::ProfileScope scope("LevelLoadingScreen::on_calculate()");
    BasicScreen::on_calculate();
    // m_done is set further down, so the pop happens on a later tick at the earliest, and it waits
    // while another screen is on top.
    if (m_done && is_top()) {
        screen_system()->pop_screen();
        // Told once: the screen may stay a tick longer before the pop is carried out.
        if (const std::function<void()> finished = std::exchange(m_on_finished, nullptr))
            finished();
    }
    // Read once, so that the progress, the log line and the end test of this tick agree while the
    // worker goes on counting. With 3 of 12 renderers done the progress is 0.25.
    const int n = m_data->n_loaded;
    const int total = static_cast<int>(m_data->list->size());
    // An empty list is loaded from the start.
    m_animation->set_progress(total == 0 ? 1.0f : static_cast<float>(n) / static_cast<float>(total));
    if (g_log_much.value())
        vantr::LogChannel::start_line(vantr::LogChannel::unnamed_info(), "n_loaded = ")
            << n << " n_total = " << total << std::endl;
    // m_finished keeps loading_done() from being asked again after it has said yes, so a demo gets
    // no further answers from here.
    if (!m_finished && loading_done(n == total)) {
        m_finished = true;
        screen_system()->set_busy_cursor(true);
        m_done = true;
    }
    platform::sleep_ms(kSleepMs);
}

bool LevelLoadingScreen::loading_done(bool visited)
{
    // The debug option waives the wait for the animation, but not the visit to each renderer.
    bool done = visited && (g_fast_level_loading.value() || m_animation->finished());
    Vorn::VornAppBase* demo = answering_demo();
    if (!demo)
        return done;
    // The call may change done: in playback the recorded answer takes the place of the one worked
    // out here.
    demo->DemoAnswerFlag(done);
    // Played back, the recording may have finished sooner than this machine:
    // the level starts on the recorded tick once its pictures are all made.
    if (done && demo->mPlayingDemo && m_thread.joinable())
        m_thread.join();
    return done;
}

void LevelLoadingScreen::on_screen_control_draw(Vorn::Graphics* graphics)
{
    m_animation->draw(*graphics);
}

} // namespace vantr::game::gui
