#pragma once

#include "framework/graphics/AppImages.h"
#include "framework/graphics/D3DInterface.h"
#include "framework/graphics/DDInterface.h"
#include "framework/graphics/DisplayHost.h"

#include "platform/display/DisplayMachine.h"
#include "platform/display/PixelFormat.h"

#include <memory>
#include <string>
#include <vector>

namespace graphicstest {

// An application that keeps what it would write to the registry.
class RecordingHost : public Vorn::DisplayHost
{
public:
    using Vorn::DisplayHost::DisplayHost;

    bool RegistryWriteString(const std::string& valuePath, const std::string& text) override
    {
        mWrites.push_back(valuePath + "=" + text);
        return true;
    }

    std::vector<std::string> mWrites;
};

// A windowed display of `width` x `height` on a desktop of the given pixel
// format, with its own image tables; mResult is what Init answered.
class DisplayFixture
{
public:
    explicit DisplayFixture(const platform::PixelFormat& format, int width = 32, int height = 16, bool is3D = false)
    {
        platform::display_machine() = {};
        platform::display_machine().desktop_width = 1024;
        platform::display_machine().desktop_height = 768;
        platform::display_machine().desktop_format = format;
        platform::display_machine().monitor_frequency = 60;
        mHost.mWidth = width;
        mHost.mHeight = height;
        mDisplay = std::make_unique<Vorn::DDInterface>(mHost);
        mDisplay->mIs3D = is3D;
        // What the application wires between its image tables and the display.
        mImages.mDisplay = mDisplay.get();
        mImages.m3DAccelerated = is3D;
        mImages.mDropTexture = [this](Vorn::MemoryImage& image) { mDisplay->RemoveImageTexture(&image); };
        mImages.mRecoverBits = [this](Vorn::MemoryImage& image) {
            return mDisplay->mD3DInterface->RecoverBits(image);
        };
        mResult = mDisplay->Init(nullptr, true);
    }
    ~DisplayFixture()
    {
        mImages.mDisplay = nullptr;
        mDisplay.reset();
        platform::display_machine() = {};
    }
    DisplayFixture(const DisplayFixture&) = delete;
    DisplayFixture& operator=(const DisplayFixture&) = delete;

    Vorn::AppImages mImages;
    RecordingHost mHost{&mImages};
    std::unique_ptr<Vorn::DDInterface> mDisplay;
    int mResult = -1;
};

} // namespace graphicstest
