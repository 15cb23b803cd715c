/*
 * Declares the host object that a windowless movie control talks to, one class behind two
 * interfaces that share a single reference count. The control asks for either interface through
 * QueryInterface, and its repaint requests end up as state in the FlashWidget the site refers to.
 */
#pragma once

#include "platform/movie/MovieClientSite.h"
#include "platform/movie/MovieSite.h"

namespace Vorn {

// A declaration is enough for the reference member; code that reads the widget's fields needs
// FlashWidget.h.
class FlashWidget;

// Where a flash widget's movie control sits: its in-place site without a
// window and, as its second interface, its client site. Counted; deletes
// itself when the last reference goes. The widget outlives every call.
class ControlSite final : public platform::MovieSite, public platform::MovieClientSite
{
public:
    // The new object holds no reference yet, so the creator must call AddRef or QueryInterface
    // before passing it to code that may release it.
    explicit ControlSite(FlashWidget& widget);

    // Each success adds a reference, and a failure with a non-null object sets it to null.
    platform::MovieResult QueryInterface(platform::MovieInterface id, void** object) override;
    uint32_t AddRef() override;
    uint32_t Release() override;

    platform::MovieResult GetWindow(void** window) override;
    platform::MovieResult ContextSensitiveHelp(bool enter) override;
    platform::MovieResult CanInPlaceActivate() override;
    platform::MovieResult OnInPlaceActivate() override;
    platform::MovieResult OnUIActivate() override;
    platform::MovieResult GetWindowContext(platform::MovieUnknown** frame, platform::MovieUnknown** document,
                                           platform::MovieRect& position, platform::MovieRect& clip,
                                           platform::MovieFrameInfo& info) override;
    platform::MovieResult Scroll(int dx, int dy) override;
    platform::MovieResult OnUIDeactivate(bool undoable) override;
    platform::MovieResult OnInPlaceDeactivate() override;
    platform::MovieResult DiscardUndoState() override;
    platform::MovieResult DeactivateAndUndo() override;
    platform::MovieResult OnPosRectChange(const platform::MovieRect& position) override;
    platform::MovieResult OnInPlaceActivateEx(bool& noRedraw, uint32_t flags) override;
    platform::MovieResult OnInPlaceDeactivateEx(bool noRedraw) override;
    // The refusals return S_FALSE, which is not an error code; callers must compare with S_OK.
    platform::MovieResult RequestUIActivate() override;
    platform::MovieResult CanWindowlessActivate() override;
    platform::MovieResult GetCapture() override;
    platform::MovieResult SetCapture(bool capture) override;
    platform::MovieResult GetFocus() override;
    platform::MovieResult SetFocus(bool focus) override;
    platform::MovieResult GetDC(const platform::MovieRect* rect, uint32_t flags, void** dc) override;
    platform::MovieResult ReleaseDC(void* dc) override;
    // A null rectangle means the whole widget. The erase flag is ignored.
    platform::MovieResult InvalidateRect(const platform::MovieRect* rect, bool erase) override;
    platform::MovieResult InvalidateRgn(bool erase) override;
    platform::MovieResult ScrollRect(int dx, int dy, const platform::MovieRect& scroll,
                                     const platform::MovieRect& clip) override;
    platform::MovieResult AdjustRect(platform::MovieRect* rect) override;
    platform::MovieResult OnDefWindowMessage(uint32_t message, uintptr_t wparam, intptr_t lparam,
                                             intptr_t& result) override;

    platform::MovieResult SaveObject() override;
    platform::MovieResult GetMoniker(void** moniker) override;
    platform::MovieResult GetContainer(void** container) override;
    platform::MovieResult ShowObject() override;
    platform::MovieResult OnShowWindow(bool show) override;
    platform::MovieResult RequestNewObjectLayout() override;

private:
    // Private, so the object cannot live on the stack or be deleted from outside; it must be made
    // with new and ends in Release.
    ~ControlSite() = default;

    platform::MovieRect WidgetRect() const;

    // Not owned and not counted.
    FlashWidget& mWidget;
    // A plain integer, not atomic: AddRef and Release must not run on two threads at once.
    uint32_t mReferences = 0;
};

} // namespace Vorn
