#pragma once

#include "gui/app/BasicScreen.h"
#include "logic/GamePacketClient.h"

#include <atomic>
#include <functional>
#include <list>
#include <memory>
#include <thread>
#include <utility>

namespace vantr::lumora {
class StaticImage;
class TickSource;
}

namespace vantr::game::gui {

class BasicRenderer;
class LoadingAnimation;

// Covers the time in which a new level's pictures are made: one worker thread
// walks the level's renderer list and has each object renderer's picture
// cache built, while the main thread draws the loading animation. Once every
// renderer is visited and the animation has had its minimum time, the screen
// pops itself and tells its owner, which starts the level. Game action 36 or
// the screen's end stops the worker after the renderer it is on.
class LevelLoadingScreen : public BasicScreen
{
public:
    static constexpr char kSkinPath[] = "menu/LevelLoadingScreen";

    // The level desktop's renderers in draw order; the desktop leaves the
    // list unchanged while the worker runs.
    using RendererList = std::list<std::shared_ptr<BasicRenderer>>;
    // Builds one renderer's picture cache on the worker; the level screen's
    // builder does it for object renderers and passes over the others. Its
    // pictures load through the skin's image cache, whose lock keeps them
    // apart from the main thread's loads.
    using CacheBuilder = std::function<void(BasicRenderer&)>;

    // What the worker shares with the main thread. Only `n_loaded` and `stop`
    // cross threads; `position` is the worker's alone once it runs.
    struct LevelLoadingData
    {
        const RendererList* list = nullptr;
        CacheBuilder build_cache;
        RendererList::const_iterator position;
        std::atomic<int> n_loaded{0};
        std::atomic<bool> stop{false};
    };

    // Starts the worker at once. Timed by the loading clock: real time, or
    // the framework's updates while a demo records or plays.
    LevelLoadingScreen(ScreenSystem* system, const RendererList* list, CacheBuilder build_cache);
    LevelLoadingScreen(ScreenSystem* system, const RendererList* list, CacheBuilder build_cache,
                       const vantr::lumora::TickSource& clock);
    // Stops the worker first and waits for it.
    ~LevelLoadingScreen() override;

    // Told once, after the screen has popped itself.
    void set_on_finished(std::function<void()> callback);
    // Asks the worker to stop and waits for it; later calls do nothing.
    void terminate_loading_thread();

    void on_activated() override;
    void on_deactivated() override;
    void on_calculate() override;
    void on_screen_control_draw(Vorn::Graphics* graphics) override;

    int loaded_count() const { return m_data->n_loaded.load(); }
    int total_count() const { return static_cast<int>(m_data->list->size()); }
    bool done() const { return m_done; }
    bool worker_running() const { return m_thread.joinable(); }
    const LoadingAnimation& animation() const { return *m_animation; }

private:
    const vantr::lumora::TickSource& m_clock;
    std::function<void()> m_on_finished;
    bool m_done = false;
    std::unique_ptr<vantr::lumora::StaticImage> m_progress;
    bool m_finished = false;
    std::thread m_thread;
    std::shared_ptr<LevelLoadingData> m_data;
    logic::GamePacketClient m_client;
    std::shared_ptr<LoadingAnimation> m_animation;

    static void loading_worker(LevelLoadingData* data);
    // Whether loading may end this tick; while a demo records or plays the
    // answer is the recording's, and playback waits for its worker.
    bool loading_done(bool visited);
};

} // namespace vantr::game::gui
