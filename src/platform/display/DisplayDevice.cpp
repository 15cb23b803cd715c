/*
 * Checks each request against the cooperative level, the current mode and the machine's figures,
 * then works through a DisplayState that is also handed to the surfaces made here. Full screen has
 * an order: the exclusive level comes first, then the mode, then the primary surface, which takes
 * its size and format from that mode. Video memory is reserved before pixels are allocated, so a
 * request that does not fit is refused early.
 */
#include "platform/display/DisplayDevice.h"

#include "platform/display/DisplayClipper.h"
#include "platform/display/DisplayFlags.h"
#include "platform/display/DisplayMachine.h"
#include "platform/display/DisplayState.h"
#include "platform/display/DisplaySurface.h"
#include "platform/display/SurfacePixels.h"

#include <algorithm>
#include <new>

namespace platform {

namespace {

constexpr int kLargestSide = 16384;
// The sides alone would allow 16384 × 16384 at 4 bytes a pixel, which is 1 GiB, so the total is
// limited as well. 16384 × 4096 at 4 bytes is exactly 256 MiB and still passes.
constexpr uint64_t kLargestSurfaceBytes = uint64_t{256} << 20;

} // namespace

ResultCode DisplayDevice::create(std::shared_ptr<DisplayDevice>& device)
{
    device.reset();
    const DisplayMachine& machine = display_machine();
    if (failed(machine.creation_result))
        return machine.creation_result;
    // The constructor is private, so make_shared could not call it.
    device.reset(new DisplayDevice(std::make_shared<DisplayState>(machine)));
    return DD_OK;
}

DisplayDevice::DisplayDevice(std::shared_ptr<DisplayState> state) : state_(std::move(state)) {}

DisplayDevice::~DisplayDevice() = default;

ResultCode DisplayDevice::set_cooperative_level(Window* window, uint32_t flags)
{
    if (flags == DDSCL_NORMAL) {
        state_->set_cooperative_level(window, false);
        return DD_OK;
    }
    // The flags must match as a whole: one of the two alone, or an extra bit, is refused. Unlike
    // DDSCL_NORMAL, full screen needs a window to cover the desktop with.
    if (flags != (DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN) || !window)
        return DDERR_INVALIDPARAMS;
    // Asked before the state is touched, so a refusal leaves the earlier level in force.
    if (failed(state_->machine().exclusive_result))
        return state_->machine().exclusive_result;
    state_->set_cooperative_level(window, true);
    return DD_OK;
}

ResultCode DisplayDevice::set_display_mode(int width, int height, int bits_per_pixel, uint32_t refresh_rate)
{
    if (!state_->exclusive())
        return DDERR_NOEXCLUSIVEMODE;
    if (width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide ||
        (bits_per_pixel != 16 && bits_per_pixel != 32))
        return DDERR_INVALIDMODE;
    if (failed(state_->machine().display_mode_result))
        return state_->machine().display_mode_result;
    const PixelFormat format =
        bits_per_pixel == 16 ? state_->machine().sixteen_bit_format : PixelFormat::x8r8g8b8();
    state_->set_mode(width, height, format, refresh_rate != 0 ? refresh_rate : *state_->machine().monitor_frequency);
    return DD_OK;
}

ResultCode DisplayDevice::get_display_mode(SurfaceDescription& mode) const
{
    mode = SurfaceDescription{};
    mode.flags = DDSD_WIDTH | DDSD_HEIGHT | DDSD_PITCH | DDSD_PIXELFORMAT | DDSD_REFRESHRATE;
    mode.width = state_->mode_width();
    mode.height = state_->mode_height();
    mode.pixel_format = state_->mode_format();
    // Worked out from the mode itself, so a pitch is reported even when no primary surface exists.
    mode.pitch = static_cast<int32_t>(SurfacePixels::pitch_for(mode.width, mode.pixel_format));
    mode.refresh_rate = state_->refresh_rate();
    return DD_OK;
}

ResultCode DisplayDevice::create_surface(const SurfaceDescription& description,
                                         std::shared_ptr<DisplaySurface>& surface)
{
    surface.reset();
    // The caps field counts only when DDSD_CAPS says it is filled in; otherwise the request is for
    // a plain system-memory surface.
    const uint32_t caps = (description.flags & DDSD_CAPS) ? description.caps : 0;
    if (caps & DDSCAPS_PRIMARYSURFACE)
        return create_primary(description, surface);

    constexpr uint32_t needed = DDSD_WIDTH | DDSD_HEIGHT;
    if ((description.flags & needed) != needed || description.width <= 0 || description.height <= 0)
        return DDERR_INVALIDPARAMS;
    // Flip chains are made only through create_primary, so their caps have no meaning on other
    // surfaces.
    if (caps & (DDSCAPS_FLIP | DDSCAPS_COMPLEX | DDSCAPS_BACKBUFFER | DDSCAPS_FRONTBUFFER))
        return DDERR_INVALIDCAPS;
    if ((caps & DDSCAPS_SYSTEMMEMORY) && (caps & DDSCAPS_VIDEOMEMORY))
        return DDERR_INVALIDCAPS;
    if (description.width > kLargestSide)
        return DDERR_TOOBIGWIDTH;
    if (description.height > kLargestSide)
        return DDERR_TOOBIGHEIGHT;
    // Remembered because the surface is also told, as !own_format, whether it took its format from
    // the mode.
    const bool own_format = (description.flags & DDSD_PIXELFORMAT) != 0;
    const PixelFormat format = own_format ? description.pixel_format : state_->mode_format();
    if (!format.is_supported())
        return DDERR_INVALIDPIXELFORMAT;
    const uint64_t bytes =
        static_cast<uint64_t>(SurfacePixels::pitch_for(description.width, format)) * description.height;
    if (bytes > kLargestSurfaceBytes)
        return DDERR_TOOBIGSIZE;

    const bool video = (caps & DDSCAPS_VIDEOMEMORY) != 0;
    if (video && !state_->reserve_video_memory(bytes))
        return DDERR_OUTOFVIDEOMEMORY;
    // A caller that names neither kind of memory gets system memory, and the surface's caps then
    // say so.
    const uint32_t kept_caps = video ? caps : caps | DDSCAPS_SYSTEMMEMORY;
    try {
        surface = std::make_shared<DisplaySurface>(state_, SurfacePixels(description.width, description.height, format),
                                                   kept_caps, description.caps2, !own_format, video ? bytes : 0);
    } catch (const std::bad_alloc&) {
        // No surface came into being to hand the reservation back, so it is returned here.
        if (video)
            state_->release_video_memory(bytes);
        return DDERR_OUTOFMEMORY;
    }
    state_->add_surface(surface);
    return DD_OK;
}

ResultCode DisplayDevice::create_primary(const SurfaceDescription& description,
                                         std::shared_ptr<DisplaySurface>& surface)
{
    if (!state_->cooperative_level_set())
        return DDERR_NOCOOPERATIVELEVELSET;
    // These come from the mode, so a caller may not give them, even with matching values.
    if (description.flags & (DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT))
        return DDERR_INVALIDPARAMS;
    // Read without testing DDSD_CAPS, because create_surface found the primary bit only after that
    // test.
    const uint32_t caps = description.caps;
    const bool chain = (caps & DDSCAPS_FLIP) != 0;
    if (chain) {
        if (!state_->exclusive())
            return DDERR_NOEXCLUSIVEMODE;
        // A chain has exactly one back buffer, and the caller must state the count. A primary
        // without DDSCAPS_FLIP may carry neither the count nor DDSCAPS_COMPLEX.
        if (!(caps & DDSCAPS_COMPLEX) || !(description.flags & DDSD_BACKBUFFERCOUNT) ||
            description.back_buffer_count != 1)
            return DDERR_INVALIDPARAMS;
    } else if ((caps & DDSCAPS_COMPLEX) || (description.flags & DDSD_BACKBUFFERCOUNT)) {
        return DDERR_INVALIDPARAMS;
    }
    if (state_->primary())
        return DDERR_PRIMARYSURFACEALREADYEXISTS;

    const int width = state_->mode_width();
    const int height = state_->mode_height();
    const PixelFormat format = state_->mode_format();
    const uint64_t bytes = static_cast<uint64_t>(SurfacePixels::pitch_for(width, format)) * height;
    const int buffers = chain ? 2 : 1;
    // Both buffers are reserved in one request, so a chain never gets memory for just one. With
    // rows of 2560 bytes and 480 lines, each buffer takes 1,228,800 bytes and the chain 2,457,600.
    if (!state_->reserve_video_memory(bytes * buffers))
        return DDERR_OUTOFVIDEOMEMORY;
    const uint32_t shared_caps = DDSCAPS_VIDEOMEMORY | (caps & DDSCAPS_3DDEVICE) | (chain ? DDSCAPS_FLIP | DDSCAPS_COMPLEX : 0);
    try {
        surface = std::make_shared<DisplaySurface>(state_, SurfacePixels(width, height, format),
                                                   DDSCAPS_PRIMARYSURFACE | (chain ? DDSCAPS_FRONTBUFFER : 0) |
                                                       shared_caps,
                                                   0, true, bytes);
        if (chain) {
            surface->back_buffer_ = std::make_shared<DisplaySurface>(state_, SurfacePixels(width, height, format),
                                                                     DDSCAPS_BACKBUFFER | shared_caps, 0, true, bytes);
            state_->add_surface(surface->back_buffer_);
        }
    } catch (const std::bad_alloc&) {
        surface.reset();  // gives back what the first buffer reserved
        if (chain)
            state_->release_video_memory(bytes);
        return DDERR_OUTOFMEMORY;
    }
    state_->add_surface(surface);
    // Recorded last, so a failed allocation leaves no primary behind.
    state_->set_primary(surface);
    return DD_OK;
}

ResultCode DisplayDevice::create_clipper(uint32_t flags, std::shared_ptr<DisplayClipper>& clipper)
{
    clipper.reset();
    if (flags != 0)
        return DDERR_INVALIDPARAMS;
    clipper = std::make_shared<DisplayClipper>();
    return DD_OK;
}

ResultCode DisplayDevice::get_monitor_frequency(uint32_t& hertz) const
{
    if (failed(state_->machine().monitor_frequency_result))
        return state_->machine().monitor_frequency_result;
    // This is the current mode's rate, the same one get_display_mode reports.
    hertz = state_->refresh_rate();
    return DD_OK;
}

ResultCode DisplayDevice::get_available_video_memory(uint32_t caps, uint32_t& total, uint32_t& free) const
{
    // The caps only decide whether the question is accepted; the figures are the same for every
    // accepted combination.
    if (caps & ~(DDSCAPS_VIDEOMEMORY | DDSCAPS_TEXTURE | DDSCAPS_OFFSCREENPLAIN | DDSCAPS_3DDEVICE))
        return DDERR_INVALIDCAPS;
    if (failed(state_->machine().video_memory_result))
        return state_->machine().video_memory_result;
    total = state_->machine().video_memory_bytes;
    // The cap at total also guarantees that the 64-bit figure fits in 32 bits.
    free = static_cast<uint32_t>(std::min<uint64_t>(state_->free_video_memory(), total));
    return DD_OK;
}

ResultCode DisplayDevice::get_device_identifier(AdapterIdentifier& identifier, uint32_t flags) const
{
    if (flags != 0)
        return DDERR_INVALIDPARAMS;
    // Taken from this display's own machine figures, not from display_machine() as it is now.
    identifier = state_->machine().adapter;
    return DD_OK;
}

ResultCode DisplayDevice::flip_to_gdi_surface()
{
    const auto primary = state_->primary();
    if (!primary)
        return DDERR_NOTFOUND;
    primary->show_first_buffer();
    return DD_OK;
}

void DisplayDevice::lose_all_surfaces()
{
    state_->lose_all_surfaces();
}

} // namespace platform
