/*
 * Finds out whether the display adapter can carry the 3D drawing and leaves a failure reason, a
 * warning and a first-run flag. RunTest drives it: TestHardwareAccel identifies the adapter,
 * measures its memory, consults the result saved in the registry and, without a saved pass, builds
 * a small render target, a device and textures. RunDrawingTests then draws scenes and judges the
 * pixels read back. Device errors travel as TestException out of CheckDX and become the failure
 * reason. Loading and saving share one registry key, so results are saved before Cleanup closes
 * it.
 */
#include "framework/graphics/D3DTester.h"

#include "framework/graphics/DisplayHost.h"
#include "framework/graphics/GetDXErrorName.h"
#include "platform/display/AdapterQuery.h"
#include "platform/display/AdapterQueryModule.h"
#include "platform/device3d/Device3DStates.h"
#include "platform/display/DisplayDevice.h"
#include "platform/display/DisplayFlags.h"
#include "platform/display/DisplayModule.h"
#include "platform/display/DisplaySurface.h"
#include "platform/files/FileHandle.h"
#include "platform/files/Folders.h"
#include "platform/system/LibraryLoader.h"
#include "platform/system/RegistryNode.h"
#include "platform/device3d/SoftwareDevice3D.h"
#include "platform/system/SystemErrors.h"
#include "platform/device3d/Texture3D.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

