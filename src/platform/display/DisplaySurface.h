#pragma once

#include "platform/display/BlitEffects.h"
#include "platform/display/ColorKey.h"
#include "platform/display/DisplayResults.h"
#include "platform/display/SurfaceDescription.h"
#include "platform/display/SurfacePixels.h"
#include "platform/display/SurfaceRect.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace platform {

class DisplayClipper;
class DisplayState;

// A surface of a display object: pixels in memory in one pixel format, the
// primary surface (shown in the display's window, with one back buffer in
// full screen), an off-screen surface or a texture. Made by
// DisplayDevice::create_surface; shared by whoever holds it.
//
// Every call answers a result code. A lost surface refuses drawing, locking
// and flipping with DDERR_SURFACELOST until it is restored (its pixels are
// then cleared). A blit or flip into video memory finishes later: until a
// call that waits (DDLOCK_WAIT, DDBLT_WAIT, DDFLIP_WAIT), calls that do not
// wait are refused with DDERR_WASSTILLDRAWING.
class DisplaySurface
{
public:
    DisplaySurface(std::shared_ptr<DisplayState> state, SurfacePixels pixels, uint32_t caps, uint32_t caps2,
                   bool display_format, uint64_t video_bytes);
    ~DisplaySurface();
    DisplaySurface(const DisplaySurface&) = delete;
    DisplaySurface& operator=(const DisplaySurface&) = delete;

    // Size, pitch, pixel format and capabilities.
    ResultCode get_description(SurfaceDescription& description) const;

    // Locks a part (null: all) for direct access: `description` then also
    // gives the address of the part's first pixel. Locks count: every lock
    // needs its unlock. A locked surface takes part in no blit or flip.
    ResultCode lock(const SurfaceRect* area, SurfaceDescription& description, uint32_t flags);
    ResultCode unlock();

    // Copies the `source_area` of `source` (null: all of it) onto `area` of
    // this surface (null: all of it), stretching when the sizes differ;
    // DDBLT_KEYSRC skips the source's colour-key pixels, DDBLT_KEYSRCOVERRIDE
    // those of the effects' key; DDBLT_COLORFILL fills `area` with the
    // effects' fill colour instead (no source). Both surfaces must have the
    // same pixel format. Without a clipper the areas must lie inside their
    // surfaces; with one, the destination is cut to the window.
    ResultCode blit(const SurfaceRect* area, DisplaySurface* source, const SurfaceRect* source_area, uint32_t flags,
                    const BlitEffects* effects);

    // Primary surface of a flip chain: shows the back buffer and makes the
    // shown pixels the back buffer.
    ResultCode flip(uint32_t flags);
    // The attached surface whose capabilities include `caps` (the back buffer).
    ResultCode get_attached_surface(uint32_t caps, std::shared_ptr<DisplaySurface>& attached) const;

    // Only the source-blit key (DDCKEY_SRCBLT); a null key removes it.
    ResultCode set_color_key(uint32_t flags, const ColorKey* key);
    ResultCode get_color_key(uint32_t flags, ColorKey& key) const;

    // The clipper of a primary surface also names the window it is shown in.
    ResultCode set_clipper(std::shared_ptr<DisplayClipper> clipper);
    ResultCode get_clipper(std::shared_ptr<DisplayClipper>& clipper) const;

    ResultCode is_lost() const { return lost_ ? DDERR_SURFACELOST : DD_OK; }
    // Brings a lost surface back with cleared pixels; DDERR_WRONGMODE when it
    // was made in the display's format and the display mode has changed since.
    ResultCode restore();

    // What happens when another program takes the screen or the mode changes.
    void lose();
    // Shows the first buffer of a flip chain again (after an odd number of flips).
    void show_first_buffer();

private:
    bool is_primary() const;
    // Lost and unfinished-drawing checks shared by every drawing call.
    ResultCode ready(bool wait);
    // After a blit or flip: video memory finishes later; the primary is shown.
    void drawn();
    // After the processor wrote the pixels: the primary is shown.
    void shown();

    std::shared_ptr<DisplayState> state_;
    SurfacePixels pixels_;
    uint32_t caps_;
    uint32_t caps2_;
    bool display_format_;  // made in the display mode's format, not one asked for
    uint64_t video_bytes_;
    int lock_count_ = 0;
    bool written_while_locked_ = false;
    bool lost_ = false;
    bool drawing_pending_ = false;
    bool flipped_ = false;
    std::optional<ColorKey> source_key_;
    std::shared_ptr<DisplayClipper> clipper_;
    std::shared_ptr<DisplaySurface> back_buffer_;

    friend class DisplayDevice;  // attaches the back buffer of a flip chain
};

} // namespace platform
