/*
 * Runs logos through a small state machine shared by two callbacks. on_calculate takes one step
 * off the timer and asks for a repaint; on_screen_control_draw paints the front logo, then lets
 * advance change the phase once the timer has run out. The drawn flag links them, so a second tick
 * before the next drawing changes nothing. After its fade-out a logo is dropped, and the next one
 * starts or the finished callback runs.
 */
#include "lumora/gui/LogoFaderScreen.h"

#include "framework/app/VornAppBase.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "lumora/gui/Control.h"
#include "lumora/gui/ImageLogoFaderObject.h"
#include "lumora/gui/KeyPressEvent.h"
#include "lumora/gui/SelectPressEvent.h"
#include "lumora/gui/SkinSettings.h"

#include <list>

namespace vantr::lumora {

namespace {

enum Phase : int
{
    kIdle = 0,
    kFadingIn = 1,
    kShowing = 2,
    kFadingOut = 3,
};

// Skips the logos on a left press or a key, wherever the cursor is; leaves
// the event unhandled so the screen and the game still see the press.
class CancelControl : public Control
{
public:
    explicit CancelControl(std::function<void()> callback) : m_callback(std::move(callback)) {}

    ActivationResult activate(const events::Event& event) override
    {
        // Accepts just a select press or a key press; a key release, for one, gives a false
        // result.
        return ActivationResult(dynamic_cast<const SelectPressEvent*>(&event) != nullptr ||
                                dynamic_cast<const KeyPressEvent*>(&event) != nullptr);
    }
    HandlingResult handle(const events::Event&) override
    {
        m_callback();
        return HandlingResult();
    }

private:
    std::function<void()> m_callback;
};

// Falls back to the screen size while there is no application object.
math::Dimensions2<int> window_size()
{
    if (Vorn::gVornAppBase)
        return {Vorn::gVornAppBase->mWidth, Vorn::gVornAppBase->mHeight};
    return screen_size();
}

} // namespace

struct LogoFaderScreen::Impl
{
    std::list<std::shared_ptr<LogoFaderObject>> logos; // the one shown first at the front
    std::unique_ptr<Vorn::MemoryImage> background;
    float show_time = 2.0f;
    float fade_time = 2.0f;
    float timer = 0.0f;
    bool drawn = true; // so the first run starts the first fade before any drawing
    int phase = kIdle;
    float time_step = 0.032f;
    std::function<void()> on_finished;
    std::unique_ptr<CancelControl> cancel;

    void finished() const
    {
        if (on_finished)
            on_finished();
    }
};

LogoFaderScreen::LogoFaderScreen(ScreenSystem* system) : BasicScreen(system, ""), m_impl(std::make_unique<Impl>())
{
    const math::Dimensions2<int> size = window_size();
    control().set_position({0, 0});
    control().set_dimensions(size);
    m_impl->cancel = std::make_unique<CancelControl>([this] { skip(); });
    control().add_control(*m_impl->cancel);
    // Drawing dereferences the background, so one must exist from the start.
    set_background_color(Vorn::Color(0, 0, 0));
}

LogoFaderScreen::~LogoFaderScreen() = default;

void LogoFaderScreen::add_image(std::shared_ptr<Vorn::Image> image)
{
    add_logo(std::make_shared<ImageLogoFaderObject>(std::move(image)));
}

void LogoFaderScreen::add_logo(std::shared_ptr<LogoFaderObject> logo)
{
    m_impl->logos.push_back(std::move(logo));
}

void LogoFaderScreen::set_finished_callback(std::function<void()> callback)
{
    m_impl->on_finished = std::move(callback);
}

void LogoFaderScreen::set_time_step(float seconds)
{
    m_impl->time_step = seconds;
}

void LogoFaderScreen::set_show_time(float seconds)
{
    m_impl->show_time = seconds;
}

void LogoFaderScreen::set_fade_time(float seconds)
{
    m_impl->fade_time = seconds;
}

void LogoFaderScreen::set_background_color(const Vorn::Color& color)
{
    // The image takes the window size of this moment; a later call builds a new one.
    const math::Dimensions2<int> size = window_size();
    auto background = std::make_unique<Vorn::MemoryImage>();
    background->Create(size.width, size.height);
    background->Clear();
    background->FillRect(Vorn::Rect(0, 0, size.width, size.height), color, Vorn::DRAWMODE_NORMAL);
    m_impl->background = std::move(background);
}

void LogoFaderScreen::on_calculate()
{
    Impl& impl = *m_impl;
    if (impl.logos.empty()) {
        impl.finished();
        return;
    }
    if (!impl.drawn)
        return;
    impl.drawn = false;
    // Idle with a logo waiting means a fresh start, so the timer is loaded before the step below
    // is taken from it.
    if (impl.phase == kIdle) {
        impl.phase = kFadingIn;
        impl.timer = impl.fade_time;
    }
    impl.timer -= impl.time_step;
    control().invalidate();
}

void LogoFaderScreen::on_screen_control_draw(Vorn::Graphics* g)
{
    Impl& impl = *m_impl;
    // Set before the early return, so ticks go on even when no logo is drawn.
    impl.drawn = true;
    g->DrawImage(*impl.background, 0, 0);
    if (impl.phase == kIdle || impl.logos.empty())
        return;
    float alpha = 1.0f;
    // The timer counts down. With a fade of 2 s and steps of 0.032 s the first frame has (2 -
    // 1.968) / 2 = 0.016, and fading out starts at 0.984.
    if (impl.phase == kFadingIn)
        alpha = (impl.fade_time - impl.timer) / impl.fade_time;
    else if (impl.phase == kFadingOut)
        alpha = 1.0f - (impl.fade_time - impl.timer) / impl.fade_time;
    // The last step may overshoot: after 63 steps the timer is -0.016 and the ratio 1.008. Fading
    // out, it falls below 0 instead, and the logo is not drawn.
    if (alpha > 1.0f)
        alpha = 1.0f;
    if (alpha > 0.0f)
        impl.logos.front()->draw(g, alpha);
    // Runs after the drawing, so the frame that ends a phase is still painted with that phase's
    // opacity.
    advance();
}

void LogoFaderScreen::advance()
{
    Impl& impl = *m_impl;
    if (impl.logos.empty() || impl.timer > 0.0f)
        return;
    switch (impl.phase) {
    case kFadingIn:
        impl.phase = kShowing;
        impl.timer = impl.show_time;
        break;
    case kShowing:
        impl.phase = kFadingOut;
        impl.timer = impl.fade_time;
        break;
    case kFadingOut:
        impl.logos.pop_front();
        if (impl.logos.empty()) {
            // Set to idle before the callback, so a logo the callback adds starts with a full
            // fade-in.
            impl.phase = kIdle;
            impl.finished();
        } else {
            impl.phase = kFadingIn;
            impl.timer = impl.fade_time;
        }
        break;
    default:
        break;
    }
}

void LogoFaderScreen::skip()
{
    m_impl->logos.clear();
    m_impl->finished();
}

} // namespace vantr::lumora
