#include "lumora/App.h"

#include "framework/app/widgets/WidgetManager.h"
#include "platform/files/ProgramFolderFiles.h"
#include "platform/system/Clock.h"
#include "platform/system/Thread.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Window.h"
#include "vantr/FileFolders.h"
#include "vantr/LogChannel.h"
#include "vantr/LogEntry.h"
#include "vantr/Paths.h"
#include "vantr/ProfileScope.h"
#include "lumora/ConfigCopy.h"
#include "lumora/ConfigDocument.h"
#include "lumora/ConfigValueReadOnly.h"
#include "lumora/DamagedConfig.h"
#include "lumora/FixedTicks.h"
#include "lumora/FrameStatistics.h"
#include "lumora/HighResTimer.h"
#include "lumora/PathManager.h"
#include "lumora/PropertyManagerRegistry.h"
#include "lumora/PropertyWndBridge.h"
#include "lumora/ResourceManager.h"
#include "lumora/Sounds.h"
#include "lumora/WindowMessage.h"
#include "lumora/GameTimeClock.h"
#include "lumora/gui/LumoraVisualHoldersManager.h"
#include "lumora/gui/ScreenSystem.h"

#include <cfenv>
#include <deque>
#include <vector>

namespace vantr::lumora {

namespace {

const ConfigValueReadOnly<float> g_tick_seconds("app/@dt", 0.032f);
const ConfigValueReadOnly<bool> g_debug_keys("debug/@debug_keys", false);
const ConfigValueReadOnly<int> g_hover_time("app/@mouse_hover_time", -1);
const ConfigValueReadOnly<bool> g_use_visual_holders("app/@use_visual_property_holders", false);

constexpr std::uint64_t kSystemHoverTimeMs = 400; // the hover time "-1" stands for
constexpr std::uint64_t kIdleBeforeSleepMs = 5000;
constexpr std::uint32_t kIdleSleepMs = 10;
constexpr std::uint64_t kBetweenTicksCheckMs = 1000;

// The messages the screens take: mouse, keyboard and the application's own.
bool is_screen_input(std::uint32_t message)
{
    return (message >= 512 && message <= 525) || (message >= 256 && message <= 264) || message >= 32768 ||
           message == platform::WM_NCMOUSEMOVE;
}

// The program's folder with its separator, and its name without extension.
void module_folder_and_name(std::string& folder, std::string& name)
{
    PathBuffer path;
    if (get_module_path(path) == 0)
        return;
    StrRange folder_range, name_range, extension;
    split_path(path.range(), folder_range, name_range, extension);
    folder = std::string(path.c_str(), name_range.begin());
    name = name_range.str();
}

} // namespace

struct App::App_Impl_
{
    GameTimeClock game_time;
    const TickSource& clock;
    ScreenSystem* screen_system = nullptr;
    ResourceManager* resource_manager = nullptr;
    PropertyManagerRegistry property_managers;
    LumoraVisualHoldersManager visual_holders;
    HighResTimer idle_timer;
    HighResTimer tick_timer;
    FixedTicks ticks;
    FrameStatistics frame_stats;
    platform::Window::Procedure old_window_proc = nullptr;
    std::string config_name = "config";
    std::string property_file = "xml/properties.xml";
    std::string lang_property_file;
    std::vector<WindowMessage> messages;
    std::deque<DamagedFile> damaged_files;
    std::string app_config_path;
    std::string shipped_user_config_path;
    std::string user_config_path;
    std::unique_ptr<ConfigCopy> app_config_copy;
    // The mouse's last move; a hover is due once it rested for the hover time.
    bool hover_armed = false;
    std::uint64_t last_move_ms = 0;
    intptr_t last_move_position = 0;
    // Live, the screens change only at ticks, yet the loop draws after every
    // update. Once a frame drawn between ticks showed nothing new, the
    // frames between ticks are left out, but for one a second that checks
    // that they still show nothing (a screen may animate by the clock).
    bool ticked_since_draw = false;
    bool between_ticks_repeat = false;
    std::uint64_t ticks_since_check = 0;

