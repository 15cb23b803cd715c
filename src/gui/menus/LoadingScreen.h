#pragma once

#include "gui/app/BasicScreen.h"

#include <functional>
#include <memory>
#include <string>

namespace vantr::lumora {
class ImagePushButton;
class StaticImage;
class TickSource;
}

namespace vantr::game::gui {

class LoadingAnimation;

// Loads the resource group "Common" in slices of a few milliseconds per
// frame behind the loading animation, so that the window stays alive. It
// closes itself (or shows its continue button) once everything is loaded
// and the animation's minimum time has passed; the frame after, it pops
// and calls the completion callback.
class LoadingScreen : public BasicScreen
{
public:
    // Slices and the animation are timed by the loading clock: real time,
    // or the framework's updates while a demo records or plays.
    LoadingScreen(ScreenSystem* system, const std::string& skin_path);
    LoadingScreen(ScreenSystem* system, const std::string& skin_path, const vantr::lumora::TickSource& clock);
    ~LoadingScreen() override;

    void set_done_callback(std::function<void()> callback);

    void on_activated() override;
    void on_deactivated() override;
    void on_calculate() override;
    void on_screen_control_draw(Vorn::Graphics* graphics) override;

    const LoadingAnimation& animation() const { return *m_animation; }
    bool done() const { return m_done; }
    bool closing() const { return m_closing; }
    vantr::lumora::ImagePushButton& continue_button() const { return *m_continue; }

private:
    const vantr::lumora::TickSource& m_clock;
    std::function<void()> m_done_callback;
    bool m_closing = false;
    std::unique_ptr<vantr::lumora::StaticImage> m_progress;
    bool m_done = false;
    std::unique_ptr<vantr::lumora::ImagePushButton> m_continue;
    std::shared_ptr<LoadingAnimation> m_animation;

    void load_slice();
    void on_all_loaded();
    void close();
};

} // namespace vantr::game::gui
