// The game executable from process start to the main menu shown: a
// recording made once in the benchmark's setup, of a player's second start
// (the logos skipped by a key, a screenshot of the menu's first frame, the
// menu left at once through its question), played back by the executable on
// a copy of the demo data. The time is the wall time from starting the
// process to the menu's screenshot file appearing; "to_exit" is the time to
// the process's end. Measured twice: fast-forwarded (the work alone) and at
// the recorded pace (what the player waits). Items are starts.
#include "GameCopy.h"
#include "InputScript.h"
#include "RecordedRun.h"
#include "RunSteps.h"

#include "gui/menus/ConfirmCloseGameScreen.h"
#include "gui/menus/MainMenuScreen.h"
#include "platform/window/KeyTable.h"
#include "support/TempDir.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

namespace gui = vantr::game::gui;
using namespace maintest;

// The player's files after a first start named "Ann", and the recording of
// the next start to the menu.
struct MenuRecording
{
    testsupport::TempDir start_files;
    testsupport::TempDir demo_folder;
    std::string demo;
    int updates = 0;
    int menu_update = 0; // the first update that showed the menu

    MenuRecording()
    {
        start_afresh();
        {
            GameCopy scratch;
            InputScript first = first_start_named("Ann");
            if (!RecordedRun::record(std::move(leave(first)), scratch.file("first.dmo")).script_done)
                throw std::runtime_error("the first start did not end in the menu");
        }
        std::filesystem::copy(player_folder(), start_files.path(), std::filesystem::copy_options::recursive);
        demo = demo_folder.file("menu.dmo");
        InputScript script;
        script.when("the first logo", some_screen, 0)
            .key(platform::VK_SPACE)
            .when("the menu",
                  [this](vantr::game::GameApp& app) {
                      menu_update = app.mUpdateCount;
                      return top_is<gui::MainMenuScreen>()(app);
                  },
                  0)
            .screenshot();
        // Left at once: the close question answered as soon as it takes keys.
        script.click(kMenuX, kExitY)
            .when("the question", settled<gui::ConfirmCloseGameScreen>(), 0)
            .press(platform::VK_RETURN);
        const RecordedRun run = RecordedRun::record(std::move(script), demo);
        if (!run.script_done || run.exit_code != 0)
            throw std::runtime_error("the start to the menu was not recorded: " + run.failure);
        updates = run.updates;
    }

    static const MenuRecording& made()
    {
        static const MenuRecording recording;
        return recording;
    }
};

// Whether the copy's game has begun writing its first screenshot.
bool shot_begun(const GameCopy& copy)
{
    const std::filesystem::path cache = std::filesystem::path(copy.file("cache"));
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator entry(cache, error), end; !error && entry != end;
         entry.increment(error))
        if (entry->path().filename() == "_screenshots")
            return !std::filesystem::is_empty(entry->path(), error);
    return false;
}

void BM_StartToMainMenu(benchmark::State& state, const char* pace)
{
    using Clock = std::chrono::steady_clock;
    const MenuRecording& recording = MenuRecording::made();
    double to_exit = 0;
    for (auto _ : state) {
        auto copy = std::make_unique<GameCopy>();
        copy->take_player_files(recording.start_files.path(), player_folder_below_app_data());
        const std::string parameters = std::string("-play ") + pace + "-demofile='" + recording.demo + "'";
        const Clock::time_point start = Clock::now();
        std::future<int> exit_code = std::async(std::launch::async, [&] { return copy->run(parameters); });
        Clock::time_point menu_shown = start;
        while (exit_code.wait_for(std::chrono::microseconds(500)) != std::future_status::ready)
            if (menu_shown == start && shot_begun(*copy))
                menu_shown = Clock::now();
        to_exit += std::chrono::duration<double>(Clock::now() - start).count();
        if (exit_code.get() != 0 || copy->update_count() != recording.updates || menu_shown == start) {
            state.SkipWithError("the playback did not end as recorded");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(menu_shown - start).count());
    }
    state.counters["to_exit"] = benchmark::Counter(to_exit * 1000, benchmark::Counter::kAvgIterations);
    state.counters["updates"] = recording.updates;
    state.counters["menu_update"] = recording.menu_update;
    state.SetItemsProcessed(state.iterations());
}

} // namespace

// The counter "to_exit" is in milliseconds.
BENCHMARK_CAPTURE(BM_StartToMainMenu, fast_forwarded, "-fastforward ")->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK_CAPTURE(BM_StartToMainMenu, recorded_pace, "")->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// Headless, and with settings and player files in a home of the
// benchmark's own.
int main(int argc, char** argv)
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const testsupport::TempDir home;
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        setenv(name, (home.path() / name).c_str(), 1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
