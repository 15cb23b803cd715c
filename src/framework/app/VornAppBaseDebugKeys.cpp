// The developer keys of VornAppBase and the reports behind them.

#include "framework/app/VornAppBase.h"

#include "framework/app/util/PathUtils.h"
#include "framework/app/util/StringUtils.h"
#include "framework/app/SystemInfo.h"
#include "framework/app/widgets/WidgetManager.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/DDInterface.h"
#include "framework/graphics/TextureGrid.h"
#include "platform/system/Clock.h"
#include "platform/display/DisplayDevice.h"
#include "platform/display/DisplayFlags.h"
#include "platform/files/FileSystem.h"
#include "platform/window/KeyTable.h"

#include <cstdio>
#include <functional>
#include <map>

namespace Vorn {

namespace {

// Answers the developer keys and builds the reports they show. ApplyDebugKey is the entry: it
// reads the held modifiers from the widget manager, acts at once and returns true for a key it
// keeps to itself. The reports are put together as text first and shown in a message box
// afterwards. Actions that hold up the loop, such as a screenshot or the profiler's results, end
// by resetting the clock, so that the lost time does not count as game time.
constexpr int VK_F2 = platform::VK_F1 + 1;
constexpr int VK_F3 = platform::VK_F1 + 2;
constexpr int VK_F8 = platform::VK_F1 + 7;
constexpr int VK_F11 = platform::VK_F1 + 10;

std::string Kilobytes(int64_t bytes)
{
    // Whole kilobytes only, the rest is dropped: 1535 bytes show as 1 and 1023 bytes as 0.
    return NarrowString(GroupThousandsW(static_cast<int>(bytes / 1024)));
}

} // namespace

bool VornAppBase::ApplyDebugKey(int key)
{
    const bool shift = mWidgetManager->IsKeyDown(platform::VK_SHIFT);
    const bool ctrl = mWidgetManager->IsKeyDown(platform::VK_CONTROL);
    const bool alt = mWidgetManager->IsKeyDown(platform::VK_MENU);

    if ((key == 'R' || key == 'r') && alt) {
        // When the reload answers false, every key is marked as up, so Alt and R do not go on
        // counting as held.
        if (!ReloadMarkedConstants())
            std::fill(std::begin(mWidgetManager->mKeyDown), std::end(mWidgetManager->mKeyDown), false);
        return false;
    }
    switch (key) {
    case VK_F2:
        if (mFrameProfiler.IsProfiling()) {
            mFrameProfiler.Stop();
            SystemMessageBox(mFrameProfiler.Results(), std::string("Perf Results"), 0);
            // Reset after the box is gone, since the time it stood open is no elapsed time.
            ResetClock();
        } else {
            ResetClock();
            mFrameProfiler.Start();
        }
        return false;
    case VK_F3:
        if (shift) {
            mShowStatsOverlay = true;
            // With Shift the overlay is shown in any case and its mode alternates between 0 and 1;
            // without Shift the mode stays and only the visibility flips.
            mStatsOverlayMode = (mStatsOverlayMode + 1) % 2;
        } else {
            mShowStatsOverlay = !mShowStatsOverlay;
        }
        mWidgetManager->MarkTreeDirty();
        if (mShowStatsOverlay)
            mStatsOverlay.Restart();
        return false;
    case VK_F8:
        if (shift) {
            Apply3DAcceleration(!Is3DAccelerated(), true);
            // The mode is asked for again after the switch, so the box names the mode now in force
            // and not the one requested.
            SystemMessageBox(FormatString("3D-Mode: %s", Is3DAccelerated() ? "ON" : "OFF"), std::string("Mode Switch"),
                             0);
        } else {
            ShowVideoStats();
        }
        return true;
    case platform::VK_F10:
        if (ctrl) {
            // 0.25 has an exact binary form, so the comparison holds. Any other speed, 1.5 for
            // instance, goes to 0.25 first and to 1.0 on the next press.
            mUpdateSpeed = mUpdateSpeed == 0.25 ? 1.0 : 0.25;
        } else if (shift) {
            mSingleStepMode = 0;
            ResetClock();
        } else {
            mSingleStepMode = 1;
        }
        return true;
    case VK_F11:
        if (shift)
            DumpImageList();
        else
            SaveScreenshot();
        return true;
    default:
        return false;
    }
}

std::string VornAppBase::VideoStatsText()
{
    uint32_t total = 0;
    uint32_t free = 0;
    if (mDisplay && mDisplay->mDD &&
        mDisplay->mDD->get_available_video_memory(platform::DDSCAPS_VIDEOMEMORY, total, free) != 0) {
        // Without a display, or when the query answers anything but 0, the report shows 0/0 KB.
        total = 0;
        free = 0;
    }
    std::map<uint32_t, std::pair<int, int64_t>> byFormat; // code: count, bytes
    int64_t textures = 0;
    int images = 0;
    mAppImages.ForEachImage([&](MemoryImage& image) {
        // Counted before the texture test: an image without a texture adds to the number of images
        // but to no memory figure.
        ++images;
        if (!image.mTexture)
            return;
        textures += image.mTexture->mTextureMemory;
        auto& entry = byFormat[image.mTexture->mFormat];
        ++entry.first;
        entry.second += image.mTexture->mTextureMemory;
    });

    const char* system = Is3DRecommended() ? "Recommended" : Is3DSupported() ? "Supported" : "Unsupported";
    std::string text = FormatString("3D-Mode is %s (3D is %s on this system)\r\n\r\n",
                                    Is3DAccelerated() ? "On" : "Off", system);
    text += FormatString("Num Images: %d\r\n", images);
    text += FormatString("Num Sounds: %d\r\n", LoadedSoundCount());
    // Widened before the subtraction, so a free amount above the total would show as negative
    // instead of wrapping round.
    text += "Video Memory: " + Kilobytes(static_cast<int64_t>(total) - free) + "/" + Kilobytes(total) + " KB\r\n";
    text += "Texture Memory: " + Kilobytes(textures) + " KB\r\n";
    const std::pair<uint32_t, const char*> formats[] = {{TextureGrid::TEXFMT_A8R8G8B8, "A8R8G8B8"},
                                                        {TextureGrid::TEXFMT_A4R4G4B4, "A4R4G4B4"},
                                                        {TextureGrid::TEXFMT_R5G6B5, "R5G6B5"},
                                                        {TextureGrid::TEXFMT_PALETTE8, "Palette8"}};
    for (const auto& [code, name] : formats) {
        // The lookup adds an empty entry for a format no image uses, which gives a line with 0
        // images and 0 KB. A format outside this table shows up only in the texture total.
        const auto& entry = byFormat[code];
        text += FormatString("%s: %d - ", name, entry.first) + Kilobytes(entry.second) + " KB\r\n";
    }
    return text;
}

void VornAppBase::ShowVideoStats() { SystemMessageBox(VideoStatsText(), std::string("Video Stats"), 0); }

int VornAppBase::NextScreenshotNumber(const std::string& folder)
{
    // The answer follows the largest number found and fills no gaps: image1.png and image7.png
    // give 8, an empty folder gives 1.
    int largest = 0;
    std::vector<platform::DirectoryEntry> entries;
    if (platform::find_files(folder + "*.png", entries)) {
        for (const platform::DirectoryEntry& entry : entries) {
            int number = 0;
            char end = 0;
            // The scan alone would also take "image007.png" or "image7.png.bak". Building the name
            // again from the number and comparing lets through only names that SaveScreenshot
            // itself writes.
            if (std::sscanf(entry.name.c_str(), "image%d.pn%c", &number, &end) == 2 && end == 'g' &&
                entry.name == "image" + std::to_string(number) + ".png" && number > largest)
                largest = number;
        }
    }
    return largest + 1;
}

void VornAppBase::SaveScreenshot()
{
    DDImage* screen = mDisplay ? mDisplay->GetScreenImage() : nullptr;
    if (!screen)
        return;
    // In a demo the shot shows the frame of its own update, as recorded and
    // as played back: the loop's drawing may lag behind the updates (a
    // fast-forward draws once a second, a busy machine skips frames).
    if (mRecordingDemo || mPlayingDemo)
        DrawFrame();
    const std::string folder = CommonDataFolder() + "_screenshots/";
    CreateFolderTree(folder);
    const std::string path = folder + "image" + std::to_string(NextScreenshotNumber(folder)) + ".png";
    // Reading the surface leaves a copy of its pixels on the screen image;
    // the display keeps drawing into the surface, so the copy goes again.
    const bool hadBits = screen->mBits != nullptr;
    // Without pixels no file is written, but the clean-up and the clock reset below still run.
    if (const uint32_t* pixels = screen->GetBits())
        SavePngFile(path, pixels, screen->mWidth, screen->mHeight);
    // Only a copy made by this call is dropped; bits the image held before stay with it.
    if (!hadBits)
        screen->mBits.reset();
    ResetClock();
}

std::string VornAppBase::GetDiagnosticText()
{
    // Whole seconds since construction, split below into hours, minutes and seconds: 3725 gives
    // 01:02:05.
    const uint32_t seconds = platform::elapsed_ms(mConstructionTime, platform::time_get_time()) / 1000;
    // A standard thread id has no portable number, so its hash is printed, cut to an unsigned; it
    // need not match the id that system tools show.
    const auto threadId = static_cast<unsigned>(std::hash<std::thread::id>()(mMainThreadId));
    return "Product: " + mProductName + "\r\nVersion: " + mProductVersion + "\r\n" +
           FormatString("Time Loaded: %02u:%02u:%02u", seconds / 3600, seconds / 60 % 60, seconds % 60) +
           "\r\nFullscreen: " + (mIsWindowed ? "No" : "Yes") + FormatString("\r\nPrimary ThreadId: %X\r\n", threadId);
}

} // namespace Vorn
