// The input messages VornAppBase hands to the application, rebuilt from
// what a demo records so that live and replayed runs see the same ones.

#include "framework/app/VornAppBase.h"

#include "framework/app/widgets/WidgetManager.h"

namespace Vorn {

using namespace platform;

namespace {

// A recorded button click code (1 or 2 left, -1 or -2 right, 3 middle) as
// its message.
uint32_t ButtonMessage(bool down, int clickCode)
{
    if (clickCode == 3)
        return down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
    if (clickCode < 0)
        return down ? (clickCode == -2 ? WM_RBUTTONDBLCLK : WM_RBUTTONDOWN) : WM_RBUTTONUP;
    return down ? (clickCode == 2 ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN) : WM_LBUTTONUP;
}

} // namespace

void VornAppBase::ForwardLiveInput(const WindowMessage& message)
{
    const uint32_t id = message.message;
    WindowMessage forwarded{message.window, id, message.wparam, message.lparam};
    if (id >= WM_MOUSEMOVE && id <= WM_MBUTTONUP) {
        ForwardMouseMove(message.window, low_word_signed(message.lparam), high_word_signed(message.lparam));
        if (id == WM_MOUSEMOVE)
            return;
        forwarded.wparam = 0;
        ForwardInputMessage(forwarded);
        return;
    }
    switch (id) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP: {
        DemoEventStream::Event event;
        event.mKind = id == WM_KEYDOWN || id == WM_SYSKEYDOWN ? DemoEventStream::KEY_DOWN : DemoEventStream::KEY_UP;
        event.mValue = static_cast<int>(message.wparam);
        ForwardDemoInput(event);
        break;
    }
    case WM_CHAR:
        forwarded.lparam = 1;
        ForwardInputMessage(forwarded);
        break;
    case WM_MOUSEWHEEL: {
        const int notches = high_word_signed(static_cast<intptr_t>(message.wparam)) / WHEEL_DELTA;
        ForwardInputMessage({message.window, WM_MOUSEWHEEL, make_wparam(0, notches * WHEEL_DELTA), 0});
        break;
    }
    default:
        break;
    }
}

void VornAppBase::ForwardMouseMove(Window* window, int x, int y)
{
    // A demo keeps a move only where the pointer went somewhere else. A
    // move of nothing (one that comes with a button, say) handed over live
    // would never come in the playback, and it is not nothing to the
    // application: once its screens have changed it settles what lies
    // under the pointer.
    if (x == mForwardedMouseX && y == mForwardedMouseY)
        return;
    mForwardedMouseX = x;
    mForwardedMouseY = y;
    ForwardInputMessage({window, WM_MOUSEMOVE, 0, make_lparam(x, y)});
}

void VornAppBase::ForwardDemoInput(const DemoEventStream::Event& event)
{
    Window* window = mMainWindow.get();
    const intptr_t position = make_lparam(event.mX, event.mY);
    if (event.mIsShort) {
        if (event.mKind == DemoEventStream::SHORT_MOUSE_MOVE)
            ForwardMouseMove(window, event.mX, event.mY);
        else
            ForwardInputMessage({window, ButtonMessage(event.mFlag, event.mValue), 0, position});
        return;
    }
    switch (event.mKind) {
    case DemoEventStream::MOUSE_MOVE:
        ForwardMouseMove(window, event.mX, event.mY);
        break;
    case DemoEventStream::KEY_DOWN: {
        const bool held = mWidgetManager->IsKeyDown(event.mValue);
        const intptr_t lparam = 1 | (held ? static_cast<intptr_t>(KEY_PREVIOUS_STATE_BIT) : 0);
        ForwardInputMessage({window, WM_KEYDOWN, static_cast<uintptr_t>(event.mValue), lparam});
        break;
    }
    case DemoEventStream::KEY_UP:
        ForwardInputMessage({window, WM_KEYUP, static_cast<uintptr_t>(event.mValue), 1});
        break;
    case DemoEventStream::CHARACTER:
        ForwardInputMessage({window, WM_CHAR, static_cast<uintptr_t>(event.mValue), 1});
        break;
    case DemoEventStream::MOUSE_WHEEL:
        ForwardInputMessage({window, WM_MOUSEWHEEL, make_wparam(0, event.mValue * WHEEL_DELTA), 0});
        break;
    case DemoEventStream::MOUSE_LEFT:
        ForwardInputMessage({window, WM_MOUSELEAVE, 0, 0});
        break;
    default:
        break;
    }
}

} // namespace Vorn