namespace Vorn {

namespace {

// Part of the saved record; changing it makes LoadCachedResults reject records stored under
// another number.
constexpr uint32_t kCacheVersion = 2;
constexpr int kTargetSize = 100;
constexpr int kTextureSize = 64;
constexpr uint32_t kMaxCachedText = 4096;
constexpr size_t kListPiece = 3999;

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool ContainsNoCase(const std::string& text, const std::string& part)
{
    return Lower(text).find(Lower(part)) != std::string::npos;
}

std::string Trimmed(const std::string& text)
{
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    const auto first = std::find_if_not(text.begin(), text.end(), blank);
    // For text of nothing but blanks, first is the end and last the beginning, so the comparison
    // below yields an empty string instead of a reversed range.
    const auto last = std::find_if_not(text.rbegin(), text.rend(), blank).base();
    return first < last ? std::string(first, last) : std::string();
}

// The entries of an adapter list; false when the file does not open. Lines
// are taken in pieces of at most 3999 characters, as a fixed line buffer
// reads them; blank pieces are no entries.
bool ReadAdapterList(const std::string& path, std::vector<std::string>& entries)
{
    platform::FileHandle file;
    if (!file.open(path, platform::open_mode::kIn))
        return false;
    std::string piece;
    const auto emit = [&] {
        std::string entry = Trimmed(piece);
        if (!entry.empty())
            entries.push_back(std::move(entry));
        piece.clear();
    };
    char buffer[4096];
    size_t done = 0;
    while (file.read(buffer, sizeof buffer, done) && done > 0) {
        for (size_t i = 0; i < done; ++i) {
            piece += buffer[i];
            // The newline counts as part of the piece and is trimmed off in emit, together with a
            // carriage return before it.
            if (buffer[i] == '\n' || piece.size() == kListPiece)
                emit();
        }
    }
    emit();
    return true;
}

bool ListMatches(const std::vector<std::string>& entries, const std::string& description)
{
    // An empty entry would be found in every description; ReadAdapterList drops blank ones, so
    // none gets here.
    return std::any_of(entries.begin(), entries.end(),
                       [&](const std::string& entry) { return ContainsNoCase(description, entry); });
}

bool IsFormat(const platform::PixelFormat& format, uint32_t bits, uint32_t a, uint32_t r, uint32_t g, uint32_t b)
{
    // Both flags must be set and other flags are ignored. The masks must agree exactly, so the
    // same bit count in another channel order does not match.
    constexpr uint32_t kRGBAlpha = platform::DDPF_RGB | platform::DDPF_ALPHAPIXELS;
    return (format.flags & kRGBAlpha) == kRGBAlpha && format.bit_count == bits && format.alpha_mask == a &&
           format.red_mask == r && format.green_mask == g && format.blue_mask == b;
}

bool ReadDWord(const platform::RegistryKey& key, const char* name, uint32_t& value)
{
    uint32_t type = 0, size = sizeof value;
    // size goes in as the room available and comes back as the stored length; a value of another
    // length counts as unreadable.
    return key.query_value(name, &type, &value, &size) == platform::ERROR_SUCCESS && size == sizeof value;
}

bool ReadText(const platform::RegistryKey& key, const char* name, std::string& text)
{
    std::vector<char> buffer(kMaxCachedText);
    uint32_t type = 0, size = kMaxCachedText;
    if (key.query_value(name, &type, buffer.data(), &size) != platform::ERROR_SUCCESS)
        return false;
    // A registry string may be stored without its terminator, so the text ends at the first zero
    // or at the stored size, whichever comes first.
    text.assign(buffer.data(), strnlen(buffer.data(), size));
    return true;
}

void WriteDWord(platform::RegistryKey& key, const char* name, uint32_t value)
{
    key.set_value(name, platform::REG_DWORD, &value, sizeof value);
}

void WriteText(platform::RegistryKey& key, const char* name, const std::string& text)
{
    // REG_SZ data includes the terminating zero, hence the extra byte.
    key.set_value(name, platform::REG_SZ, text.c_str(), static_cast<uint32_t>(text.size() + 1));
}

} // namespace

// One of the five scenes: the blend it sets, what it draws and how it is judged.
struct D3DTester::DrawingTest
{
    uint32_t srcBlend;
    const char* srcBlendLabel;
    uint32_t destBlend;
    const char* destBlendLabel;
    bool modulateAlpha;
    uint32_t first;      // drawn first, opaque white vertices
    uint32_t second;     // drawn over it
    uint32_t secondVertexColour;
    bool stripes;        // the clipping scene instead of two fills
    uint32_t expected;
    // Null for the clipping scene, whose pixels can only lead to a warning.
    const char* failure;
    const char* warning;
};

D3DTester::D3DTester(DisplayHost& app)
    : mListFolder(platform::program_folder()), mDeviceCaps(platform::Device3DCaps::software()), mApp(app)
{
}

D3DTester::~D3DTester()
{
    Cleanup();
}

void D3DTester::SetVidMemThresholds(uint32_t minimum, uint32_t recommended)
{
    mMinVidMemory = minimum;
    mRecVidMemory = recommended;
}

// The device draws into the render target's memory, so it is released before the target, and the
// display object after both. mTestImage keeps its pixels.
void D3DTester::Cleanup()
{
    mTexture1.reset();
    mTexture2.reset();
    mDevice.reset();
    mRenderTarget.reset();
    mDD7.reset();
    mRegKey.close();
}

// Returns false so that a step can end with it; SetWarning returns true in the same way, as a
// warning does not stop the test. Each keeps one text, so a later one replaces an earlier one.
bool D3DTester::SetFailure(const std::string& text)
{
    mFailureReason = text;
    return false;
}

bool D3DTester::SetWarning(const std::string& text)
{
    mWarning = text;
    return true;
}

// Turns a failed call into an exception, so the steps run in a straight line and each method
// catches in one place. A failed clear, for example, reads "DXError - Clear: " and the result's
// name.
void D3DTester::CheckDX(platform::ResultCode result, const std::string& label)
{
    if (platform::failed(result))
        throw TestException("DXError - " + label + ": " + GetDXErrorName(result));
}

void D3DTester::RunTest(platform::Window* window, std::shared_ptr<platform::DisplayDevice> dd7)
{
    // During demo playback no hardware is tested; the three values still pass through the sync
    // calls below, in the same order as after a test.
    if (!mApp.mPlayingDemo) {
        mShouldWriteToRegistry = false;
        // False does not only mean failure: a saved pass also returns false, with an empty failure
        // reason, because the scenes need not be drawn again.
        if (TestHardwareAccel(window, std::move(dd7)))
            RunDrawingTests();
        else if (!mShouldWriteToRegistry) {
            // Reached when the run ended before its own device work: a saved pass, too little
            // memory or an early error. Asking for the size alone shows whether a result was ever
            // stored, and the outcome is then written as well.
            uint32_t size = 0;
            mIsFirstRun = !mRegKey.is_open() ||
                          mRegKey.query_value("FailureReason", nullptr, nullptr, &size) != platform::ERROR_SUCCESS;
            mShouldWriteToRegistry = true;
        }
        if (mShouldWriteToRegistry && mRegKey.is_open())
            SaveResults();
        Cleanup();
    }
    mApp.SyncDemoString(mFailureReason);
    mApp.SyncDemoString(mWarning);
    mApp.SyncDemoBool(mIsFirstRun);
}

bool D3DTester::TestHardwareAccel(platform::Window* window, std::shared_ptr<platform::DisplayDevice> dd7)
{
    Cleanup();
    mDriverYear = 0;

    std::string appKey = mApp.mRegKey;
    // One trailing separator is dropped so that the path below does not get a double one.
    if (!appKey.empty() && (appKey.back() == '\\' || appKey.back() == '/'))
        appKey.pop_back();
    // Without the key the test still runs; loading and saving are skipped while it is not open.
    if (mRegKey.create(platform::HKEY_CURRENT_USER, "SOFTWARE\\" + appKey + "\\Test3D", platform::KEY_ALL_ACCESS) !=
        platform::ERROR_SUCCESS)
        mRegKey.close();

    try {
        if (dd7) {
            mDD7 = std::move(dd7);
        } else {
            const platform::ProcAddress entry =
                mApp.mDDrawLibrary ? platform::get_proc_address(mApp.mDDrawLibrary, "DirectDrawCreateEx") : nullptr;
            if (!entry)
                return SetFailure("No DirectDrawCreateEx");
            const auto create = reinterpret_cast<platform::CreateDisplayEntry>(entry);
            CheckDX(create(mDD7), "DirectDrawCreateEx");
        }

        platform::AdapterIdentifier adapter;
        // Direct3D 8 is asked first, and DirectDraw only when that gives no answer. The identifier
        // decides whether saved results belong to this adapter, the driver name leads to the
        // driver's year, and the description is matched against the lists.
        if (!GetD3D8AdapterIdentifier(mDisplayGUID, mDriver, mDescription)) {
            CheckDX(mDD7->get_device_identifier(adapter, 0), "GetDeviceIdentifier");
            mDisplayGUID = adapter.device_identifier;
            mDriver = adapter.driver;
            mDescription = adapter.description;
        }

        if (!MeasureVideoMemory())
            return false;
        // LoadCachedResults may overwrite both texts with saved ones even when it returns false,
        // so the memory warning is kept here and put back below.
        const std::string memoryWarning = mWarning;

        if (LoadCachedResults())
            return false;
        // From here on this run has an outcome of its own, which RunTest saves whether it passes
        // or fails.
        mShouldWriteToRegistry = true;
        mFailureReason.clear();
        mWarning = memoryWarning;

        // The stand-in driver is found by its name wherever it lies.
        mDriverYear = platform::SoftwareDevice3D::driver_file_year(mDriver);
        // A card that is not allowed only earns a warning and is still tested. mDriverYear must be
        // set before this call.
        if (!IsDriverAllowed(mDescription))
            SetWarning("Unsupported video card: " + mDescription);

        CheckDX(mDD7->set_cooperative_level(window, platform::DDSCL_NORMAL), "SetCooperativeLevel");

        platform::SurfaceDescription target;
        target.flags = platform::DDSD_CAPS | platform::DDSD_WIDTH | platform::DDSD_HEIGHT;
        target.width = kTargetSize;
        target.height = kTargetSize;
        target.caps = platform::DDSCAPS_OFFSCREENPLAIN | platform::DDSCAPS_3DDEVICE;
        CheckDX(mDD7->create_surface(target, mRenderTarget), "CreateSurface (Primary)");
        platform::SurfaceDescription targetDescription;
        CheckDX(mRenderTarget->get_description(targetDescription), "CreateSurface (Primary)");
        // Sized from the surface actually made, so CopyRenderTarget covers all of it.
        mTestImage.Create(targetDescription.width, targetDescription.height);

        // The device draws straight into the target's memory, which stays in
        // place for the surface's lifetime.
        platform::SurfaceDescription locked;
        CheckDX(mRenderTarget->lock(nullptr, locked, platform::DDLOCK_WAIT), "CreateDevice");
        mRenderTarget->unlock();
        const platform::RenderTarget memory{static_cast<uint8_t*>(locked.surface), locked.width, locked.height,
                                            locked.pitch, locked.pixel_format};
        CheckDX(platform::SoftwareDevice3D::create(memory, mDeviceCaps, mDevice), "CreateDevice");
        if (mPrepareDevice)
            mPrepareDevice(*mDevice);

        if (!ChooseTextureFormat())
            return false;

        platform::SurfaceDescription texture;
        texture.flags = platform::DDSD_CAPS | platform::DDSD_WIDTH | platform::DDSD_HEIGHT | platform::DDSD_PIXELFORMAT;
        texture.width = kTextureSize;
        texture.height = kTextureSize;
        texture.caps = platform::DDSCAPS_TEXTURE;
        texture.caps2 = platform::DDSCAPS2_TEXTUREMANAGE;
        texture.pixel_format = mUse32BitTextures ? platform::PixelFormat::a8r8g8b8() : platform::PixelFormat::a4r4g4b4();
        CheckDX(mDevice->create_texture(texture, mTexture1), "CreateSurface (TextureSurface1)");
        CheckDX(mDevice->create_texture(texture, mTexture2), "CreateSurface (TextureSurfacd2)");
        return true;
    } catch (const TestException& failure) {
        // What was created so far stays in the members until the next Cleanup.
        return SetFailure(failure.what());
    }
}

bool D3DTester::MeasureVideoMemory()
{
    platform::SurfaceDescription screen;
    mDD7->get_display_mode(screen);
    uint32_t total = 0, free = 0;
    const platform::ResultCode result =
        mDD7->get_available_video_memory(platform::DDSCAPS_VIDEOMEMORY, total, free);
    // An adapter that cannot report its memory is not rejected, only warned about.
    if (platform::failed(result)) {
        SetWarning("GetAvailableVidMem failed: " + GetDXErrorName(result));
        return true;
    }
    // The visible screen counts with the reported total; 64-bit so that no
    // size wraps around.
    const uint64_t screenBytes = static_cast<uint64_t>(screen.pixel_format.bit_count / 8) *
                                 static_cast<uint64_t>(std::max(screen.width, 0)) *
                                 static_cast<uint64_t>(std::max(screen.height, 0));
    // Whole megabytes, rounded down. A 1024 x 768 screen at 32 bits adds 3145728 bytes, or 3 MB,
    // so a reported 29 MB count as 32. Exactly the minimum or the recommended size is enough.
    const uint64_t megabytes = (screenBytes + total) >> 20;
    if (megabytes < mMinVidMemory)
        return SetFailure("Not enough video memory.");
    if (megabytes < mRecVidMemory)
        SetWarning("Low video memory.");
    return true;
}

bool D3DTester::ChooseTextureFormat()
{
    bool has8888 = false, has4444 = false;
    for (const platform::PixelFormat& format : mDevice->caps().texture_formats) {
        has8888 = has8888 || IsFormat(format, 32, 0xFF000000, 0x00FF0000, 0x0000FF00, 0x000000FF);
        has4444 = has4444 || IsFormat(format, 16, 0xF000, 0x0F00, 0x00F0, 0x000F);
    }
    // Selects both the format of the textures and the upload used by D3DTestImage; 4-4-4-4 is the
    // fallback and brings a warning.
    mUse32BitTextures = has8888;
    if (has8888)
        return true;
    SetWarning("A8R8G8B8 texture format not supported.");
    if (!has4444)
        return SetFailure("A4R4G4B4 and A8R8G8B8 texture formats not supported.");
    return true;
}

// True only for a saved pass that matches the record version, both memory limits and the adapter.
// A saved failure returns false, so the hardware is tested again.
bool D3DTester::LoadCachedResults()
{
    mIsFirstRun = true;
    if (!mRegKey.is_open())
        return false;
    uint32_t version = 0, minimum = 0, recommended = 0;
    if (!ReadDWord(mRegKey, "Version", version) || version != kCacheVersion)
        return false;
    if (!ReadDWord(mRegKey, "MinVidMemory", minimum) || minimum != mMinVidMemory)
        return false;
    if (!ReadDWord(mRegKey, "RecVidMemory", recommended) || recommended != mRecVidMemory)
        return false;
    std::array<uint8_t, 16> guid{};
    uint32_t type = 0, size = sizeof guid;
    if (mRegKey.query_value("DisplayGUID", &type, guid.data(), &size) != platform::ERROR_SUCCESS ||
        size != sizeof guid || guid != mDisplayGUID)
        return false;
    if (!ReadText(mRegKey, "FailureReason", mFailureReason) || !ReadText(mRegKey, "Warning", mWarning))
        return false;
    // Set only once a whole matching record was read, be it a pass or a failure.
    mIsFirstRun = false;
    return mFailureReason.empty();
}

void D3DTester::SaveResults()
{
    WriteDWord(mRegKey, "Version", kCacheVersion);
    WriteDWord(mRegKey, "MinVidMemory", mMinVidMemory);
    WriteDWord(mRegKey, "RecVidMemory", mRecVidMemory);
    mRegKey.set_value("DisplayGUID", platform::REG_BINARY, mDisplayGUID.data(), sizeof mDisplayGUID);
    WriteText(mRegKey, "FailureReason", mFailureReason);
    WriteText(mRegKey, "Warning", mWarning);
}

bool D3DTester::IsDriverAllowed(const std::string& description) const
{
    // The first list rejects and wins over the second. If the second opens, it alone decides, so
    // an empty one allows nothing; without it, a driver from 2002 or later or one of the names is
    // enough. The blank at the end of the last name keeps words such as "compatible" from
    // matching.
    std::vector<std::string> black, white;
    if (ReadAdapterList(mListFolder + "/vhwb.dat", black) && ListMatches(black, description))
        return false;
    if (ReadAdapterList(mListFolder + "/vhw.dat", white))
        return ListMatches(white, description);
    return mDriverYear >= 2002 || ContainsNoCase(description, "nvidia") || ContainsNoCase(description, "radeon") ||
           ContainsNoCase(description, "ati ");
}

bool D3DTester::RunDrawingTests()
{
    using namespace platform;
    // Half red over blue gives about 0x7F007F, 0x40 + 0x40 gives 0x80, and 0x80 at alpha 0x80 adds
    // about 0x40 to 0x40. In 4-4-4-4, alpha 0x80 becomes 8/15, so the first scene yields about 136
    // red and 119 blue; against 127 that is 81 + 64 = 145, within the limit of 768.
    static const DrawingTest kTests[] = {
        {D3DBLEND_SRCALPHA, "D3DRENDERSTATE_SRCBLEND, D3DBLEND_SRCALPHA", D3DBLEND_INVSRCALPHA,
         "D3DRENDERSTATE_DESTBLEND, D3DBLEND_INVSRCALPHA", false, 0xFF0000FF, 0x80FF0000, 0xFFFFFFFF, false, 0x7F007F,
         "Alpha blend Not Supported", "Alpha blend test not uniform."},
        {D3DBLEND_ONE, "D3DRENDERSTATE_SRCBLEND, D3DBLEND_ONE", D3DBLEND_ONE, "D3DRENDERSTATE_DESTBLEND, D3DBLEND_ONE",
         false, 0xFF404040, 0xFF404040, 0xFFFFFFFF, false, 0x808080, "Additive blend not supported.",
         "Additive blend test not uniform."},
        {D3DBLEND_SRCALPHA, "D3DRENDERSTATE_SRCBLEND, D3DBLEND_SRCALPHA", D3DBLEND_ONE,
         "D3DRENDERSTATE_DESTBLEND, D3DBLEND_ONE", false, 0xFF404040, 0x80808080, 0xFFFFFFFF, false, 0x808080,
         "AlphaAdd blend not supported.", "AlphaAdd blend test not uniform."},
        {D3DBLEND_SRCALPHA, "D3DRENDERSTATE_SRCBLEND, D3DBLEND_SRCALPHA", D3DBLEND_INVSRCALPHA,
         "D3DRENDERSTATE_DESTBLEND, D3DBLEND_INVSRCALPHA", true, 0xFF0000FF, 0xFFFF0000, 0x80FFFFFF, false, 0x7F007F,
         "AlphaModulated blend not supported.", "AlphaModulated blend test not uniform."},
        {D3DBLEND_SRCALPHA, "D3DRENDERSTATE_SRCBLEND, D3DBLEND_SRCALPHA", D3DBLEND_INVSRCALPHA,
         "D3DRENDERSTATE_DESTBLEND, D3DBLEND_INVSRCALPHA", false, 0, 0, 0xFFFFFFFF, true, 0, nullptr,
         "Clip problem detected."},
    };
    for (const DrawingTest& test : kTests)
        if (!RunDrawingTest(test))
            return false;
    return true;
}

void D3DTester::SetRenderState(uint32_t state, uint32_t value, const char* label)
{
    CheckDX(mDevice->set_render_state(state, value), label);
}

bool D3DTester::RunDrawingTest(const DrawingTest& test)
{
    using namespace platform;
    try {
        CheckDX(mDevice->begin_scene(), "");
        // The black ground matters for the additive scenes, where the first fill is itself added
        // to what is there.
        CheckDX(mDevice->clear(D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0), "Clear");
        SetRenderState(D3DRENDERSTATE_ALPHABLENDENABLE, 1, "D3DRENDERSTATE_ALPHABLENDENABLE, TRUE");
        SetRenderState(D3DRENDERSTATE_SRCBLEND, test.srcBlend, test.srcBlendLabel);
        SetRenderState(D3DRENDERSTATE_DESTBLEND, test.destBlend, test.destBlendLabel);
        SetRenderState(D3DRENDERSTATE_CULLMODE, D3DCULL_NONE, "D3DRENDERSTATE_CULLMODE, D3DCULL_NONE");
        // The fourth scene draws opaque red with vertex alpha 0x80, so its half blend depends on
        // this product. The state is not set back; the one scene after it uses full vertex alpha,
        // which leaves the texture's alpha as it is.
        if (test.modulateAlpha)
            CheckDX(mDevice->set_texture_stage_state(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE),
                    "D3DTSS_ALPHAOP, D3DTOP_MODULATE");

        D3DTestImage image(kTextureSize, kTextureSize);
        if (test.stripes) {
            image.FillStripes();
            // The start at (-2, -2) makes the device clip two rows and two columns. The even shift
            // leaves even columns black, and 64 - 2 = 62 pixels remain to check each way.
            image.Draw(*mDevice, mTexture1, -2, -2, 0xFFFFFFFF, mUse32BitTextures);
        } else {
            image.FillRect(0, 0, kTextureSize, kTextureSize, test.first);
            image.Draw(*mDevice, mTexture1, 0, 0, 0xFFFFFFFF, mUse32BitTextures);
            image.FillRect(0, 0, kTextureSize, kTextureSize, test.second);
            image.Draw(*mDevice, mTexture1, 0, 0, test.secondVertexColour, mUse32BitTextures);
        }
        mDevice->end_scene();
        CopyRenderTarget();
    } catch (const TestException& failure) {
        // The exception may come before the scene opened or after it closed.
        if (mDevice->in_scene())
            mDevice->end_scene();
        return SetFailure(failure.what());
    }

    if (test.stripes) {
        if (mTestImage.CountStripeErrors(62, 62, 0, 0) > 0)
            SetWarning(test.warning);
        return true;
    }
    int count = 0;
    // Only a 10 x 10 corner of the 64 x 64 fill is judged. Colours too far off fail the test;
    // smaller differences among the pixels only warn.
    const bool uniform = mTestImage.CountDifferent(test.expected, count, 10, 10);
    if (count > 0)
        return SetFailure(test.failure);
    if (!uniform)
        SetWarning(test.warning);
    return true;
}

void D3DTester::CopyRenderTarget()
{
    platform::SurfaceDescription locked;
    CheckDX(mRenderTarget->lock(nullptr, locked, platform::DDLOCK_WAIT), "CopyPrimary Lock");
    const uint32_t bits = locked.pixel_format.bit_count;
    if (bits == 32) {
        CopySurface32ToARGB(mTestImage, locked);
    } else if (bits == 16) {
        CopySurface16ToARGB(mTestImage, locked);
    } else {
        // The throw leaves the method, so the surface is unlocked here first.
        mRenderTarget->unlock();
        throw TestException(bits == 24 ? "Can't test 24-bit mode." : "Invalid Color Depth");
    }
    mRenderTarget->unlock();
}

// The three outputs change only on success, so the caller can fill them another way after false.
bool GetD3D8AdapterIdentifier(std::array<uint8_t, 16>& identifier, std::string& driver, std::string& description)
{
    platform::LibraryModule* library = platform::load_library("d3d8.dll");
    if (!library)
        return false;
    bool found = false;
    if (const platform::ProcAddress entry = platform::get_proc_address(library, "Direct3DCreate8")) {
        const auto create = reinterpret_cast<platform::CreateAdapterQueryEntry>(entry);
        // query is released at the end of this block, before the library it came from is freed.
        if (const std::shared_ptr<platform::AdapterQuery> query = create(platform::AdapterQuery::kSdkVersion)) {
            platform::AdapterIdentifier adapter;
            if (!platform::failed(query->get_adapter_identifier(platform::AdapterQuery::kDefaultAdapter,
                                                                platform::AdapterQuery::kNoCertificationLevel,
                                                                adapter))) {
                identifier = adapter.device_identifier;
                driver = adapter.driver;
                description = adapter.description;
                found = true;
            }
        }
    }
    platform::free_library(library);
    return found;
}

} // namespace Vorn
