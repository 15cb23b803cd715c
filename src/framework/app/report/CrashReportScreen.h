#pragma once

#include "framework/app/widgets/Widget.h"
#include "framework/app/widgets/WidgetManager.h"
#include "framework/graphics/MemoryImage.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class SurfacePixels;
class SurfacePresenter;
class Window;
struct WindowMessage;
} // namespace platform

namespace Vorn {

// One window of the crash report's own process: a window of the system
// whose client area shows the framework's widgets, painted into a memory
// image and presented whenever they change. It owns its widgets.
class CrashReportScreen
{
public:
    // A window titled `title` whose client area lies at (x, y) on the
    // desktop, `width` x `height` pixels; shown at once.
    CrashReportScreen(const std::wstring& title, int x, int y, int width, int height);
    ~CrashReportScreen();
    CrashReportScreen(const CrashReportScreen&) = delete;
    CrashReportScreen& operator=(const CrashReportScreen&) = delete;

    // Adds the widget to the window and keeps it.
    template <class W>
    W& Add(std::unique_ptr<W> widget)
    {
        W& added = *widget;
        mManager.AddChild(&added);
        added.MarkDirty();
        mWidgets.push_back(std::move(widget));
        return added;
    }
    void SetFocus(Widget& widget) { mManager.SetFocus(&widget); }

    bool Owns(const platform::WindowMessage& message) const;
    // The window's input goes to its widgets; closing it calls mOnClose.
    void Handle(const platform::WindowMessage& message);
    // Paints what changed and presents it.
    void Draw();
    void Hide();
    platform::Window& GetWindow() { return *mWindow; }

    std::function<void()> mOnClose;

private:
    std::unique_ptr<platform::Window> mWindow;
    std::vector<std::unique_ptr<Widget>> mWidgets; // outlive the manager
    WidgetManager mManager{nullptr};
    MemoryImage mImage;
    std::unique_ptr<platform::SurfacePixels> mPixels;
    std::shared_ptr<platform::SurfacePresenter> mPresenter; // kept with the window: it holds the drawing
    bool mHidden = false;
};

} // namespace Vorn
