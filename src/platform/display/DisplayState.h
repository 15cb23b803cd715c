#pragma once

#include "platform/display/DisplayMachine.h"
#include "platform/display/PixelFormat.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

class DisplaySurface;
class SurfacePixels;
class SurfacePresenter;
class Window;

// What one display object and all its surfaces share: the machine's figures,
// the cooperative level, the display mode, the video memory in use and the
// window the primary surface is shown in. Guarded by `mutex` wherever
// surfaces of several threads meet it.
class DisplayState
{
public:
    // Copies the machine, filling in the real desktop's size and rate where
    // the machine leaves them open.
    explicit DisplayState(const DisplayMachine& machine);
    ~DisplayState();
    DisplayState(const DisplayState&) = delete;
    DisplayState& operator=(const DisplayState&) = delete;

    const DisplayMachine& machine() const { return machine_; }
    std::recursive_mutex& mutex() { return mutex_; }

    // Cooperative level: null window and not exclusive until it is set.
    bool cooperative_level_set() const { return cooperative_level_set_; }
    bool exclusive() const { return exclusive_; }
    Window* window() const { return window_; }
    void set_cooperative_level(Window* window, bool exclusive);

    // The display mode: the desktop's, or the one set in full screen.
    int mode_width() const { return mode_width_; }
    int mode_height() const { return mode_height_; }
    const PixelFormat& mode_format() const { return mode_format_; }
    uint32_t refresh_rate() const { return refresh_rate_; }
    // Changing the mode loses every surface, as on the real display.
    void set_mode(int width, int height, const PixelFormat& format, uint32_t refresh_rate);
    void restore_desktop_mode();

    // Video memory bookkeeping; reserve answers false when it is used up.
    bool reserve_video_memory(uint64_t bytes);
    void release_video_memory(uint64_t bytes);
    uint64_t free_video_memory() const;

    void add_surface(const std::shared_ptr<DisplaySurface>& surface);
    std::shared_ptr<DisplaySurface> primary() const { return primary_.lock(); }
    void set_primary(const std::shared_ptr<DisplaySurface>& primary) { primary_ = primary; }
    void lose_all_surfaces();

    // Shows the primary surface's pixels in `window` (null: the cooperative
    // window). Only the thread that first showed a frame presents; frames
    // drawn on other threads appear with its next one.
    void present(const SurfacePixels& pixels, Window* window);

private:
    // The window's presenter, bound on the presenting thread; null on any
    // other thread, or when the window cannot render.
    SurfacePresenter* presenter_for(Window* window);

    DisplayMachine machine_;
    std::recursive_mutex mutex_;
    bool cooperative_level_set_ = false;
    bool exclusive_ = false;
    Window* window_ = nullptr;
    int mode_width_;
    int mode_height_;
    PixelFormat mode_format_;
    uint32_t refresh_rate_;
    uint64_t video_memory_used_ = 0;
    std::weak_ptr<DisplaySurface> primary_;
    std::vector<std::weak_ptr<DisplaySurface>> surfaces_;
    std::shared_ptr<SurfacePresenter> presenter_;
    Window* presenter_window_ = nullptr;
    std::thread::id presenter_thread_;
};

} // namespace platform
