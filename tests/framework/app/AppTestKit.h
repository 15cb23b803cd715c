#pragma once

#include "framework/app/VornAppBase.h"
#include "framework/app/widgets/Widget.h"
#include "framework/app/widgets/WidgetManager.h"
#include "platform/system/Clock.h"
#include "platform/window/ScreenSaver.h"
#include "platform/window/WindowMessage.h"

#include <functional>
#include <string>
#include <vector>

namespace apptest {

// An application object whose presents take a set time on the injected
// clock, and which keeps what it hands to the sound services.
class TestApp : public Vorn::VornAppBase
{
public:
    int mPresents = 0;
    uint32_t mPresentMs = 0;
    bool mFakePresent = true; // false: present through the real display
    std::vector<int> mUpdatesAtPresent;
    std::vector<float> mFractions;
    std::vector<double> mMusicVolumes;
    std::vector<double> mSfxVolumes;
    std::vector<std::string> mHooks;
    std::vector<platform::WindowMessage> mForwarded; // what the application was handed
    std::vector<int> mForwardedUpdates;              // and at which update count
    std::function<void()> mOnUpdate;
    std::function<void()> mOnPresent;

    void PresentFrame(const Vorn::Rect* rect) override
    {
        if (!mFakePresent) {
            VornAppBase::PresentFrame(rect);
            return;
        }
        ++mPresents;
        mUpdatesAtPresent.push_back(mUpdateCount);
        if (mOnPresent)
            mOnPresent();
        if (platform::FakeClock* clock = platform::FakeClock::current())
            clock->advance_ms(mPresentMs);
    }
    void FrameUpdate() override
    {
        VornAppBase::FrameUpdate();
        if (mOnUpdate)
            mOnUpdate();
    }
    void FractionalUpdate(float fraction) override
    {
        mFractions.push_back(fraction);
        VornAppBase::FractionalUpdate(fraction);
    }
    void GotFocus() override { mHooks.push_back("gotfocus"); }
    void LostFocus() override { mHooks.push_back("lostfocus"); }
    void CloseRequest() override { mHooks.push_back("close"); }
    void ForwardInputMessage(const platform::WindowMessage& message) override
    {
        mForwarded.push_back(message);
        mForwardedUpdates.push_back(mUpdateCount);
    }

    // Hands a message to the window procedure as the pump does.
    intptr_t Send(uint32_t message, uintptr_t wparam = 0, intptr_t lparam = 0, platform::Window* window = nullptr)
    {
        return WindowProc({window ? window : mMainWindow.get(), message, wparam, lparam});
    }

protected:
    void ApplyMusicVolume(double volume) override { mMusicVolumes.push_back(volume); }
    void ApplySfxVolume(double volume) override { mSfxVolumes.push_back(volume); }
};

// A widget that logs the raw click codes, keys and wheel turns it gets and
// can mark itself dirty on every update.
class InputWidget : public Vorn::Widget
{
public:
    std::vector<std::string> mLog;
    bool mDirtyEachUpdate = false;
    int mUpdates = 0;
    int mFractionUpdates = 0;

    InputWidget(int width, int height)
    {
        mWidth = width;
        mHeight = height;
    }
    void Update() override
    {
        Widget::Update();
        ++mUpdates;
        if (mDirtyEachUpdate)
            MarkDirty();
    }
    void UpdateFraction(float) override { ++mFractionUpdates; }
    using Widget::MouseDown;
    using Widget::MouseUp;
    void MouseDown(int x, int y, int clickCode) override
    {
        mLog.push_back("down " + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(clickCode));
    }
    void MouseUp(int x, int y, int clickCode) override
    {
        mLog.push_back("up " + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(clickCode));
    }
    void MouseWheel(int delta) override { mLog.push_back("wheel " + std::to_string(delta)); }
    void KeyDown(int key) override { mLog.push_back("key " + std::to_string(key)); }
    void KeyChar(char16_t character) override { mLog.push_back("char " + std::to_string(int{character})); }
};

// The system screen saver as a test sets it, in charge while it lives. Like
// the video system, it starts held off until the application allows it.
class FakeScreenSaver : public platform::ScreenSaver
{
public:
    int mTimeoutSeconds = 10;
    bool mActive = true;
    bool mRunning = false;
    uint32_t mLastInput = 0;
    bool mAllowed = false;

    FakeScreenSaver() { install(this); }
    ~FakeScreenSaver() override { install(nullptr); }

    bool read_settings(int& timeoutSeconds, bool& active) override
    {
        timeoutSeconds = mTimeoutSeconds;
        active = mActive;
        return true;
    }
    bool running() override { return mRunning; }
    bool last_input_time(uint32_t& tick) override
    {
        tick = mLastInput;
        return true;
    }
    void allow(bool allowed) override { mAllowed = allowed; }
};

} // namespace apptest
