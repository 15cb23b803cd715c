#pragma once

#include "lumora/gui/BasicScreen.h"

#include <functional>
#include <memory>

namespace Vorn {
class Color;
class Image;
}

namespace vantr::lumora {

class LogoFaderObject;

// Shows logos one after the other on a plain background: each fades in,
// stays and fades out. Time advances by one step per game tick in which the
// screen was drawn, so a slow display slows the logos down instead of
// skipping them. When the last logo is gone, or on a left press or any key,
// the finished callback runs (and runs again every tick while the screen
// stays with no logo left).
class LogoFaderScreen : public BasicScreen
{
public:
    explicit LogoFaderScreen(ScreenSystem* system);
    ~LogoFaderScreen() override;

    void add_image(std::shared_ptr<Vorn::Image> image);
    void add_logo(std::shared_ptr<LogoFaderObject> logo);
    void set_finished_callback(std::function<void()> callback);
    // Seconds per drawn game tick.
    void set_time_step(float seconds);
    void set_show_time(float seconds);
    void set_fade_time(float seconds);
    void set_background_color(const Vorn::Color& color);

    void on_calculate() override;
    void on_screen_control_draw(Vorn::Graphics* g) override;

    // Drops every logo and reports the end.
    void skip();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;

    void advance();
};

} // namespace vantr::lumora
