/*
 * Holds what a display object's surfaces share and carries the primary surface's pixels to a
 * window. Construction settles the desktop figures, which serve both as the starting mode and as
 * the one to return to. A change of mode marks the registered surfaces lost, while present() cuts
 * a frame to the visible part of the window and hands it to a presenter tied to one thread. The
 * mutex has to be recursive because locked methods call each other, as set_cooperative_level()
 * does through restore_desktop_mode() and set_mode().
 */
#include "platform/display/DisplayState.h"

#include "platform/display/ClientRectOnScreen.h"
#include "platform/display/DisplaySurface.h"
#include "platform/display/SurfacePixels.h"
#include "platform/display/SurfacePresenter.h"

#include <SDL.h>

#include <algorithm>

namespace platform {

namespace {

// Fills in the desktop figures the machine leaves to the real desktop.
DisplayMachine resolved(DisplayMachine machine)
{
    if (machine.desktop_width > 0 && machine.desktop_height > 0 && machine.monitor_frequency)
        return machine;
    SDL_DisplayMode mode{};
    const bool known = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (known) {
        if (SDL_GetDesktopDisplayMode(0, &mode) != 0)
            mode = SDL_DisplayMode{};
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // Width and height are replaced as a pair: a machine giving 800 by 0 takes both from the
    // desktop, or 1024 by 768 when SDL reports no size.
    if (machine.desktop_width <= 0 || machine.desktop_height <= 0) {
        machine.desktop_width = mode.w > 0 ? mode.w : 1024;
        machine.desktop_height = mode.h > 0 ? mode.h : 768;
    }
    if (!machine.monitor_frequency)
        machine.monitor_frequency = mode.refresh_rate > 0 ? static_cast<uint32_t>(mode.refresh_rate) : 60u;
    return machine;
}

} // namespace

DisplayState::DisplayState(const DisplayMachine& machine)
    : machine_(resolved(machine)), mode_width_(machine_.desktop_width), mode_height_(machine_.desktop_height),
      mode_format_(machine_.desktop_format), refresh_rate_(*machine_.monitor_frequency)
{
}

DisplayState::~DisplayState() = default;

void DisplayState::set_cooperative_level(Window* window, bool exclusive)
{
    std::lock_guard guard(mutex_);
    // Leaving exclusive mode goes back to the desktop mode, which loses the surfaces if size or
    // format differ from it.
    if (exclusive_ && !exclusive)
        restore_desktop_mode();
    cooperative_level_set_ = true;
    exclusive_ = exclusive;
    window_ = window;
    // This can be the call that creates the presenter, and the calling thread then becomes the
    // presenting one.
    if (SurfacePresenter* presenter = presenter_for(window))
        presenter->set_full_screen(exclusive);
}

void DisplayState::set_mode(int width, int height, const PixelFormat& format, uint32_t refresh_rate)
{
    std::lock_guard guard(mutex_);
    // A new refresh rate alone keeps the surfaces, since their size and format still fit.
    if (width != mode_width_ || height != mode_height_ || !(format == mode_format_))
        lose_all_surfaces();
    mode_width_ = width;
    mode_height_ = height;
    mode_format_ = format;
    refresh_rate_ = refresh_rate;
}

void DisplayState::restore_desktop_mode()
{
    set_mode(machine_.desktop_width, machine_.desktop_height, machine_.desktop_format, *machine_.monitor_frequency);
}

bool DisplayState::reserve_video_memory(uint64_t bytes)
{
    std::lock_guard guard(mutex_);
    if (bytes > free_video_memory())
        return false;
    video_memory_used_ += bytes;
    return true;
}

void DisplayState::release_video_memory(uint64_t bytes)
{
    std::lock_guard guard(mutex_);
    // The amount is capped so that the unsigned counter stops at zero instead of wrapping round.
    video_memory_used_ -= std::min(bytes, video_memory_used_);
}

uint64_t DisplayState::free_video_memory() const
{
    const uint64_t total = machine_.video_memory_bytes;
    return total > video_memory_used_ ? total - video_memory_used_ : 0;
}

void DisplayState::add_surface(const std::shared_ptr<DisplaySurface>& surface)
{
    std::lock_guard guard(mutex_);
    // Surfaces are held weakly, so dead entries are swept here to keep the list from growing.
    std::erase_if(surfaces_, [](const std::weak_ptr<DisplaySurface>& s) { return s.expired(); });
    surfaces_.push_back(surface);
}

void DisplayState::lose_all_surfaces()
{
    std::lock_guard guard(mutex_);
    for (const auto& weak : surfaces_) {
        if (auto surface = weak.lock())
            surface->lose();
    }
}

void DisplayState::present(const SurfacePixels& pixels, Window* window)
{
    std::lock_guard guard(mutex_);
    if (!window)
        window = window_;
    SurfacePresenter* presenter = presenter_for(window);
    if (!presenter)
        return;
    if (presenter->full_screen()) {
        presenter->show(pixels, pixels.bounds(), pixels.bounds());
        return;
    }
    const SurfaceRect client = client_rect_on_screen(*window);
    // The primary is laid out in screen coordinates. A client area from -50 to 590 on a 1024-wide
    // primary shows columns 0 to 590, drawn at 50 to 640 within the window.
    const SurfaceRect area{std::max(client.left, 0), std::max(client.top, 0),
                           std::min(client.right, pixels.width()), std::min(client.bottom, pixels.height())};
    if (area.is_empty())
        return;
    const SurfaceRect target{area.left - client.left, area.top - client.top, area.right - client.left,
                             area.bottom - client.top};
    presenter->show(pixels, area, target);
}

SurfacePresenter* DisplayState::presenter_for(Window* window)
{
    if (!window)
        return nullptr;
    const auto thread = std::this_thread::get_id();
    // Until a presenter exists, a call from another thread may still bind one; a failed creation
    // leaves that open.
    if (presenter_ && thread != presenter_thread_)
        return nullptr;
    if (!presenter_ || presenter_window_ != window) {
        presenter_ = SurfacePresenter::for_window(*window);
        presenter_window_ = window;
        presenter_thread_ = thread;
    }
    return presenter_.get();
}

} // namespace platform
