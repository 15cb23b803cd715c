/*
 * Puts one pointer shape at a time on show, making the SDL object for it at that moment. The
 * wanted shape is recorded first, even when nothing can be displayed, so that a later call can put
 * it up again. A made object is kept together with one reference on the video subsystem, and both
 * are given up when the next object replaces it.
 */
#include "platform/window/Cursor.h"

#include "platform/window/CursorDisplay.h"
#include "platform/window/DisplayConnection.h"

#include <SDL.h>

#include <array>
#include <memory>

namespace platform {

namespace {

// The video system's object for the shape on show. It holds a reference on
// the video subsystem, because shutting the subsystem down frees every
// cursor object behind our back.
struct ShownCursor
{
    const Cursor* cursor = nullptr;
    SDL_Cursor* made = nullptr;

    // Takes over `next` and the video reference that the caller took for it. The old object is
    // freed before its reference goes, since giving back the last reference shuts the subsystem
    // down.
    void replace(SDL_Cursor* next)
    {
        if (made) {
            SDL_FreeCursor(made);
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
        made = next;
    }
    ~ShownCursor() { replace(nullptr); }
};

ShownCursor& shown_cursor()
{
    static ShownCursor shown;
    return shown;
}

SDL_SystemCursor system_id(Cursor::Kind kind)
{
    switch (kind) {
    case Cursor::Kind::IBeam: return SDL_SYSTEM_CURSOR_IBEAM;
    case Cursor::Kind::Wait: return SDL_SYSTEM_CURSOR_WAIT;
    case Cursor::Kind::SizeNWSE: return SDL_SYSTEM_CURSOR_SIZENWSE;
    case Cursor::Kind::SizeNESW: return SDL_SYSTEM_CURSOR_SIZENESW;
    case Cursor::Kind::SizeWE: return SDL_SYSTEM_CURSOR_SIZEWE;
    case Cursor::Kind::SizeNS: return SDL_SYSTEM_CURSOR_SIZENS;
    case Cursor::Kind::SizeAll: return SDL_SYSTEM_CURSOR_SIZEALL;
    case Cursor::Kind::No: return SDL_SYSTEM_CURSOR_NO;
    case Cursor::Kind::Hand: return SDL_SYSTEM_CURSOR_HAND;
    case Cursor::Kind::Arrow:
    case Cursor::Kind::Image: break;
    }
    return SDL_SYSTEM_CURSOR_ARROW;
}

} // namespace

const Cursor& Cursor::system(Kind kind)
{
    static std::array<std::unique_ptr<Cursor>, static_cast<size_t>(Kind::Image)> cursors;
    // Image has no slot of its own and falls back to slot 0, the arrow.
    const size_t index = kind == Kind::Image ? 0 : static_cast<size_t>(kind);
    auto& slot = cursors[index];
    if (!slot)
        slot.reset(new Cursor(static_cast<Kind>(index)));
    return *slot;
}

Cursor::Cursor(std::vector<uint32_t> pixels, int width, int height, int hot_x, int hot_y)
    : kind_(Kind::Image), pixels_(std::move(pixels)), width_(width), height_(height), hot_x_(hot_x), hot_y_(hot_y)
{
}

Cursor::~Cursor()
{
    if (shown_cursor().cursor == this)
        show(&system(Kind::Arrow));
}

void Cursor::show(const Cursor* cursor)
{
    ShownCursor& shown = shown_cursor();
    // Recorded before the early returns: when the display counter rises from -1 to 0,
    // CursorDisplay shows this shape again.
    shown.cursor = cursor;
    // A failed display takes no new cursor: making one would ask it for an id.
    if (!SDL_WasInit(SDL_INIT_VIDEO) || DisplayConnection::lost())
        return;
    // A lowered display counter hides the pointer whatever its shape.
    if (!cursor || !CursorDisplay::visible()) {
        SDL_ShowCursor(SDL_DISABLE);
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return;
    SDL_Cursor* made = nullptr;
    // A 32 x 32 image needs exactly 1024 pixels; any other count would let SDL read past the
    // vector, so the default arrow is used.
    const bool image_fits = cursor->width_ > 0 && cursor->height_ > 0 &&
                            cursor->pixels_.size() == static_cast<size_t>(cursor->width_) * cursor->height_;
    if (cursor->kind_ != Kind::Image) {
        made = SDL_CreateSystemCursor(system_id(cursor->kind_));
    } else if (image_fits) {
        // The surface borrows the pixels without copying them; the cursor made from it no longer
        // needs either.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<uint32_t*>(cursor->pixels_.data()), cursor->width_, cursor->height_, 32, cursor->width_ * 4,
            SDL_PIXELFORMAT_ARGB8888);
        if (surface) {
            made = SDL_CreateColorCursor(surface, cursor->hot_x_, cursor->hot_y_);
            SDL_FreeSurface(surface);
        }
    }
    SDL_Cursor* shape = made ? made : SDL_GetDefaultCursor();
    if (shape)
        SDL_SetCursor(shape);
    SDL_ShowCursor(SDL_ENABLE);
    // The new shape is already set, so the old object is no longer in use when it is freed. With
    // nothing made, the reference taken above is given back.
    if (made)
        shown.replace(made);
    else
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

const Cursor* Cursor::shown() { return shown_cursor().cursor; }

} // namespace platform
