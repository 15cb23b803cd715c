#pragma once

#include "platform/display/AdapterIdentifier.h"
#include "platform/display/DisplayResults.h"
#include "platform/display/SurfaceDescription.h"

#include <cstdint>
#include <memory>

namespace platform {

class DisplayClipper;
class DisplayState;
class DisplaySurface;
class Window;

// A display object: makes surfaces and clippers, holds the cooperative level
// and the display mode, and answers what the display is (monitor rate, video
// memory, adapter). Stands on the figures of display_machine() as they are
// when it is created. Windows given to it must outlive it and its surfaces.
class DisplayDevice
{
public:
    // A new display object, or the machine's creation_result when that fails.
    static ResultCode create(std::shared_ptr<DisplayDevice>& device);
    ~DisplayDevice();
    DisplayDevice(const DisplayDevice&) = delete;
    DisplayDevice& operator=(const DisplayDevice&) = delete;

    // DDSCL_NORMAL: windowed, the desktop's mode (set back when leaving full
    // screen). DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN: the window covers the
    // desktop and display modes may be set.
    ResultCode set_cooperative_level(Window* window, uint32_t flags);
    // Full screen only; 16 bits per pixel gives the machine's 16-bit layout,
    // 32 gives X8R8G8B8; a refresh rate of 0 keeps the monitor's. A changed
    // mode loses every surface.
    ResultCode set_display_mode(int width, int height, int bits_per_pixel, uint32_t refresh_rate);
    // Size, pixel format and refresh rate of the current mode.
    ResultCode get_display_mode(SurfaceDescription& mode) const;

    // Primary surface (DDSCAPS_PRIMARYSURFACE): the size and format of the
    // mode; with DDSCAPS_FLIP | DDSCAPS_COMPLEX and a back-buffer count of 1,
    // in full screen, with one back buffer. Other surfaces: width and height
    // required, the mode's pixel format unless DDSD_PIXELFORMAT gives one,
    // system memory unless DDSCAPS_VIDEOMEMORY asks for video memory.
    ResultCode create_surface(const SurfaceDescription& description, std::shared_ptr<DisplaySurface>& surface);
    // Flags must be 0.
    ResultCode create_clipper(uint32_t flags, std::shared_ptr<DisplayClipper>& clipper);

    ResultCode get_monitor_frequency(uint32_t& hertz) const;
    // Video memory in bytes: all of it and what surfaces leave free.
    ResultCode get_available_video_memory(uint32_t caps, uint32_t& total, uint32_t& free) const;
    ResultCode get_device_identifier(AdapterIdentifier& identifier, uint32_t flags) const;
    // Shows the first buffer of the primary's flip chain again.
    ResultCode flip_to_gdi_surface();

    // Every surface of this display is lost, as when another program takes
    // the screen.
    void lose_all_surfaces();

private:
    explicit DisplayDevice(std::shared_ptr<DisplayState> state);
    ResultCode create_primary(const SurfaceDescription& description, std::shared_ptr<DisplaySurface>& surface);

    std::shared_ptr<DisplayState> state_;
};

} // namespace platform
