/*
 * Implements locking, blitting, flipping and restoring on top of a block of pixels. Drawing calls
 * first pass ready(), which refuses lost or still busy surfaces, then check locks and areas,
 * change the pixels and end in drawn(). That marks video memory as busy and, for a primary
 * surface, presents the pixels through the shared state; the last unlock after writing presents
 * them through shown(). A flip chain is a front surface owning its back buffer, and flipping
 * exchanges their pixels while both objects stay in place.
 */
#include "platform/display/DisplaySurface.h"

#include "platform/display/ClientRectOnScreen.h"
#include "platform/display/DisplayClipper.h"
#include "platform/display/DisplayFlags.h"
#include "platform/display/DisplayState.h"

#include <algorithm>
#include <utility>

namespace platform {

namespace {

bool inside(const SurfaceRect& area, const SurfaceRect& bounds)
{
    return !area.is_empty() && area.left >= bounds.left && area.top >= bounds.top && area.right <= bounds.right &&
           area.bottom <= bounds.bottom;
}

// Areas that do not overlap give an inverted rectangle: 0 to 10 and 20 to 30 yield left 20, right
// 10. The result therefore has to be checked for emptiness before use.
SurfaceRect intersection(const SurfaceRect& a, const SurfaceRect& b)
{
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

// The flags blit() accepts; a bit outside this set makes it answer DDERR_INVALIDPARAMS.
constexpr uint32_t kBlitFlags = DDBLT_COLORFILL | DDBLT_KEYSRC | DDBLT_KEYSRCOVERRIDE | DDBLT_WAIT;

} // namespace

DisplaySurface::DisplaySurface(std::shared_ptr<DisplayState> state, SurfacePixels pixels, uint32_t caps,
                               uint32_t caps2, bool display_format, uint64_t video_bytes)
    : state_(std::move(state)), pixels_(std::move(pixels)), caps_(caps), caps2_(caps2),
      display_format_(display_format), video_bytes_(video_bytes)
{
}

DisplaySurface::~DisplaySurface()
{
    // Returns the amount passed at construction, so the creator must have reserved exactly that
    // much beforehand.
    state_->release_video_memory(video_bytes_);
}

bool DisplaySurface::is_primary() const
{
    return (caps_ & DDSCAPS_PRIMARYSURFACE) != 0;
}

ResultCode DisplaySurface::get_description(SurfaceDescription& description) const
{
    description = SurfaceDescription{};
    description.flags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH | DDSD_PITCH | DDSD_PIXELFORMAT;
    description.width = pixels_.width();
    description.height = pixels_.height();
    description.pitch = pixels_.pitch();
    description.pixel_format = pixels_.format();
    description.caps = caps_;
    description.caps2 = caps2_;
    if (back_buffer_) {
        description.flags |= DDSD_BACKBUFFERCOUNT;
        description.back_buffer_count = 1;
    }
    return DD_OK;
}

// Nothing is really waited for: the pending flag only models unfinished drawing. A waiting call
// clears it, while a call that does not wait leaves it set and is refused again next time. Loss is
// tested first, so waiting cannot hide it.
ResultCode DisplaySurface::ready(bool wait)
{
    if (lost_)
        return DDERR_SURFACELOST;
    if (drawing_pending_ && !wait)
        return DDERR_WASSTILLDRAWING;
    drawing_pending_ = false;
    return DD_OK;
}

void DisplaySurface::drawn()
{
    if (caps_ & DDSCAPS_VIDEOMEMORY)
        drawing_pending_ = true;
    shown();
}

void DisplaySurface::shown()
{
    if (is_primary())
        state_->present(pixels_, clipper_ ? clipper_->window() : nullptr);
}

ResultCode DisplaySurface::lock(const SurfaceRect* area, SurfaceDescription& description, uint32_t flags)
{
    const SurfaceRect part = area ? *area : pixels_.bounds();
    if (!inside(part, pixels_.bounds()))
        return DDERR_INVALIDRECT;
    if (const ResultCode result = ready((flags & DDLOCK_WAIT) != 0); failed(result))
        return result;
    get_description(description);
    description.flags |= DDSD_LPSURFACE;
    description.surface = pixels_.address(part.left, part.top);
    ++lock_count_;
    // The mark survives nested locks: one writing lock among several read-only ones is enough to
    // show the surface at the last unlock.
    if (!(flags & DDLOCK_READONLY))
        written_while_locked_ = true;
    return DD_OK;
}

ResultCode DisplaySurface::unlock()
{
    if (lock_count_ == 0)
        return DDERR_NOTLOCKED;
    // Showing waits for the outermost unlock, so half-written pixels of nested locks are not
    // presented. A lost surface still counts its unlocks but is not shown.
    if (--lock_count_ == 0 && written_while_locked_) {
        written_while_locked_ = false;
        if (!lost_)
            shown();
    }
    return DD_OK;
}

ResultCode DisplaySurface::blit(const SurfaceRect* area, DisplaySurface* source, const SurfaceRect* source_area,
                                uint32_t flags, const BlitEffects* effects)
{
    const bool fill = (flags & DDBLT_COLORFILL) != 0;
    const bool key_override = (flags & DDBLT_KEYSRCOVERRIDE) != 0;
    // A fill needs effects for its colour, a copy needs a source, and the two kinds of colour key
    // exclude each other. The code below dereferences these pointers without further checks.
    if ((flags & ~kBlitFlags) != 0 || (fill && !effects) || (!fill && !source) || (key_override && !effects) ||
        (key_override && (flags & DDBLT_KEYSRC)))
        return DDERR_INVALIDPARAMS;
    const bool wait = (flags & DDBLT_WAIT) != 0;
    if (const ResultCode result = ready(wait); failed(result))
        return result;
    if (!fill && source != this) {
        if (const ResultCode result = source->ready(wait); failed(result))
            return result;
    }
    // For a fill the source may be null, so its lock count is read only when copying.
    if (lock_count_ > 0 || (!fill && source->lock_count_ > 0))
        return DDERR_SURFACEBUSY;

    const SurfaceRect to = area ? *area : pixels_.bounds();
    SurfaceRect clip = pixels_.bounds();
    Window* const window = clipper_ ? clipper_->window() : nullptr;
    // On a primary with a clipper window the destination may reach past the surface, because
    // drawing is cut to the client area. For a client area of 100 to 500, a destination of 50 to
    // 300 draws 100 to 300. Otherwise the destination must lie wholly inside.
    if (window && is_primary()) {
        clip = intersection(clip, client_rect_on_screen(*window));
        if (to.is_empty())
            return DDERR_INVALIDRECT;
    } else if (!inside(to, clip)) {
        return DDERR_INVALIDRECT;
    }

    if (fill) {
        const SurfaceRect part = intersection(to, clip);
        if (!part.is_empty())
            pixels_.fill(part, effects->fill_color);
    } else {
        const SurfaceRect from = source_area ? *source_area : source->pixels_.bounds();
        if (!inside(from, source->pixels_.bounds()))
            return DDERR_INVALIDRECT;
        if (!(source->pixels_.format() == pixels_.format()))
            return DDERR_INVALIDPIXELFORMAT;
        const ColorKey* key = nullptr;
        if (key_override) {
            key = &effects->source_key;
        } else if (flags & DDBLT_KEYSRC) {
            if (!source->source_key_)
                return DDERR_NOCOLORKEY;
            key = &*source->source_key_;
        }
        // The destination is passed uncut, with the clip beside it, because the stretch ratio
        // follows from the full `from` and `to` areas; cutting `to` first would squeeze the
        // picture.
        pixels_.copy(source->pixels_, from, to, clip, key);
    }
    drawn();
    return DD_OK;
}

ResultCode DisplaySurface::flip(uint32_t flags)
{
    if (!back_buffer_)
        return DDERR_NOTFLIPPABLE;
    const bool wait = (flags & DDFLIP_WAIT) != 0;
    if (const ResultCode result = ready(wait); failed(result))
        return result;
    if (const ResultCode result = back_buffer_->ready(wait); failed(result))
        return result;
    if (lock_count_ > 0 || back_buffer_->lock_count_ > 0)
        return DDERR_SURFACEBUSY;
    // Swapping the pixels rather than the objects keeps pointers to both surfaces valid, along
    // with their capabilities, keys and clippers.
    std::swap(pixels_, back_buffer_->pixels_);
    flipped_ = !flipped_;
    drawn();
    return DD_OK;
}

// Undoes an odd flip without going through drawn(), so no pending drawing is recorded. It silently
// does nothing while either buffer is locked, and on a lost surface it swaps but does not present.
void DisplaySurface::show_first_buffer()
{
    if (!flipped_ || !back_buffer_ || lock_count_ > 0 || back_buffer_->lock_count_ > 0)
        return;
    std::swap(pixels_, back_buffer_->pixels_);
    flipped_ = false;
    if (!lost_)
        shown();
}

ResultCode DisplaySurface::get_attached_surface(uint32_t caps, std::shared_ptr<DisplaySurface>& attached) const
{
    attached.reset();
    // All requested bits must be present. Zero is refused explicitly, since an empty mask would
    // match whatever is attached.
    if (!back_buffer_ || caps == 0 || (back_buffer_->caps_ & caps) != caps)
        return DDERR_NOTFOUND;
    attached = back_buffer_;
    return DD_OK;
}

ResultCode DisplaySurface::set_color_key(uint32_t flags, const ColorKey* key)
{
    if (flags != DDCKEY_SRCBLT)
        return DDERR_INVALIDPARAMS;
    if (key)
        source_key_ = *key;
    else
        source_key_.reset();
    return DD_OK;
}

ResultCode DisplaySurface::get_color_key(uint32_t flags, ColorKey& key) const
{
    if (flags != DDCKEY_SRCBLT)
        return DDERR_INVALIDPARAMS;
    if (!source_key_)
        return DDERR_NOCOLORKEY;
    key = *source_key_;
    return DD_OK;
}

ResultCode DisplaySurface::set_clipper(std::shared_ptr<DisplayClipper> clipper)
{
    clipper_ = std::move(clipper);
    return DD_OK;
}

ResultCode DisplaySurface::get_clipper(std::shared_ptr<DisplayClipper>& clipper) const
{
    clipper = clipper_;
    return clipper_ ? DD_OK : DDERR_NOCLIPPERATTACHED;
}

ResultCode DisplaySurface::restore()
{
    if (!lost_)
        return DD_OK;
    if (display_format_) {
        // Primary and back buffers must match the mode's size as well as its format; other
        // surfaces in the display's format need only the format. Those made in a requested format
        // skip the test.
        const bool mode_size = is_primary() || (caps_ & DDSCAPS_BACKBUFFER);
        if (!(pixels_.format() == state_->mode_format()) ||
            (mode_size && (pixels_.width() != state_->mode_width() || pixels_.height() != state_->mode_height())))
            return DDERR_WRONGMODE;
    }
    // Reached only after the mode test, so a refused surface stays lost and can be tried again
    // once the mode is back.
    lost_ = false;
    drawing_pending_ = false;
    pixels_.clear();
    // The back buffer's result becomes the answer, though this surface is already restored by
    // then.
    if (back_buffer_)
        return back_buffer_->restore();
    return DD_OK;
}

// Pixels and lock count are left alone, so a caller holding a lock can still unlock.
void DisplaySurface::lose()
{
    lost_ = true;
    if (back_buffer_)
        back_buffer_->lose();
}

} // namespace platform
