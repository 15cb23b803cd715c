/*
 * Runs the widget tree from its root: update and draw passes walk it with flags that change at the
 * modal widget, and input becomes callbacks on single widgets. A hit test picks the widget under
 * the mouse, and the hover, pressed and focus pointers carry such choices from one event to the
 * next. A press pins its widget until the last button is released, and moves become drags
 * meanwhile. Callbacks may change the tree, so the hover and pressed pointers are updated before a
 * callback and, where the code goes on with the widget, checked again after it.
 */
#include "framework/app/widgets/WidgetManager.h"

#include "framework/app/widgets/Widget.h"
#include "framework/app/widgets/WidgetAppHooks.h"
#include "framework/app/widgets/WidgetFlags.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/Graphics.h"

#include <algorithm>
#include <cstdint>

namespace Vorn {

namespace {

// The sign is tested first, so a double right click (-2) still gives the right bit; a left double
// click (2) falls through to the left bit.
int ButtonBitOf(int clickCode)
{
    if (clickCode < 0)
        return WidgetManager::BUTTONBIT_RIGHT;
    if (clickCode == 3)
        return WidgetManager::BUTTONBIT_MIDDLE;
    return WidgetManager::BUTTONBIT_LEFT;
}

void ForgetManager(WidgetContainer& container)
{
    for (Widget* child : container.mWidgets) {
        child->mWidgetManager = nullptr;
        ForgetManager(*child);
    }
}

int MapCoordinate(int value, int sourceStart, int sourceSize, int destStart, int destSize)
{
    if (sourceSize == 0)
        return value; // no mapping set up yet
    // The product is taken in 64 bits so that large coordinates cannot overflow before the
    // division. With source start 100 and size 400, destination start 0 and size 800, the value
    // 150 becomes 50 * 800 / 400 + 0 = 100.
    return static_cast<int>(static_cast<int64_t>(value - sourceStart) * destSize / sourceSize + destStart);
}

} // namespace

WidgetManager::WidgetManager(WidgetAppHooks* app) : mApp(app)
{
    mWidgetManager = this;
}

WidgetManager::~WidgetManager()
{
    // The widgets outlive the tree: none may reach this manager afterwards.
    ForgetManager(*this);
}

void WidgetManager::SetMouseRects(const IntRect& destRect, const IntRect& sourceRect)
{
    mMouseDestRect = destRect;
    mMouseSourceRect = sourceRect;
    // The manager's size takes the destination offset as a margin on both sides: an offset of 80
    // and a width of 640 give 80 + 640 + 80 = 800.
    mWidth = destRect.mWidth + 2 * destRect.mX;
    mHeight = destRect.mHeight + 2 * destRect.mY;
}

void WidgetManager::MapMousePoint(int& x, int& y) const
{
    x = MapCoordinate(x, mMouseSourceRect.mX, mMouseSourceRect.mWidth, mMouseDestRect.mX, mMouseDestRect.mWidth);
    y = MapCoordinate(y, mMouseSourceRect.mY, mMouseSourceRect.mHeight, mMouseDestRect.mY,
                      mMouseDestRect.mHeight);
}

// Prepares both flag sets for one walk. With a modal widget the walk starts in the "under" state
// and has to switch when it reaches that widget; without one it is "over" from the start.
FlagsRecord WidgetManager::StartFlagsRecord()
{
    FlagsRecord record;
    record.mOverModalFlags = mWidgetFlags;
    record.mUnderModalFlags = mBelowModalFlagsMod.Apply(mWidgetFlags);
    record.mIsOver = mBaseModalWidget == nullptr;
    return record;
}

bool WidgetManager::StepWidgets()
{
    FlagsRecord record = StartFlagsRecord();
    ++mUpdateCount;
    mLastWidgetUpdateCount = mUpdateCount;
    UpdateTree(record);
    return mDirty;
}

// Runs between full steps and leaves mUpdateCount alone, so only StepWidgets advances the count.
bool WidgetManager::StepWidgetsFraction(float fraction)
{
    FlagsRecord record = StartFlagsRecord();
    UpdateTreeFraction(record, fraction);
    return mDirty;
}

bool WidgetManager::PaintDirtyWidgets()
{
    FlagsRecord record = StartFlagsRecord();
    const auto dirtyCount =
        std::count_if(mWidgets.begin(), mWidgets.end(), [](const Widget* widget) { return widget->mDirty; });
    // Overlays left from an earlier pass must not reach this one.
    mMinDeferredOverlayPriority = NO_OVERLAY_PRIORITY;
    mDeferredOverlays.clear();

    Graphics g(mImage);
    mCurrentG = &g;
    DDImage* surfaceImage = dynamic_cast<DDImage*>(mImage);
    // The cast gives null for no image or for one of another kind, and the unlock below runs only
    // after a lock that succeeded.
    const bool locked = surfaceImage != nullptr && surfaceImage->LockSurface();

    bool drewAny = false;
    if (dirtyCount > 0) {
        Graphics screenG(g);
        // Moves the destination rectangle's corner to the image's origin: with mX = 80, a widget
        // at x = 100 is drawn at 20.
        screenG.Translate(-mMouseDestRect.mX, -mMouseDestRect.mY);
        const bool is3D = mApp != nullptr && mApp->Is3DAccelerated();
        for (Widget* widget : mWidgets) {
            // This comes before the dirty test, because a clean modal widget must still switch the
            // flags for the widgets above it.
            if (widget == mBaseModalWidget)
                record.mIsOver = true;
            // A hidden widget keeps its dirty mark, so it is drawn in the first pass after it is
            // shown.
            if (!widget->mDirty || !widget->mVisible)
                continue;
            Graphics widgetG(screenG);
            if (is3D)
                widgetG.SetLinearBlend(true);
            else
                widgetG.SetFastStretch(true);
            widgetG.Translate(widget->mX, widget->mY);
            widget->DrawTree(record, widgetG);
            widget->mDirty = false;
            drewAny = true;
        }
    }
    // Draws the overlays still waiting, on top of the whole tree. It must happen while mCurrentG
    // is set and the surface is locked.
    FlushOverlays(NO_OVERLAY_PRIORITY);

    if (locked)
        surfaceImage->UnlockSurface();
    mCurrentG = nullptr;
    return drewAny;
}

// Draws deferred overlays in rising priority, one priority per round, and stops before
// maxPriority. Each round draws the entries at the current minimum and finds the next higher one.
// With priorities 2 and 5, a minimum of 2 and maxPriority 5, the first round draws 2, finds 5 and
// returns, leaving 5 for a later call. Outside a draw pass it does nothing.
void WidgetManager::FlushOverlays(int maxPriority)
{
    if (mCurrentG == nullptr)
        return;
    for (;;) {
        int next = NO_OVERLAY_PRIORITY;
        for (OverlayEntry& entry : mDeferredOverlays) {
            Widget* widget = entry.mWidget;
            if (widget == nullptr)
                continue;
            if (entry.mPriority != mMinDeferredOverlayPriority) {
                next = std::min(next, entry.mPriority);
                continue;
            }
            Graphics overlayG(*mCurrentG);
            overlayG.Translate(-mMouseDestRect.mX, -mMouseDestRect.mY);
            overlayG.Translate(widget->mX, widget->mY);
            widget->DrawOnTop(overlayG, entry.mPriority);
            // Emptied so that a later round or call does not draw it again.
            entry.mWidget = nullptr;
        }
        mMinDeferredOverlayPriority = next;
        // No entry is waiting any more, so the list can be dropped; an early return below keeps
        // it.
        if (next == NO_OVERLAY_PRIORITY) {
            mDeferredOverlays.clear();
            return;
        }
        if (next >= maxPriority)
            return;
    }
}

// Searches one container from its topmost child down and recurses into children first. x and y are
// in the container's space; widgetX and widgetY are written only on a hit, in the space of the
// widget found.
Widget* WidgetManager::FindWidgetIn(WidgetContainer& container, int x, int y, int flags, int& widgetX,
                                    int& widgetY)
{
    bool underModal = false;
    // Painting goes forward through the list, so the last child lies on top and has to be asked
    // first.
    for (auto it = container.mWidgets.rbegin(); it != container.mWidgets.rend(); ++it) {
        Widget* widget = *it;
        int widgetFlags = widget->mWidgetFlagsMod.Apply(container.mWidgetFlagsMod.Apply(flags));
        if (underModal)
            widgetFlags = mBelowModalFlagsMod.Apply(widgetFlags);
        // A widget without the Mouse flag, or a hidden one, takes its whole subtree out of the
        // search.
        if ((widgetFlags & WidgetFlags::Mouse) && widget->mVisible) {
            const int localX = x - widget->mX;
            const int localY = y - widget->mY;
            // Children are tried before the widget's own rectangle is tested, so a child that
            // reaches outside its parent can still be hit.
            if (Widget* found = FindWidgetIn(*widget, localX, localY, widgetFlags, widgetX, widgetY))
                return found;
            const IntRect inner = widget->GetInnerRect();
            // The rectangle is compared in the container's space and excludes its far edges: x =
            // 100 with width 50 covers 100 to 149.
            if (widget->mReceivesMouse && x >= inner.mX && x < inner.mX + inner.mWidth && y >= inner.mY &&
                y < inner.mY + inner.mHeight && widget->AcceptsPoint(localX, localY)) {
                widgetX = localX;
                widgetY = localY;
                return widget;
            }
        }
        // Set only after the modal widget itself was tested, so it keeps its flags and just the
        // siblings beneath it lose theirs.
        if (widget == mBaseModalWidget)
            underModal = true;
    }
    return nullptr;
}

Widget* WidgetManager::FindWidgetAt(int x, int y, int& widgetX, int& widgetY)
{
    return FindWidgetIn(*this, x, y, mWidgetFlags, widgetX, widgetY);
}

// A disabled widget still covers what lies under it: the search does not go on to the widget
// below.
Widget* WidgetManager::TopWidgetAt(int x, int y, int& widgetX, int& widgetY)
{
    Widget* widget = FindWidgetAt(x, y, widgetX, widgetY);
    return widget != nullptr && widget->mDisabled ? nullptr : widget;
}

bool WidgetManager::IsLeftButtonHeld() const
{
    return (mActualDownButtons & BUTTONBIT_LEFT) != 0;
}

bool WidgetManager::IsKeyDown(int keyCode) const
{
    return keyCode >= 0 && keyCode < KEY_TABLE_SIZE && mKeyDown[keyCode];
}

void WidgetManager::EnterWidget(Widget* widget)
{
    widget->mIsOver = true;
    widget->MouseEnter();
    if (widget->mHandCursor)
        widget->SetHandCursor(true);
}

void WidgetManager::LeaveWidget(Widget* widget)
{
    widget->mIsOver = false;
    widget->MouseLeave();
    if (widget->mHandCursor)
        widget->SetHandCursor(false);
}

// The pointer is cleared before the callback, so a nested call finds no hover widget and sends no
// second leave.
void WidgetManager::DropOverWidget()
{
    Widget* widget = mOverWidget;
    if (widget == nullptr)
        return;
    mOverWidget = nullptr;
    LeaveWidget(widget);
}

// Moves the hover to the widget under the point: leave for the old one, enter for the new one,
// then a move. When the widget stays the same, a move is sent only if the position changed, so a
// refresh at the old position is silent.
void WidgetManager::TrackMouse(int x, int y)
{
    const bool moved = x != mLastMouseX || y != mLastMouseY;
    mLastMouseX = x;
    mLastMouseY = y;
    int widgetX = 0;
    int widgetY = 0;
    Widget* widget = TopWidgetAt(x, y, widgetX, widgetY);
    if (widget == mOverWidget) {
        if (moved && widget != nullptr)
            widget->MouseMove(widgetX, widgetY);
        return;
    }
    if (mOverWidget != nullptr) {
        DropOverWidget();
        // The leave callback may have changed the tree or tracked the mouse itself.
        if (mOverWidget != nullptr)
            return;
        // The first result may be stale after the leave callback, so the tree is searched again.
        widget = TopWidgetAt(x, y, widgetX, widgetY);
    }
    mOverWidget = widget;
    if (widget == nullptr)
        return;
    EnterWidget(widget);
    // The enter callback may have ended or moved the hover; the move is sent only if this widget
    // still has it.
    if (mOverWidget == widget)
        widget->MouseMove(widgetX, widgetY);
}

// While a widget is pressed, this can only take the hover away; giving it back is left to the next
// drag.
void WidgetManager::RefreshMouseOver()
{
    if (mLastDownWidget == nullptr) {
        if (mMouseIn)
            TrackMouse(mLastMouseX, mLastMouseY);
        return;
    }
    int widgetX = 0;
    int widgetY = 0;
    if (mOverWidget != nullptr && TopWidgetAt(mLastMouseX, mLastMouseY, widgetX, widgetY) != mLastDownWidget)
        DropOverWidget();
}

bool WidgetManager::HandleMouseMove(int x, int y)
{
    if (mDownButtons != 0)
        return HandleMouseDrag(x, y);
    mMouseIn = true;
    TrackMouse(x, y);
    return true;
}

// The pressed widget gets every drag, even outside its bounds, and is the only one that can be
// hovered meanwhile. After a press on no widget, moves give no hover until the release.
bool WidgetManager::HandleMouseDrag(int x, int y)
{
    mMouseIn = true;
    mLastMouseX = x;
    mLastMouseY = y;
    if (mOverWidget != nullptr && mOverWidget != mLastDownWidget)
        DropOverWidget();
    Widget* pressed = mLastDownWidget;
    if (pressed == nullptr)
        return true;
    const Point origin = pressed->GetAbsolutePosition();
    pressed->MouseDrag(x - origin.mX, y - origin.mY);
    // Only the pointer is compared, as the widget may be gone from the tree after its callback.
    if (mLastDownWidget != pressed)
        return true; // the drag released or removed it
    int widgetX = 0;
    int widgetY = 0;
    if (TopWidgetAt(x, y, widgetX, widgetY) == pressed) {
        if (mOverWidget == nullptr) {
            mOverWidget = pressed;
            EnterWidget(pressed);
        }
    } else {
        DropOverWidget();
    }
    return true;
}

bool WidgetManager::HandleMouseDown(int x, int y, int clickCode)
{
    const int bit = ButtonBitOf(clickCode);
    mActualDownButtons |= bit;
    TrackMouse(x, y);
    // The pop-up closes before the target is looked up, so the same press reaches the widget that
    // was beneath it.
    if (mPopupCommandWidget != nullptr && !mPopupCommandWidget->Contains(x, y))
        RemovePopupCommandWidget();

    int widgetX = 0;
    int widgetY = 0;
    Widget* target = TopWidgetAt(x, y, widgetX, widgetY);
    if (mLastDownWidget != nullptr) {
        // Another button is still held on it: every press goes there.
        target = mLastDownWidget;
        widgetX = x - target->mX;
        widgetY = y - target->mY;
    }
    // Recorded before the focus change, so its callbacks see the press, and a removal then can
    // release the button.
    mDownButtons |= bit;
    mLastDownWidget = target;
    if (target == nullptr)
        return true;
    if (target->TakesFocus()) {
        SetFocus(target);
        if (mLastDownWidget != target)
            return true; // the focus change removed it
    }
    target->mIsDown = true;
    target->MouseDown(widgetX, widgetY, clickCode);
    return true;
}

// Passes a release on only if the matching press was recorded here. With left and right held the
// bits are 3; releasing right leaves 1 and keeps the pressed widget, releasing left leaves 0 and
// forgets it.
bool WidgetManager::HandleMouseUp(int x, int y, int clickCode)
{
    const int bit = ButtonBitOf(clickCode);
    mActualDownButtons &= ~bit;
    Widget* pressed = mLastDownWidget;
    const bool pressedHere = pressed != nullptr && (mDownButtons & bit) != 0;
    mDownButtons &= ~bit;
    if (pressedHere) {
        if (mDownButtons == 0)
            mLastDownWidget = nullptr;
        pressed->mIsDown = false;
        pressed->MouseUp(x - pressed->mX, y - pressed->mY, clickCode);
    }
    // After the last release this gives the hover to whatever is now under the mouse.
    TrackMouse(x, y);
    return true;
}

bool WidgetManager::HandleMouseExit(int, int)
{
    // From here on RefreshMouseOver ignores the last position until the mouse comes back; held
    // buttons stay recorded.
    mMouseIn = false;
    DropOverWidget();
    return true;
}

void WidgetManager::HandleMouseWheel(int delta)
{
    if (mFocusWidget != nullptr)
        mFocusWidget->MouseWheel(delta);
}

bool WidgetManager::HandleKeyChar(char16_t character)
{
    // Ctrl+Tab never reaches the focus widget as a character, and is swallowed even without a
    // default tab widget.
    if (character == KEY_TAB && IsKeyDown(KEY_CONTROL)) {
        if (mDefaultTab != nullptr)
            mDefaultTab->KeyChar(character);
        return true;
    }
    if (mFocusWidget != nullptr)
        mFocusWidget->KeyChar(character);
    return true;
}

bool WidgetManager::HandleKeyDown(int keyCode)
{
    if (keyCode >= 0 && keyCode < KEY_TABLE_SIZE)
        mKeyDown[keyCode] = true;
    if (mFocusWidget != nullptr)
        mFocusWidget->KeyDown(keyCode);
    return true;
}

bool WidgetManager::HandleKeyUp(int keyCode)
{
    if (keyCode >= 0 && keyCode < KEY_TABLE_SIZE)
        mKeyDown[keyCode] = false;
    // The release of Tab is swallowed as well while Ctrl is held, though its key-down did go to
    // the focus widget.
    if (keyCode == KEY_TAB && IsKeyDown(KEY_CONTROL))
        return true;
    if (mFocusWidget != nullptr)
        mFocusWidget->KeyUp(keyCode);
    return true;
}

// Takes the focus from the old widget before giving it to the new one. Passing null just clears
// it.
void WidgetManager::SetFocus(Widget* widget)
{
    if (widget == mFocusWidget)
        return;
    Widget* old = mFocusWidget;
    mFocusWidget = nullptr;
    if (old != nullptr)
        old->LostFocus();
    // Tested after the LostFocus callback, which may have taken the new widget out of this
    // manager.
    if (widget == nullptr || widget->mWidgetManager != this)
        return;
    mFocusWidget = widget;
    // While the window is inactive the widget is only remembered; AppGotFocus tells it later.
    if (mHasFocus)
        widget->GotFocus();
}

void WidgetManager::AppGotFocus()
{
    if (mHasFocus)
        return;
    mHasFocus = true;
    if (mFocusWidget != nullptr)
        mFocusWidget->GotFocus();
}

void WidgetManager::AppLostFocus()
{
    if (!mHasFocus)
        return;
    mActualDownButtons = 0;
    // Releases go out while the focus widget still counts as focused, since the window will not
    // see the real ones; no key is left stuck down.
    for (int key = 0; key < KEY_TABLE_SIZE; ++key)
        if (mKeyDown[key])
            HandleKeyUp(key);
    mHasFocus = false;
    // The pointer is kept, so AppGotFocus can give the focus back to the same widget.
    if (mFocusWidget != nullptr)
        mFocusWidget->LostFocus();
}

void WidgetManager::SendButtonUps(Widget* widget, int buttonBits)
{
    static constexpr struct
    {
        int bit;
        int clickCode;
    } kButtons[] = {{BUTTONBIT_LEFT, 1}, {BUTTONBIT_RIGHT, -1}, {BUTTONBIT_MIDDLE, 3}};
    // The bits are sent one by one: 5 gives a left release (1) and then a middle one (3).
    for (const auto& button : kButtons) {
        if ((buttonBits & button.bit) == 0)
            continue;
        widget->mIsDown = false;
        widget->MouseUp(mLastMouseX - widget->mX, mLastMouseY - widget->mY, button.clickCode);
    }
}

void WidgetManager::ReleaseDownWidget()
{
    Widget* pressed = mLastDownWidget;
    const int buttons = mDownButtons;
    if (pressed == nullptr || buttons == 0)
        return;
    // Cleared first, so that a release callback that comes back here finds nothing to release.
    mLastDownWidget = nullptr;
    mDownButtons = 0;
    SendButtonUps(pressed, buttons);
}

// Ends the hover, press, focus and base modal roles of this one widget, with the callbacks each
// loss calls for. Its children and the modal stack are not looked at.
void WidgetManager::ForgetWidget(Widget* widget)
{
    if (widget == mOverWidget)
        DropOverWidget();
    if (widget == mLastDownWidget) {
        const int buttons = mDownButtons;
        mLastDownWidget = nullptr;
        mDownButtons = 0;
        SendButtonUps(widget, buttons);
    }
    if (widget == mFocusWidget) {
        mFocusWidget = nullptr;
        widget->LostFocus();
    }
    if (widget == mBaseModalWidget)
        mBaseModalWidget = nullptr;
}

void WidgetManager::DropLeavingReferences(Widget* widget)
{
    for (ModalEntry& entry : mModalStack) {
        // The null left here tells PopModalBase to go on to the entry below.
        if (entry.mPrevBaseModalWidget == widget)
            entry.mPrevBaseModalWidget = nullptr;
        if (entry.mPrevFocusWidget == widget)
            entry.mPrevFocusWidget = nullptr;
    }
    if (mDefaultTab == widget)
        mDefaultTab = nullptr;
}

// A widget counts only if the modifier really removes the given flag: one that leaves Mouse on
// lets the hover and the press beneath the modal widget go on.
bool WidgetManager::LiesBelowModal(Widget* widget, Widget* modal, const FlagChange& belowModalFlagsMod, int flag)
{
    // Without a modal widget nothing lies beneath one.
    return widget != nullptr && modal != nullptr && (belowModalFlagsMod.mRemoveFlags & flag) != 0 &&
           LiesBelow(widget, modal);
}

void WidgetManager::SetModalBase(Widget* widget, const FlagChange& belowModalFlagsMod)
{
    // The new base is in place before any callback runs, so a hit test made from one already obeys
    // it.
    mBaseModalWidget = widget;
    mBelowModalFlagsMod = belowModalFlagsMod;
    if (LiesBelowModal(mOverWidget, widget, belowModalFlagsMod, WidgetFlags::Mouse))
        DropOverWidget();
    if (LiesBelowModal(mLastDownWidget, widget, belowModalFlagsMod, WidgetFlags::Mouse)) {
        Widget* pressed = mLastDownWidget;
        const int buttons = mDownButtons;
        mLastDownWidget = nullptr;
        mDownButtons = 0;
        SendButtonUps(pressed, buttons);
    }
    if (LiesBelowModal(mFocusWidget, widget, belowModalFlagsMod, WidgetFlags::Focus)) {
        Widget* focus = mFocusWidget;
        mFocusWidget = nullptr;
        focus->LostFocus();
    }
}

void WidgetManager::PushModalBase(Widget* widget)
{
    PushModalBase(widget, mDefaultBelowModalFlagsMod);
}

void WidgetManager::PushModalBase(Widget* widget, const FlagChange& belowModalFlagsMod)
{
    // Saved before SetModalBase, which may clear the focus that the pop has to restore.
    mModalStack.push_back({widget, mBaseModalWidget, mFocusWidget, mBelowModalFlagsMod});
    SetModalBase(widget, belowModalFlagsMod);
}

void WidgetManager::PopModalBase(Widget* widget)
{
    if (mModalStack.empty() || mModalStack.back().mModalWidget != widget)
        return;
    // Say A, B and C were pushed in turn and B has left. Popping C finds no previous widget, so
    // B's entry is popped too, and its previous widget A becomes the base again.
    while (!mModalStack.empty()) {
        const ModalEntry entry = mModalStack.back();
        // An entry whose previous modal widget has left goes with the one below it.
        const bool last = entry.mPrevBaseModalWidget != nullptr || mModalStack.size() == 1;
        SetModalBase(entry.mPrevBaseModalWidget, entry.mPrevBelowModalFlagsMod);
        // A focus that survived the change is kept; the saved one fills only an empty place.
        if (mFocusWidget == nullptr) {
            mFocusWidget = entry.mPrevFocusWidget;
            if (mFocusWidget != nullptr)
                mFocusWidget->GotFocus();
        }
        mModalStack.pop_back();
        if (last)
            break;
    }
}

void WidgetManager::AddPopupCommandWidget(Widget* widget)
{
    mPopupCommandWidget = widget;
    AddChild(widget);
}

void WidgetManager::RemovePopupCommandWidget()
{
    Widget* widget = mPopupCommandWidget;
    if (widget == nullptr)
        return;
    // Cleared before the removal, so a nested call finds no pop-up and does not remove it twice.
    mPopupCommandWidget = nullptr;
    RemoveChild(widget);
}

} // namespace Vorn
