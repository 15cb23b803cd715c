// The level's loading screen: a worker visits every renderer of the list,
// building the picture caches off the main thread; the screen completes
// once all are visited and the animation had its minimum time (at once with
// fast loading, or for an empty list, which is fully loaded), pops itself on
// the next tick while it is on top and tells its owner once. Action 36 and
// the screen's end stop the worker after the cache it is building. While a
// demo records or plays, the end of loading is the recording's.

#include "CampaignFixture.h"

#include "gui/render/BasicRenderer.h"
#include "gui/app/LoadingAnimation.h"
#include "gui/app/ScreenSystem.h"
#include "gui/menus/GameBreakScreen.h"
#include "gui/menus/LevelLoadingScreen.h"
#include "logic/GameAction.h"
#include "logic/GamePacketSender.h"

#include "framework/app/VornAppBase.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

using namespace vantr::game::gui;

namespace {

class PlainRenderer : public BasicRenderer
{
public:
    bool finished() const override { return false; }
    void draw(Vorn::Graphics&) override {}
    void update(float) override {}
};

// Builds nothing: notes which renderer was visited on which thread, after
// an optional pause.
struct CacheLog
{
    std::mutex mutex;
    std::vector<const BasicRenderer*> visited;
    std::vector<std::thread::id> threads;
    std::atomic<int> started{0};
    std::atomic<int> finished{0};
    std::chrono::milliseconds pause{0};

    LevelLoadingScreen::CacheBuilder builder()
    {
        return [this](BasicRenderer& renderer) {
            ++started;
            std::this_thread::sleep_for(pause);
            {
                const std::lock_guard lock(mutex);
                visited.push_back(&renderer);
                threads.push_back(std::this_thread::get_id());
            }
            ++finished;
        };
    }
};

class LevelLoadingScreenTest : public campaigntest::CampaignFixture
{
protected:
    static LevelLoadingScreen::RendererList renderers(int count)
    {
        LevelLoadingScreen::RendererList list;
        for (int i = 0; i < count; ++i)
            list.push_back(std::make_shared<PlainRenderer>());
        return list;
    }

    std::unique_ptr<LevelLoadingScreen> open(const LevelLoadingScreen::RendererList& list)
    {
        auto screen = std::make_unique<LevelLoadingScreen>(app.system.get(), &list, log.builder(), clock);
        screen->set_on_finished([this] { ++finished; });
        app.system->push_modal_screen(screen.get());
        return screen;
    }

    // Ticks until every renderer is visited (the worker is not timed by ticks).
    void wait_visited(const LevelLoadingScreen& screen, int count)
    {
        while (screen.loaded_count() < count)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    menutest::ManualClock clock;
    CacheLog log;
    int finished = 0;
};

} // namespace

TEST_F(LevelLoadingScreenTest, TheWorkerVisitsEveryRendererInOrderOffTheMainThread)
{
    const auto list = renderers(5);
    auto screen = open(list);
    wait_visited(*screen, 5);
    EXPECT_EQ(screen->loaded_count(), 5);
    std::vector<const BasicRenderer*> expected;
    for (const auto& renderer : list)
        expected.push_back(renderer.get());
    EXPECT_EQ(log.visited, expected);
    for (const std::thread::id id : log.threads)
        EXPECT_NE(id, std::this_thread::get_id());
}

TEST_F(LevelLoadingScreenTest, LoadingEndsAfterTheMinimumTimeOrAtOnceWhenFastAndPopsOnTheNextTick)
{
    const struct
    {
        int renderers;
        bool fast;
    } cases[] = {{0, false}, {3, false}, {0, true}, {3, true}};
    for (const auto& c : cases) {
        menutest::DemoDataApp::configure("debug/@fast_level_loading", c.fast ? "true" : "false");
        clock.ms = 0;
        finished = 0;
        const auto list = renderers(c.renderers);
        auto screen = open(list);
        wait_visited(*screen, c.renderers);
        app.system->calculate();
        EXPECT_EQ(screen->done(), c.fast) << c.renderers << c.fast;
        clock.ms = 1000; // the common skin's minimum
        app.system->calculate();
        EXPECT_TRUE(screen->done());
        EXPECT_EQ(screen->animation().percent(), 100) << "an empty list is fully loaded too";
        EXPECT_EQ(finished, c.fast ? 1 : 0) << "the pop comes on the tick after the end";
        app.system->calculate();
        EXPECT_EQ(finished, 1);
        app.system->calculate();
        EXPECT_NE(app.system->top_screen(), screen.get());
        EXPECT_EQ(finished, 1) << "once";
    }
}

TEST_F(LevelLoadingScreenTest, ACoveredScreenWaitsToPopUntilItIsOnTopAgain)
{
    menutest::DemoDataApp::configure("debug/@fast_level_loading", "true");
    const auto list = renderers(0);
    auto screen = open(list);
    app.system->calculate();
    app.system->push_modal_screen(controller->game_break_screen());
    for (int i = 0; i < 3; ++i)
        app.system->calculate();
    EXPECT_TRUE(screen->done());
    EXPECT_EQ(finished, 0);
    app.system->pop_screen();
    app.system->calculate();
    app.system->calculate();
    EXPECT_EQ(finished, 1);
}

TEST_F(LevelLoadingScreenTest, StoppingWaitsForTheCacheBeingBuiltAndVisitsNoMore)
{
    log.pause = std::chrono::milliseconds(30);
    for (const bool by_action : {true, false}) {
        log.started = 0;
        log.finished = 0;
        const auto list = renderers(4);
        auto screen = open(list);
        while (log.started == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (by_action) {
            vantr::game::logic::GameAction stop(36);
            session().packets_sender().send(stop);
            EXPECT_FALSE(screen->worker_running());
        }
        screen.reset();
        EXPECT_EQ(log.started, 1) << by_action;
        EXPECT_EQ(log.finished, 1) << "the cache under way is complete";
        app.system->calculate();
    }
}

TEST_F(LevelLoadingScreenTest, APlayedBackDemoEndsLoadingOnTheRecordedTick)
{
    auto& framework = static_cast<Vorn::VornAppBase&>(app);
    // Recorded on a machine whose loading takes ten ticks of 100 ms.
    framework.mRecordingDemo = true;
    int recorded_ticks = 0;
    {
        const auto list = renderers(2);
        auto screen = open(list);
        wait_visited(*screen, 2);
        for (; !screen->done() && recorded_ticks < 100; ++recorded_ticks) {
            clock.ms += 100;
            app.system->calculate();
        }
    }
    framework.mRecordingDemo = false;
    ASSERT_EQ(recorded_ticks, 10);
    framework.mDemo.mBuffer.RewindRead();
    framework.mDemo.mEventPending = true;
    framework.mPlayingDemo = true;

    // Played back where loading takes longer and the clock stands still.
    log.pause = std::chrono::milliseconds(20);
    clock.ms = 0;
    const auto list = renderers(3);
    auto screen = open(list);
    int ticks = 0;
    for (; !screen->done() && ticks < 100; ++ticks)
        app.system->calculate();
    framework.mPlayingDemo = false;
    EXPECT_EQ(ticks, recorded_ticks);
    EXPECT_EQ(screen->loaded_count(), 3) << "playback waited for its worker";
}
