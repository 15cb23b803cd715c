#pragma once

#include "framework/graphics/SharedImage.h"
#include "framework/graphics/SharedImageHandle.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>

namespace Vorn {

class MemoryImage;
class NativeDisplay;

// The application's image tables: the set of every live memory image (so
// that all can be rebuilt when the display is re-created) and the table of
// shared images by file and variant. The application object owns one and
// makes it current through gAppImages; until then a process-wide default
// serves. Both tables are guarded by the display lock held here.
class AppImages
{
public:
    AppImages();
    // Deletes every shared image whatever its use count.
    ~AppImages();
    AppImages(const AppImages&) = delete;
    AppImages& operator=(const AppImages&) = delete;

    // *gAppImages, or the process-wide default when none is set.
    static AppImages& Current();

    // The display's re-entrant lock.
    std::recursive_mutex& DisplayLock() { return mDisplayLock; }

    // What the images need of the display, set by the application.
    NativeDisplay* mDisplay = nullptr;
    bool m3DAccelerated = false;
    // Drops an image's texture on the 3D device.
    std::function<void(MemoryImage&)> mDropTexture;
    // Reads an image's texture back into its pixels; false when it cannot.
    std::function<bool(MemoryImage&)> mRecoverBits;
    // Loads an image file for the shared table; null when it cannot.
    std::function<std::unique_ptr<MemoryImage>(const std::string& fileName)> mLoadImage;
    // Makes the empty image of a "!" name; a plain memory image by default.
    std::function<std::unique_ptr<MemoryImage>()> mMakeEmptyImage;

    void RegisterImage(MemoryImage& image);
    void UnregisterImage(MemoryImage& image);
    void ForgetImageTexture(MemoryImage& image);
    size_t ImageCount();
    // Calls `visit` on every registered image, under the lock.
    void ForEachImage(const std::function<void(MemoryImage&)>& visit);

    // Re-applies pending palettisation and purging on every image.
    void RestoreImages();
    // Drops every image's display-format data.
    void ReleaseImages();
    // Drops every image's derived buffers and textures.
    void PurgeImages();

    // The handle of the entry for (file, variant), letters compared without
    // case. A new entry gets its image: empty for a name beginning with "!",
    // else loaded (none when loading fails).
    SharedImageHandle AcquireSharedImage(const std::string& fileName, const std::string& variant,
                                         bool* createdNow = nullptr);
    // Deletes the entries no handle refers to, when a release asked for it.
    void SweepSharedImages();
    bool SharedImagesNeedCleanup();
    size_t SharedImageCount();

private:
    friend class SharedImageHandle;

    std::recursive_mutex mDisplayLock;
    std::set<MemoryImage*> mImages;
    std::map<std::pair<std::string, std::string>, SharedImage> mSharedImages;
    bool mCleanupSharedImages = false;
};

// The application's image tables; null until the application sets it.
extern AppImages* gAppImages;

} // namespace Vorn
