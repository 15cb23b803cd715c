#pragma once

#include "framework/app/widgets/FlagChange.h"
#include "framework/app/widgets/WidgetContainer.h"

#include <climits>
#include <vector>

namespace Vorn {

class MemoryImage;
class WidgetAppHooks;

// The root of the widget tree, driven by the application's main loop: the
// update passes, the draw pass over the widgets that changed, and the input
// operations that decide which widget gets each event. Keeps the hover,
// pressed and focus widgets, the held buttons and keys, and a stack of modal
// widgets that shut off mouse and focus for everything beneath them.
//
// Click codes: negative for the right button, 3 for the middle button,
// anything else for the left button (the click count).
class WidgetManager : public WidgetContainer
{
public:
    enum ButtonBit : int
    {
        BUTTONBIT_LEFT = 1,
        BUTTONBIT_RIGHT = 2,
        BUTTONBIT_MIDDLE = 4,
    };

    // Key codes the toolkit itself looks at.
    static constexpr int KEY_TAB = 9;
    static constexpr int KEY_SHIFT = 16;
    static constexpr int KEY_CONTROL = 17;
    static constexpr int KEY_TABLE_SIZE = 255;
    static constexpr int NO_OVERLAY_PRIORITY = INT_MAX;

    // One PushModalBase: the modal widget and what it replaced.
    struct ModalEntry
    {
        Widget* mModalWidget = nullptr;
        Widget* mPrevBaseModalWidget = nullptr;
        Widget* mPrevFocusWidget = nullptr;
        FlagChange mPrevBelowModalFlagsMod;
    };

    struct OverlayEntry
    {
        Widget* mWidget = nullptr;
        int mPriority = 0;
    };

    Widget* mDefaultTab = nullptr;     // gets typed Tab characters while Ctrl is held
    Graphics* mCurrentG = nullptr;     // set only during PaintDirtyWidgets
    WidgetAppHooks* mApp;              // may be null: no cursor changes, no 3D
    MemoryImage* mImage = nullptr;     // the draw pass paints into it
    Widget* mPopupCommandWidget = nullptr; // a top-level pop-up that a press outside it closes
    std::vector<OverlayEntry> mDeferredOverlays;
    int mMinDeferredOverlayPriority = NO_OVERLAY_PRIORITY;
    bool mHasFocus = true; // the main window is active
    Widget* mFocusWidget = nullptr;
    Widget* mLastDownWidget = nullptr; // the widget the held buttons were pressed on
    Widget* mOverWidget = nullptr;     // the widget under the mouse
    Widget* mBaseModalWidget = nullptr;
    FlagChange mBelowModalFlagsMod;
    FlagChange mDefaultBelowModalFlagsMod{0, 48};
    std::vector<ModalEntry> mModalStack;
    IntRect mMouseDestRect;   // the part of the manager's space shown on the image
    IntRect mMouseSourceRect; // the window area mapped onto it
    bool mMouseIn = false;
    int mLastMouseX = 0;
    int mLastMouseY = 0;
    int mDownButtons = 0;       // pressed and not released (ButtonBit)
    int mActualDownButtons = 0; // held anywhere (ButtonBit)
    bool mKeyDown[KEY_TABLE_SIZE] = {};
    int mWidgetFlags = 61; // every flag but WidgetFlags::AlwaysDirty

    explicit WidgetManager(WidgetAppHooks* app);
    // Leaves the widgets of its tree without a manager.
    ~WidgetManager() override;

    void SetMouseRects(const IntRect& destRect, const IntRect& sourceRect);
    // Window coordinates to the manager's; the source rectangle must not be empty.
    void MapMousePoint(int& x, int& y) const;

    // The update pass; returns the dirty flag.
    bool StepWidgets();
    bool StepWidgetsFraction(float fraction);
    // Draws the dirty, visible top-level widgets into the image; true when
    // any was drawn.
    bool PaintDirtyWidgets();
    void FlushOverlays(int maxPriority);

    bool HandleMouseMove(int x, int y);
    bool HandleMouseDrag(int x, int y);
    bool HandleMouseDown(int x, int y, int clickCode);
    bool HandleMouseUp(int x, int y, int clickCode);
    bool HandleMouseExit(int x, int y);
    void HandleMouseWheel(int delta);
    bool HandleKeyChar(char16_t character);
    bool HandleKeyDown(int keyCode);
    bool HandleKeyUp(int keyCode);

    void AppGotFocus();
    void AppLostFocus();
    // Releases every button still pressed on the pressed widget and forgets it.
    void ReleaseDownWidget();

    // Without a modifier the default one (remove Mouse and Focus) applies.
    void PushModalBase(Widget* widget);
    void PushModalBase(Widget* widget, const FlagChange& belowModalFlagsMod);
    // Acts only when `widget` is the top entry's modal widget.
    void PopModalBase(Widget* widget);
    void SetModalBase(Widget* widget, const FlagChange& belowModalFlagsMod);
    // Clears the modal-stack and default-tab references to a widget that
    // leaves the manager.
    void DropLeavingReferences(Widget* widget);

    void SetFocus(Widget* widget) override;
    void ForgetWidget(Widget* widget) override;

    Widget* FindWidgetAt(int x, int y, int& widgetX, int& widgetY);
    // As FindWidgetAt, but a disabled widget found gives none.
    Widget* TopWidgetAt(int x, int y, int& widgetX, int& widgetY);
    bool IsLeftButtonHeld() const;
    bool IsKeyDown(int keyCode) const;
    FlagsRecord StartFlagsRecord();

    void AddPopupCommandWidget(Widget* widget);
    void RemovePopupCommandWidget();

    // Re-evaluates the hover widget after widgets moved, showed, hid or joined.
    void RefreshMouseOver();
    void TrackMouse(int x, int y);
    void EnterWidget(Widget* widget);
    void LeaveWidget(Widget* widget);
    // Sends a release for each of the left, right and middle bits set.
    void SendButtonUps(Widget* widget, int buttonBits);

private:
    Widget* FindWidgetIn(WidgetContainer& container, int x, int y, int flags, int& widgetX, int& widgetY);
    // Clears the hover widget and tells it the mouse left.
    void DropOverWidget();
    bool LiesBelowModal(Widget* widget, Widget* modal, const FlagChange& belowModalFlagsMod, int flag);
};

} // namespace Vorn
