#include "RecordedRun.h"

#include "GameInProcess.h"
#include "GameCopy.h"
#include "LoadingWait.h"

#include "framework/app/SystemInfo.h"
#include "framework/resources/AppDataFolder.h"
#include "main/GameApp.h"
#include "platform/files/Folders.h"
#include "platform/system/CodePage.h"
#include "platform/system/Rand.h"
#include "platform/system/Registry.h"
#include "lumora/ConfigDocument.h"
#include "support/ProcessLog.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>

namespace fs = std::filesystem;

namespace maintest {

namespace {

// A path of the framework's, with its Windows separators.
fs::path native(std::string path)
{
    std::replace(path.begin(), path.end(), '\\', '/');
    return fs::path(path).lexically_normal();
}

// An environment variable naming a folder of its own while it lives.
class FolderVariable
{
public:
    explicit FolderVariable(const char* name) : m_name(name)
    {
        if (const char* value = std::getenv(name))
            m_saved = value;
        setenv(name, m_folder.path().c_str(), 1);
    }
    ~FolderVariable()
    {
        if (m_saved)
            setenv(m_name, m_saved->c_str(), 1);
        else
            unsetenv(m_name);
    }
    FolderVariable(const FolderVariable&) = delete;
    FolderVariable& operator=(const FolderVariable&) = delete;

private:
    const char* m_name;
    std::optional<std::string> m_saved;
    testsupport::TempDir m_folder;
};

// The game's application taking its input from a script and recording it.
class ScriptedApp : public vantr::game::GameApp
{
public:
    ScriptedApp(InputScript script, const std::string& demo, const testsupport::TempDir& folder)
        : m_script(std::move(script)), m_demo(demo)
    {
        mProgramFolder = folder.path().string();
    }
    // A demo plays in a window; the recording draws in one too, with the
    // same pixels, though this headless desktop is no larger than the game:
    // the window is first made full screen, where no such check is made,
    // and the player's configuration then asks for a window.
    void BeforeScreenSetupHook() override
    {
        GameApp::BeforeScreenSetupHook();
        mIsWindowed = false;
    }
    void ReadProcessCommandLine() override
    {
        // In the game's code page, as the process's command line comes.
        SplitCommandLine("-record -demofile=" + platform::utf8_to_ansi(m_demo));
        mCommandLineParsed = true;
    }
    void FrameUpdate() override
    {
        // The recording waits for a loading thread before each update, so
        // that the game's updates (and the random numbers they draw) do not
        // follow this machine's speed: the script's path is the same on any
        // machine, and the playback follows the recording anyway.
        while (loading_thread_busy(*this))
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        GameApp::FrameUpdate();
        if (mShutdown || m_script.finished())
            return;
        // The script only looks at the game: a look that drew a random
        // number (a lazily chosen list, say) happens in the recording alone,
        // and the playback would go its own way from there.
        const unsigned int random_state = platform::rand_state();
        const std::string step = m_script.next_step();
        if (!m_script.step(*this)) {
            m_failure = m_script.failure();
            ShutdownApp();
        } else if (platform::rand_state() != random_state) {
            m_failure = "looking at the game drew a random number at update " + std::to_string(mUpdateCount) +
                        ", from " + step + " to " + m_script.next_step();
            ShutdownApp();
        }
        if (m_script.finished())
            m_finished_at = mUpdateCount;
    }

    InputScript m_script;
    std::string m_failure;
    int m_finished_at = -1;

private:
    std::string m_demo;
};

} // namespace

RecordedRun RecordedRun::record(InputScript script, const std::string& demo, const AppSettings& settings,
                                const std::string& archive)
{
    GameInProcess env(archive);
    // A lock folder of its own: another game running on the machine must
    // not make this one a second instance.
    const FolderVariable runtime("XDG_RUNTIME_DIR");
    // Screenshots go below the all-users folder: one of the run's own.
    const FolderVariable shared("XDG_CACHE_HOME");
    testsupport::TempDir registry;
    const fs::path savedRegistry = platform::Registry::instance().config_folder();
    platform::Registry::instance().set_config_folder(registry.path());
    RecordedRun run;
    const testsupport::ProcessLog log;
    {
        ScriptedApp app(std::move(script), demo, env.folder);
        app.InitApp();
        // In memory only: the configuration file stays as the start wrote it.
        for (const auto& [key, value] : settings)
            vantr::lumora::app_config().set_string(key, value);
        if (!settings.empty())
            vantr::lumora::app_config().load_values();
        // As "debug/@debug_keys" turns them on in the copy that plays it back.
        app.mDebugKeysEnabled = true;
        const fs::path shots = native(Vorn::CommonDataFolder());
        fs::remove_all(shots / "_screenshots");
        app.StartApp();
        if (!settings.empty()) {
            // The next run starts from the file again.
            vantr::lumora::app_config().load(app.app_config_path());
            vantr::lumora::app_config().load_values();
        }
        run.updates = app.mUpdateCount;
        run.exit_code = app.mExitCode;
        run.failure = app.m_failure;
        if (run.failure.empty() && !app.m_script.finished())
            run.failure = "the game ended at update " + std::to_string(app.mUpdateCount) + " before " +
                          app.m_script.next_step();
        run.script_done = app.m_script.finished() && run.failure.empty();
        run.script_done_update = app.m_finished_at;
        run.screenshots = screenshots_in(shots);
    } // the demo, the profiles, the statistics and the user configuration are written here
    run.log = log.added();
    platform::Registry::instance().set_config_folder(savedRegistry);
    return run;
}

fs::path player_folder()
{
    GameInProcess::name_game_folders();
    return native(Vorn::GetAppDataFolder());
}

std::string player_folder_below_app_data()
{
    return player_folder().lexically_relative(native(platform::app_data_folder())).string();
}

void start_afresh(bool acceleration_3d)
{
    const fs::path folder = player_folder();
    fs::remove_all(folder / "saves");
    fs::remove_all(folder / "config");
    testsupport::write_file(folder / "config" / "config_user.cfg.xml",
                            std::string("<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n"
                                        "<root><screen full_screen=\"false\" acceleration_3d=\"") +
                                (acceleration_3d ? "true" : "false") + "\"/></root>\n");
}

} // namespace maintest
