#pragma once

#include "framework/graphics/D3DTestImage.h"
#include "platform/device3d/Device3DCaps.h"
#include "platform/display/DisplayResults.h"
#include "platform/system/RegistryKey.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace platform {
class DisplayDevice;
class DisplaySurface;
class SoftwareDevice3D;
class Texture3D;
class Window;
}

namespace Vorn {

class DisplayHost;

// Decides whether the 3D device can be trusted: static checks (display
// object, adapter, video memory, adapter lists, driver age, texture formats)
// and five small scenes drawn into a 100 × 100 target and read back. The
// outcome is a failure reason (3D not supported) and a warning (supported,
// not recommended); empty texts mean a pass. It is cached in the registry
// subkey "Test3D" of the application's key and reused while the adapter and
// the thresholds stay the same and the cached outcome is a pass.
class D3DTester
{
public:
    // A DirectX failure inside the test; its message becomes the failure reason.
    class TestException : public std::runtime_error
    {
    public:
        using std::runtime_error::runtime_error;
    };

    explicit D3DTester(DisplayHost& app);
    virtual ~D3DTester();
    D3DTester(const D3DTester&) = delete;
    D3DTester& operator=(const D3DTester&) = delete;

    void SetVidMemThresholds(uint32_t minimum, uint32_t recommended);
    // The whole test with the display's object (null: the tester makes its own).
    void RunTest(platform::Window* window, std::shared_ptr<platform::DisplayDevice> dd7);

    bool Is3DSupported() const { return mFailureReason.empty(); }
    bool Is3DRecommended() const { return mFailureReason.empty() && mWarning.empty(); }
    const std::string& GetFailureReason() const { return mFailureReason; }
    const std::string& GetWarning() const { return mWarning; }
    bool IsFirstRun() const { return mIsFirstRun; }
    int GetDriverYear() const { return mDriverYear; }

    // Throws TestException "DXError - " + label + ": " + the result's name for
    // a failed result.
    static void CheckDX(platform::ResultCode result, const std::string& label);

    // Where "vhwb.dat" and "vhw.dat" are read: the program's folder.
    std::string mListFolder;
    // What the 3D device offers, and a last look at it before the scenes are
    // drawn: how other machines are met.
    platform::Device3DCaps mDeviceCaps;
    std::function<void(platform::SoftwareDevice3D&)> mPrepareDevice;

private:
    void Cleanup();
    bool SetFailure(const std::string& text);
    bool SetWarning(const std::string& text);

    bool TestHardwareAccel(platform::Window* window, std::shared_ptr<platform::DisplayDevice> dd7);
    // False with the failure reason set when the test cannot go on.
    bool MeasureVideoMemory();
    bool ChooseTextureFormat();
    bool LoadCachedResults();
    void SaveResults();
    bool IsDriverAllowed(const std::string& description) const;

    struct DrawingTest;
    bool RunDrawingTests();
    bool RunDrawingTest(const DrawingTest& test);
    void SetRenderState(uint32_t state, uint32_t value, const char* label);
    void CopyRenderTarget();

    DisplayHost& mApp;
    std::shared_ptr<platform::DisplayDevice> mDD7;
    std::shared_ptr<platform::DisplaySurface> mRenderTarget;
    std::shared_ptr<platform::Texture3D> mTexture1;
    std::shared_ptr<platform::Texture3D> mTexture2;
    std::unique_ptr<platform::SoftwareDevice3D> mDevice;
    platform::RegistryKey mRegKey;
    std::array<uint8_t, 16> mDisplayGUID{};
    std::string mDriver;
    std::string mDescription;
    D3DTestImage mTestImage;
    std::string mFailureReason;
    std::string mWarning;
    uint32_t mMinVidMemory = 0;
    uint32_t mRecVidMemory = 0;
    bool mShouldWriteToRegistry = false;
    bool mIsFirstRun = false;
    int mDriverYear = 0;
    bool mUse32BitTextures = true;
};

// The identity of the default adapter through "d3d8.dll"; false when the
// library, its entry point or the adapter cannot be had.
bool GetD3D8AdapterIdentifier(std::array<uint8_t, 16>& identifier, std::string& driver, std::string& description);

} // namespace Vorn
