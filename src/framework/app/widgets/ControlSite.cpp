/*
 * Answers the calls a movie control makes to the place that hosts it. Most answers are fixed
 * results that let activation go ahead or decline a service, without touching the widget. The
 * widget's position and size go out through GetWindowContext, and repaint requests come back
 * through InvalidateRect and InvalidateRgn, which record the area in mDirtyRect and raise
 * mNeedsRender. The object's lifetime follows its reference count.
 */
#include "framework/app/widgets/ControlSite.h"

#include "framework/app/widgets/FlashWidget.h"

namespace Vorn {

using namespace platform;

ControlSite::ControlSite(FlashWidget& widget) : mWidget(widget) {}

MovieResult ControlSite::QueryInterface(MovieInterface id, void** object)
{
    if (object == nullptr)
        return E_INVALIDARG;
    *object = nullptr;
    // The two bases lie at different addresses inside the object, so each id must get the pointer
    // of its own base, and the caller must cast the void pointer back to that same type. An id
    // outside the list gives E_NOTIMPL, a null object and no new reference.
    switch (id) {
    case MovieInterface::Unknown:
    case MovieInterface::OleWindow:
    case MovieInterface::OleInPlaceSite:
    case MovieInterface::OleInPlaceSiteEx:
    case MovieInterface::OleInPlaceSiteWindowless:
    case MovieInterface::ShockwaveFlashEvents:
        *object = static_cast<MovieSite*>(this);
        break;
    case MovieInterface::OleClientSite:
        *object = static_cast<MovieClientSite*>(this);
        break;
    default:
        return E_NOTIMPL;
    }
    // The pointer handed out carries a reference that the caller must release.
    AddRef();
    return S_OK;
}

uint32_t ControlSite::AddRef()
{
    return ++mReferences;
}

// The count is copied to a local because the member is gone after the delete. A call without a
// matching AddRef would wrap 0 to 4294967295 and delete nothing.
uint32_t ControlSite::Release()
{
    const uint32_t left = --mReferences;
    if (left == 0)
        delete this;
    return left;
}

// MovieRect holds edges, not sizes: a 300 by 200 widget at 10, 20 gives 10, 20, 310, 220.
MovieRect ControlSite::WidgetRect() const
{
    return {mWidget.mX, mWidget.mY, mWidget.mX + mWidget.mWidth, mWidget.mY + mWidget.mHeight};
}

// No window: the widget is drawn into the application's.
MovieResult ControlSite::GetWindow(void** window)
{
    if (window != nullptr)
        *window = nullptr;
    return E_FAIL;
}

MovieResult ControlSite::ContextSensitiveHelp(bool) { return S_OK; }
MovieResult ControlSite::CanInPlaceActivate() { return S_OK; }
MovieResult ControlSite::OnInPlaceActivate() { return S_OK; }
MovieResult ControlSite::OnUIActivate() { return S_OK; }

MovieResult ControlSite::GetWindowContext(MovieUnknown** frame, MovieUnknown** document, MovieRect& position,
                                          MovieRect& clip, MovieFrameInfo& info)
{
    // The site is no frame: asking itself for one fails.
    void* found = nullptr;
    if (QueryInterface(MovieInterface::OleInPlaceFrame, &found) != S_OK)
        found = nullptr;
    if (frame != nullptr)
        *frame = static_cast<MovieUnknown*>(found);
    if (document != nullptr)
        *document = nullptr;
    // Position and clip are the same rectangle, so the clip cuts nothing off the widget.
    position = WidgetRect();
    clip = WidgetRect();
    info = MovieFrameInfo{};
    return S_OK;
}

MovieResult ControlSite::Scroll(int, int) { return S_OK; }
MovieResult ControlSite::OnUIDeactivate(bool) { return S_OK; }
MovieResult ControlSite::OnInPlaceDeactivate() { return S_OK; }
MovieResult ControlSite::DiscardUndoState() { return S_OK; }
MovieResult ControlSite::DeactivateAndUndo() { return S_OK; }
MovieResult ControlSite::OnPosRectChange(const MovieRect&) { return S_OK; }
MovieResult ControlSite::OnInPlaceActivateEx(bool&, uint32_t) { return S_OK; }
MovieResult ControlSite::OnInPlaceDeactivateEx(bool) { return S_OK; }
MovieResult ControlSite::RequestUIActivate() { return S_FALSE; }
MovieResult ControlSite::CanWindowlessActivate() { return S_OK; }
// S_FALSE tells the control that it does not have the mouse capture and cannot take it.
MovieResult ControlSite::GetCapture() { return S_FALSE; }
MovieResult ControlSite::SetCapture(bool) { return S_FALSE; }
MovieResult ControlSite::GetFocus() { return S_OK; }
MovieResult ControlSite::SetFocus(bool) { return S_OK; }
MovieResult ControlSite::GetDC(const MovieRect*, uint32_t, void**) { return E_INVALIDARG; }
MovieResult ControlSite::ReleaseDC(void*) { return E_INVALIDARG; }

MovieResult ControlSite::InvalidateRect(const MovieRect* rect, bool)
{
    if (rect == nullptr) {
        mWidget.mDirtyRect = IntRect(mWidget.mX, mWidget.mY, mWidget.mWidth, mWidget.mHeight);
    } else {
        // Turns edges into position and size: 10, 20, 110, 70 becomes a 100 by 50 area at 10, 20.
        const IntRect asked(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top);
        // Requests add up only while a render is pending; after that the old rectangle is stale
        // and is replaced.
        mWidget.mDirtyRect = mWidget.mNeedsRender ? mWidget.mDirtyRect.Union(asked) : asked;
    }
    mWidget.mNeedsRender = true;
    return S_OK;
}

// No region is passed, so the whole widget is marked.
MovieResult ControlSite::InvalidateRgn(bool)
{
    mWidget.mDirtyRect = IntRect(mWidget.mX, mWidget.mY, mWidget.mWidth, mWidget.mHeight);
    mWidget.mNeedsRender = true;
    return S_OK;
}

MovieResult ControlSite::ScrollRect(int, int, const MovieRect&, const MovieRect&) { return S_OK; }

// Accepts the rectangle unchanged.
MovieResult ControlSite::AdjustRect(MovieRect* rect)
{
    return rect != nullptr ? S_OK : E_INVALIDARG;
}

// S_FALSE reports the message as not handled; the result is left untouched.
MovieResult ControlSite::OnDefWindowMessage(uint32_t, uintptr_t, intptr_t, intptr_t&) { return S_FALSE; }

MovieResult ControlSite::SaveObject() { return S_OK; }

MovieResult ControlSite::GetMoniker(void** moniker)
{
    if (moniker != nullptr)
        *moniker = nullptr;
    return E_NOTIMPL;
}

MovieResult ControlSite::GetContainer(void** container)
{
    if (container != nullptr)
        *container = nullptr;
    return E_NOINTERFACE;
}

MovieResult ControlSite::ShowObject() { return E_NOTIMPL; }
MovieResult ControlSite::OnShowWindow(bool) { return E_NOTIMPL; }
MovieResult ControlSite::RequestNewObjectLayout() { return E_NOTIMPL; }

} // namespace Vorn
