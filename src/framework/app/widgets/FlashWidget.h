#pragma once

#include "framework/app/widgets/IntRect.h"
#include "framework/app/widgets/Widget.h"
#include "framework/graphics/Rect.h"

#include <memory>
#include <string>

namespace platform {
class LibraryModule;
class MovieControl;
} // namespace platform

namespace Vorn {

class ControlSite;
class FlashEventListener;
class FlashSink;
class Image;
class MemoryImage;

// Plays a movie inside the widget tree through the movie control of the
// library "flash.ocx" (platform/movie), hosted without a window: the widget
// is the control's site (ControlSite), takes its events (FlashSink), lets it
// draw into an image of the widget's size over the background, within the
// area it asked to redraw, and forwards the left button and the mouse's
// moves to it. It pauses the movie while the application is inactive and
// tells its listener of the movie's end and of its commands. Without the
// control it draws only its background, plays nothing and forwards nothing.
class FlashWidget : public Widget
{
public:
    enum State : int
    {
        STATE_STOPPED = 0, // stopped or paused
        STATE_PLAYING = 1,
        STATE_FINISHED = 2, // final
    };

    int mState = STATE_STOPPED;
    int mId;
    FlashEventListener* mListener; // not owned
    int mPauseCount = 0;
    bool mPausedForInactivity = false; // holds one pause while the application is inactive
    IntRect mDirtyRect;                // what the control asked to redraw, parent coordinates
    bool mNeedsRender = true;
    bool mControlCursorInUse = false;
    bool mPauseWhenInactive = true;
    Image* mBackgroundImage = nullptr; // not owned
    Rect mBackgroundRect; // part of the background image; all of it without a width or height
    Color mBackgroundColor{0, 0, 0, 0}; // filled under the movie when not fully transparent

    FlashWidget(int id, FlashEventListener* listener);
    ~FlashWidget() override;

    // Whether the movie started.
    bool PlayMovie(const std::string& fileName);
    void PauseMovie();
    void ResumeMovie();
    virtual void DrawBackground(Graphics& g);
    // The movie control; null without one. It stays the widget's.
    platform::MovieControl* GetControl() const { return mFlash; }

    void Update() override;
    void Draw(Graphics& g) override;
    void SystemColorsChanged() override;
    void Resize(int x, int y, int width, int height) override;
    using Widget::Resize;
    void MouseLeave() override;
    void MouseMove(int x, int y) override;
    void MouseDown(int x, int y, int button, int clickCount) override;
    using Widget::MouseDown;
    void MouseUp(int x, int y, int button, int clickCount) override;
    using Widget::MouseUp;
    void MouseDrag(int x, int y) override;

private:
    void CreateControl();
    void RebuildRenderImage();
    // Sends a mouse message at widget coordinates to the control.
    void SendMouse(uint32_t message, uintptr_t keys, int x, int y);
    void AdoptControlCursor();
    void UseArrowCursor();

    platform::LibraryModule* mControlLibrary = nullptr;
    ControlSite* mSite = nullptr;                       // referenced
    FlashSink* mSink = nullptr;                         // referenced
    platform::MovieControl* mFlash = nullptr;           // referenced
    platform::MovieControl* mOleObject = nullptr;       // referenced
    platform::MovieControl* mWindowless = nullptr;      // referenced
    std::unique_ptr<MemoryImage> mRenderImage;
};

} // namespace Vorn