    App_Impl_(const App& app, const TickSource* given_clock)
        : game_time(app), clock(given_clock ? *given_clock : game_time), tick_timer(clock)
    {
        tick_timer.restart(0);
        PropertyManagerRegistry::set_current(&property_managers);
    }
    ~App_Impl_()
    {
        property_managers.remove(kCommonPropertyManagerId);
        property_managers.remove(kLangPropertyManagerId);
        PropertyManagerRegistry::set_current(nullptr);
        if (LumoraVisualHoldersManager::published() == &visual_holders)
            LumoraVisualHoldersManager::publish(nullptr);
    }
};

App::App() : m_impl(std::make_unique<App_Impl_>(*this, nullptr))
{
    install();
}

App::App(const TickSource& clock) : m_impl(std::make_unique<App_Impl_>(*this, &clock))
{
    install();
}

void App::install()
{
    platform::pin_current_thread_to_one_processor();
    m_impl->frame_stats.restart_frame();
    auto resource_manager = std::make_unique<ResourceManager>(static_cast<Vorn::ResourceAppHooks&>(*this));
    m_impl->resource_manager = resource_manager.get();
    mResourceManager = std::move(resource_manager);
}

App::~App()
{
    release_property_window();
    release_sound_handles();
    if (mMainWindow && m_impl->old_window_proc)
        mMainWindow->set_procedure(m_impl->old_window_proc);
    // The controls own their widgets: the manager only lets go of them.
    mWidgetManager->RemoveAllChildren(false, false);
    user_config().save(user_config_path());
}

void App::keep_damaged_user_config()
{
    // Written back below with only the part read: the whole file is kept first.
    note_damaged_file(keep_damaged_config(user_config_path(), user_config().fault(), kDamagedUserConfigKind));
}

void App::note_damaged_file(DamagedFile file)
{
    m_impl->damaged_files.push_back(std::move(file));
}

std::optional<DamagedFile> App::take_damaged_file()
{
    if (m_impl->damaged_files.empty())
        return std::nullopt;
    DamagedFile file = std::move(m_impl->damaged_files.front());
    m_impl->damaged_files.pop_front();
    return file;
}

bool App::on_close_request()
{
    return true;
}

void App::InitApp()
{
    // The framework's start finds a copy of the game already running before
    // the configurations are loaded (BeforeInitHook).
    VornApp::InitApp();
    // A framework shut down before its start left them unread.
    if (!m_impl->app_config_copy)
        load_configurations();
    m_impl->screen_system = create_screen_system();
    // Holders register with the overlay only where the developer asked for it.
    LumoraVisualHoldersManager::publish(g_use_visual_holders.value() ? &m_impl->visual_holders : nullptr);
    add_property_manager(kCommonPropertyManagerId, m_impl->property_file);
    add_property_manager(kLangPropertyManagerId, m_impl->lang_property_file);
}

void App::BeforeInitHook()
{
    VornApp::BeforeInitHook();
    load_configurations();
}

void App::load_configurations()
{
    // What the game keeps of it where the player may write lies over what was shipped.
    m_impl->app_config_copy = std::make_unique<ConfigCopy>(
        app_config_path(), platform::ProgramFolderFiles::process().written_path(app_config_path()));
    ConfigCopy& app_files = *m_impl->app_config_copy;
    if (!app_files.load(app_config()))
        LogChannel::start_line(LogChannel::unnamed_info(), "Cannot load application configuration file") << std::endl;
    if (app_files.damage())
        note_damaged_file(*app_files.damage());
    const bool inserted = app_config().load_values();
    app_files.save(app_config(), inserted);

    const bool users_own = user_config().load(user_config_path());
    if (!users_own && !user_config().load(shipped_user_config_path()))
        LogChannel::start_line(LogChannel::unnamed_info(), "Cannot load user configuration file") << std::endl;
    user_config().load_values();
    if (users_own && (!user_config().fault().empty() || user_config().values_reset()))
        keep_damaged_user_config();
    create_file_folders(user_config_path());
    user_config().save(user_config_path());

    m_impl->ticks.set_tick_ms(FixedTicks::tick_ms_for(g_tick_seconds.value()));
    mDebugKeysEnabled = g_debug_keys.value();
}

const ConfigCopy& App::app_config_copy() const
{
    return *m_impl->app_config_copy;
}

void App::CreateMainWindow()
{
    VornApp::CreateMainWindow();
    platform::Window& window = *mMainWindow;
    platform::Window::Procedure previous = window.procedure();
    if (!previous)
        previous = &VornAppBase::FrameworkWindowProc;
    // A window made anew keeps the framework's procedure behind the shell's.
    if (previous != &App::window_proc)
        m_impl->old_window_proc = previous;
    window.set_procedure(&App::window_proc);
    if (mIsWindowed) {
        const platform::SurfaceRect desktop = platform::desktop_work_area();
        window.move_to(desktop.left + (desktop.right - desktop.left - mWidth) / 2,
                       desktop.top + (desktop.bottom - desktop.top - mHeight) / 2);
    }
}

intptr_t App::window_proc(const platform::WindowMessage& message)
{
    auto* base = message.window ? static_cast<VornAppBase*>(message.window->user_data()) : nullptr;
    auto* app = dynamic_cast<App*>(base);
    if (!app || !app->m_impl->old_window_proc)
        return platform::default_window_proc(message);
    if (message.message == platform::WM_CLOSE && message.wparam == 0 && !app->on_close_request())
        return 0;
    const intptr_t result = app->m_impl->old_window_proc(message);
    if (message.message == platform::WM_KEYDOWN)
        app->developer_key(static_cast<int>(message.wparam));
    return result;
}

void App::developer_key(int key)
{
    constexpr int kKeyF9 = 0x78;
    if (key == kKeyF9) {
        toggle_property_window();
    } else if (key == 'H' && mCtrlDown && LumoraVisualHoldersManager::published()) {
        LumoraVisualHoldersManager& overlay = *LumoraVisualHoldersManager::published();
        if (overlay.is_active())
            overlay.deactivate();
        else
            overlay.activate();
    }
}

void App::ForwardInputMessage(const platform::WindowMessage& message)
{
    // While the developer overlay is on, input is the overlay's alone.
    // A pointer that left the window rests nowhere: no hover comes after it.
    if (message.message == platform::WM_MOUSELEAVE)
        m_impl->hover_armed = false;
    if (!m_impl->screen_system || !is_screen_input(message.message) || overlay_active())
        return;
    if (message.message == platform::WM_MOUSEMOVE) {
        m_impl->hover_armed = true;
        m_impl->last_move_ms = m_impl->tick_timer.elapsed_ms();
        m_impl->last_move_position = message.lparam;
    }
    m_impl->messages.push_back({message.message, static_cast<std::uint32_t>(message.wparam),
                                static_cast<std::int32_t>(static_cast<std::uint32_t>(message.lparam))});
}

bool App::RunUntilUpdate()
{
    VornApp::RunUntilUpdate();
    tick();
    HighResTimer& idle = m_impl->idle_timer;
    if (!mHasFocus && idle.is_paused()) {
        idle.set_elapsed_ms(0);
        idle.resume();
    } else if (mHasFocus && !idle.is_paused()) {
        idle.pause();
    }
    // Without focus for a while, leave the processor to other programs; a
    // demo being recorded keeps the game's pace all the same, and one played
    // fast-forward runs its updates without waiting.
    const bool demo_paced = mRecordingDemo || (mPlayingDemo && mUpdateCount < mDemoTargetUpdateCount);
    if (!mHasFocus && !demo_paced && idle.elapsed_ms() > kIdleBeforeSleepMs)
        platform::sleep_ms(kIdleSleepMs);
    return true;
}

bool App::DrawFrame()
{
    App_Impl_& impl = *m_impl;
    const bool between_ticks = !impl.ticked_since_draw;
    impl.ticked_since_draw = false;
    const bool presented = VornApp::DrawFrame();
    if (between_ticks) {
        impl.between_ticks_repeat = !presented;
        impl.ticks_since_check = 0;
    }
    return presented;
}

void App::tick()
{
    const ProfileScope scope("App_Impl_::tick()");
    App_Impl_& impl = *m_impl;
    impl.frame_stats.update();
    impl.frame_stats.restart_frame();
    const unsigned due = impl.ticks.take(impl.tick_timer.elapsed_ms());
    for (unsigned i = 0; i < due; ++i) {
        std::fesetenv(FE_DFL_ENV);
        check_hover();
        std::vector<WindowMessage> messages;
        messages.swap(impl.messages);
        if (!impl.screen_system)
            continue;
        // The parameters come back as the window system packed them.
        for (const WindowMessage& message : messages)
            impl.screen_system->handle_message(message.message, message.wparam,
                                               static_cast<intptr_t>(static_cast<std::uint32_t>(message.lparam)));
        impl.screen_system->calculate();
    }
    // A demo repeats what the frames showed: each tick's frame is drawn
    // before the next input, whatever the machine's pace, and no other is:
    // drawing moves the scene's animations on, and a frame the loop drew
    // between ticks would fall at a moment of the machine's choosing.
    impl.ticked_since_draw = impl.ticked_since_draw || due > 0;
    impl.ticks_since_check += due;
    if (mRecordingDemo || mPlayingDemo) {
        if (due > 0)
            DrawFrame();
        else
            mUpdatedSinceDraw = false;
    } else if (!impl.ticked_since_draw && impl.between_ticks_repeat &&
               impl.ticks_since_check * impl.ticks.tick_ms() < kBetweenTicksCheckMs) {
        mUpdatedSinceDraw = false;
    }
    if (should_quit())
        ShutdownApp();
}

void App::check_hover()
{
    App_Impl_& impl = *m_impl;
    const int configured = g_hover_time.value();
    const std::uint64_t hover_ms = configured < 0 ? kSystemHoverTimeMs : static_cast<std::uint64_t>(configured);
    if (!impl.hover_armed || !impl.screen_system || overlay_active() ||
        impl.tick_timer.elapsed_ms() - impl.last_move_ms < hover_ms)
        return;
    impl.hover_armed = false;
    impl.screen_system->handle_message(platform::WM_MOUSEHOVER, 0, impl.last_move_position);
}

ScreenSystem* App::screen_system() const
{
    return m_impl->screen_system;
}

ResourceManager* App::resource_manager() const
{
    return m_impl->resource_manager;
}

void App::set_config_name(const char* name)
{
    m_impl->config_name = name ? name : "";
}

void App::set_property_file(const std::string& file)
{
    m_impl->property_file = file;
}

void App::set_lang_property_file(const std::string& file)
{
    m_impl->lang_property_file = file;
}

const std::string& App::property_file() const
{
    return m_impl->property_file;
}

const std::string& App::lang_property_file() const
{
    return m_impl->lang_property_file;
}

std::uint64_t App::tick_ms() const
{
    return m_impl->ticks.tick_ms();
}

float App::fps() const
{
    return m_impl->frame_stats.fps();
}

const std::string& App::app_config_path()
{
    return program_config_path(m_impl->app_config_path, ".cfg.xml");
}

const std::string& App::shipped_user_config_path()
{
    return program_config_path(m_impl->shipped_user_config_path, "_user.cfg.xml");
}

const std::string& App::program_config_path(std::string& path, const char* suffix)
{
    if (path.empty()) {
        std::string folder, name;
        module_folder_and_name(folder, name);
        path = folder.empty() ? "_vantr.cfg.xml" : folder + "config/" + m_impl->config_name + suffix;
    }
    return path;
}

const std::string& App::user_config_path()
{
    std::string& path = m_impl->user_config_path;
    if (path.empty()) {
        std::string name = m_impl->config_name;
        if (name.empty()) {
            std::string folder;
            module_folder_and_name(folder, name);
        }
        if (name.empty())
            name = "config";
        path = user_data_path("config/" + name + "_user.cfg.xml");
    }
    return path;
}

} // namespace vantr::lumora
