#pragma once

#include "platform/movie/MovieFrameInfo.h"
#include "platform/movie/MovieRect.h"
#include "platform/movie/MovieUnknown.h"

#include <cstdint>

namespace platform {

// The host's side of a movie control drawn without a window of its own:
// what the control asks of the place it sits in while it is active there.
class MovieSite : public MovieUnknown
{
public:
    // The window of the site.
    virtual MovieResult GetWindow(void** window) = 0;
    virtual MovieResult ContextSensitiveHelp(bool enter) = 0;
    // In-place activation and its end.
    virtual MovieResult CanInPlaceActivate() = 0;
    virtual MovieResult OnInPlaceActivate() = 0;
    virtual MovieResult OnUIActivate() = 0;
    // The frame and document windows (null for none), where the control
    // sits and what of it shows, both in the host's window coordinates.
    virtual MovieResult GetWindowContext(MovieUnknown** frame, MovieUnknown** document, MovieRect& position,
                                         MovieRect& clip, MovieFrameInfo& info) = 0;
    virtual MovieResult Scroll(int dx, int dy) = 0;
    virtual MovieResult OnUIDeactivate(bool undoable) = 0;
    virtual MovieResult OnInPlaceDeactivate() = 0;
    virtual MovieResult DiscardUndoState() = 0;
    virtual MovieResult DeactivateAndUndo() = 0;
    virtual MovieResult OnPosRectChange(const MovieRect& position) = 0;
    virtual MovieResult OnInPlaceActivateEx(bool& no_redraw, uint32_t flags) = 0;
    virtual MovieResult OnInPlaceDeactivateEx(bool no_redraw) = 0;
    virtual MovieResult RequestUIActivate() = 0;
    // Windowless operation: the control is drawn by the host and told of
    // the host's input.
    virtual MovieResult CanWindowlessActivate() = 0;
    virtual MovieResult GetCapture() = 0;
    virtual MovieResult SetCapture(bool capture) = 0;
    virtual MovieResult GetFocus() = 0;
    virtual MovieResult SetFocus(bool focus) = 0;
    virtual MovieResult GetDC(const MovieRect* rect, uint32_t flags, void** dc) = 0;
    virtual MovieResult ReleaseDC(void* dc) = 0;
    // The control asks the host to draw it again: a rectangle in the host's
    // window coordinates, or (null) all of it.
    virtual MovieResult InvalidateRect(const MovieRect* rect, bool erase) = 0;
    virtual MovieResult InvalidateRgn(bool erase) = 0;
    virtual MovieResult ScrollRect(int dx, int dy, const MovieRect& scroll, const MovieRect& clip) = 0;
    virtual MovieResult AdjustRect(MovieRect* rect) = 0;
    virtual MovieResult OnDefWindowMessage(uint32_t message, uintptr_t wparam, intptr_t lparam, intptr_t& result) = 0;

protected:
    ~MovieSite() = default;
};

} // namespace platform
