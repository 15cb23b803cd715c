/*
 * Ties a system window to a widget manager: messages go in through Handle, and Draw carries the
 * widgets' painting out. The window, the memory image and the pixel surface get one size in the
 * constructor, which the row copy in Draw relies on. A close request only runs the owner's
 * callback, so the window stays until the owner acts.
 */
#include "framework/app/report/CrashReportScreen.h"

#include "framework/app/widgets/WidgetInput.h"
#include "framework/graphics/Graphics.h"
#include "platform/display/SurfacePixels.h"
#include "platform/display/SurfacePresenter.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Window.h"

#include <cstring>

namespace Vorn {

CrashReportScreen::CrashReportScreen(const std::wstring& title, int x, int y, int width, int height)
    : mWindow(std::make_unique<platform::Window>(title, width, height, platform::Window::Placement{x, y, true, false}))
    , mPixels(std::make_unique<platform::SurfacePixels>(width, height, platform::PixelFormat::x8r8g8b8()))
{
    mImage.Create(width, height);
    Graphics background(&mImage);
    background.SetColor(Color(212, 208, 200)); // the system's button face
    background.FillRect(0, 0, width, height);
    mManager.mImage = &mImage;
    mManager.SetMouseRects(IntRect(0, 0, width, height), IntRect(0, 0, width, height));
}

CrashReportScreen::~CrashReportScreen()
{
    // The manager is given plain pointers, so the widgets are unlinked while both still exist.
    for (const auto& widget : mWidgets)
        mManager.RemoveChild(widget.get());
}

bool CrashReportScreen::Owns(const platform::WindowMessage& message) const
{
    return message.window == mWindow.get();
}

void CrashReportScreen::Handle(const platform::WindowMessage& message)
{
    if (WidgetInput::Route(mManager, message))
        return;
    if (message.message == platform::WM_CLOSE) {
        if (mOnClose)
            mOnClose();
        return;
    }
    platform::default_window_proc(message);
}

void CrashReportScreen::Draw()
{
    // A hidden screen returns before its widgets are painted, so they stay dirty.
    if (mHidden || !mManager.PaintDirtyWidgets())
        return;
    // The image's rows are packed, so at width 400 row 2 starts at pixel 800; the surface gives
    // its own row addresses.
    const uint32_t* bits = mImage.GetBits();
    for (int row = 0; row < mPixels->height(); ++row)
        std::memcpy(mPixels->address(0, row), bits + static_cast<std::size_t>(row) * mPixels->width(),
                    static_cast<std::size_t>(mPixels->width()) * 4);
    if (!mPresenter)
        mPresenter = platform::SurfacePresenter::for_window(*mWindow);
    if (mPresenter)
        mPresenter->show(*mPixels, mPixels->bounds(), mPixels->bounds());
}

void CrashReportScreen::Hide()
{
    mHidden = true;
    mWindow->hide();
}

} // namespace Vorn
