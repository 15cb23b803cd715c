// What a still screen costs the player's machine: the game's application in
// a real window of a virtual X display, with the player's default settings
// (3D on), held on the main menu and on the dark room (pointer still) for
// 20 seconds each. Measured are the process's CPU seconds (every thread's:
// the video system's too) per wall second, the frames presented per second
// and, of those, the ones identical to the frame before. Once with the
// renderer the game takes when none is named, once with the video system's
// OpenGL renderer (its own default on X) and once with its software renderer.
// The demo recorder drives the game to the screen; the "live" cases stop
// recording there, so that the seconds measured are a player's.
// Each screen runs in a child of this program on a display of its own; the
// iteration time is the wall time of the 20 seconds.
#include "CpuTime.h"
#include "RunSteps.h"

#include "framework/graphics/DDInterface.h"
#include "gui/menus/MainMenuScreen.h"
#include "platform/display/DisplaySurface.h"
#include "platform/display/DisplayFlags.h"
#include "platform/display/SurfaceDescription.h"
#include "support/TempDir.h"
#include "support/XvfbChild.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace {

using namespace maintest;
using vantr::game::GameApp;

constexpr char kChildVariable[] = "VANTREL_STILL_SCREEN_CHILD";
constexpr char kLiveVariable[] = "VANTREL_STILL_SCREEN_LIVE";
constexpr double kSeconds = 20;

double process_cpu_seconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The pixels the display shows from, hashed.
size_t shown_frame_hash(GameApp& app)
{
    Vorn::DDInterface* display = app.mDisplay.get();
    if (display == nullptr)
        return 0;
    platform::DisplaySurface* shown =
        display->mVideoOnlyDraw ? display->mSecondarySurface.get() : display->mDrawSurface.get();
    platform::SurfaceDescription locked;
    if (shown == nullptr || platform::failed(shown->lock(nullptr, locked, platform::DDLOCK_WAIT | platform::DDLOCK_READONLY)))
        return 0;
    const std::string_view bytes(static_cast<const char*>(locked.surface),
                                 static_cast<size_t>(locked.pitch) * static_cast<size_t>(locked.height));
    const size_t hash = std::hash<std::string_view>()(bytes);
    shown->unlock();
    return hash;
}

// Looks at the game after every update for the measured seconds: each
// present's frame is compared with the one before. The time spent looking
// is taken off the CPU figure. The game ends after them.
class StillWatch
{
public:
    explicit StillWatch(bool live) : m_live(live) {}

    bool operator()(GameApp& app)
    {
        const double looking = thread_cpu_seconds();
        if (m_started.time_since_epoch().count() == 0) {
            m_started = std::chrono::steady_clock::now();
            // The recording only brought the game here: a recorded game
            // draws at its ticks alone, a player's at every update.
            if (m_live)
                app.mRecordingDemo = false;
            m_cpu = process_cpu_seconds();
            m_draws = app.mDrawCount;
            m_hash = shown_frame_hash(app);
        } else if (app.mDrawCount != m_last_draws) {
            const size_t hash = shown_frame_hash(app);
            m_identical += hash == m_hash;
            m_hash = hash;
        }
        m_last_draws = app.mDrawCount;
        m_looking += thread_cpu_seconds() - looking;
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - m_started).count();
        if (wall < kSeconds)
            return false;
        std::printf("figures %.4f %.3f %.3f %.3f %d\n", (process_cpu_seconds() - m_cpu - m_looking) / wall,
                    (app.mDrawCount - m_draws) / wall, m_identical / wall, wall, app.mSleepCount);
        std::fflush(stdout);
        app.ShutdownApp();
        return true;
    }

private:
    bool m_live;
    std::chrono::steady_clock::time_point m_started{};
    double m_cpu = 0;
    double m_looking = 0;
    int m_draws = 0;
    int m_last_draws = 0;
    int m_identical = 0;
    size_t m_hash = 0;
};

// The child: the screen's run, its figures printed.
int run_child(const std::string& screen)
{
    start_afresh(true);
    testsupport::TempDir demo_folder;
    const auto watch = std::make_shared<StillWatch>(std::getenv(kLiveVariable) != nullptr);
    const InputScript::Condition measured = [watch](GameApp& app) { return (*watch)(app); };
    RecordedRun run;
    if (screen == "menu") {
        InputScript script = first_start_named("Ann");
        script.move(kRestX, kRestY).when("the still menu", measured, 0);
        run = RecordedRun::record(std::move(script), demo_folder.file("still.dmo"));
    } else {
        InputScript script = first_player_named("Ann");
        close_the_lesson(script, "the dark room's first lesson")
            .when("the dark room", level_running)
            .move(kRestX, kRestY)
            .pause(100)
            .when("the still dark room", measured, 0);
        run = RecordedRun::record(std::move(script), demo_folder.file("still.dmo"), developer_start_at("1;2"));
    }
    if (!run.script_done) {
        std::printf("failed: %s\n", run.failure.c_str());
        return 1;
    }
    return 0;
}

void BM_StillScreen(benchmark::State& state, const char* screen, const char* renderer, bool live)
{
    if (live)
        setenv(kLiveVariable, "1", 1);
    else
        unsetenv(kLiveVariable);
    if (*renderer)
        setenv("SDL_RENDER_DRIVER", renderer, 1);
    else
        unsetenv("SDL_RENDER_DRIVER");
    double cpu = 0, presents = 0, identical = 0, sleeps = 0;
    for (auto _ : state) {
        const testsupport::XvfbChildResult child = testsupport::run_under_xvfb(kChildVariable, screen);
        const size_t at = child.output.find("figures ");
        double wall = 0;
        int sleep_count = 0;
        if (!child.xvfb_found || child.status != 0 || at == std::string::npos ||
            std::sscanf(child.output.c_str() + at, "figures %lf %lf %lf %lf %d", &cpu, &presents, &identical, &wall,
                        &sleep_count) != 5) {
            state.SkipWithError(("the still screen was not measured:\n" + child.output).c_str());
            break;
        }
        sleeps = sleep_count;
        state.SetIterationTime(wall);
    }
    state.counters["cpu_s_per_s"] = cpu;
    state.counters["presents_per_s"] = presents;
    state.counters["identical_per_s"] = identical;
    state.counters["sleep_count"] = sleeps;
}

} // namespace

BENCHMARK_CAPTURE(BM_StillScreen, menu_default_renderer, "menu", "", false)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_StillScreen, menu_default_renderer_live, "menu", "", true)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_StillScreen, menu_opengl_renderer, "menu", "opengl", false)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_StillScreen, menu_software_renderer, "menu", "software", false)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_StillScreen, dark_room_default_renderer, "dark_room", "", false)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_StillScreen, dark_room_default_renderer_live, "dark_room", "", true)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_StillScreen, dark_room_opengl_renderer, "dark_room", "opengl", false)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_StillScreen, dark_room_software_renderer, "dark_room", "software", false)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// The parent runs the benchmarks; a child (on its virtual display, named
// by the filter argument the display's runner passes) runs one screen.
int main(int argc, char** argv)
{
    if (std::getenv(kChildVariable) != nullptr) {
        constexpr std::string_view kFilter = "--gtest_filter=";
        for (int i = 1; i < argc; ++i)
            if (std::string_view(argv[i]).starts_with(kFilter))
                return run_child(std::string(argv[i] + kFilter.size()));
        return 2;
    }
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
