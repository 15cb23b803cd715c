/*
 * Keeps a registry of live images and a table of shared ones, both under one re-entrant lock. The
 * registry is walked to restore, release or purge what the images hold. A shared entry is made at
 * the first request for its key, filled outside the lock and given out as a handle; once its use
 * count is zero it stays until a sweep finds the cleanup flag set.
 */
#include "framework/graphics/AppImages.h"

#include "framework/graphics/MemoryImage.h"

namespace Vorn {

AppImages* gAppImages = nullptr;

namespace {

// Only a to z change, so keys do not depend on the locale.
std::string UpperCaseCopy(const std::string& text)
{
    std::string upper = text;
    for (char& c : upper)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

} // namespace

AppImages::AppImages()
    : mMakeEmptyImage([this] { return std::make_unique<MemoryImage>(*this); })
{
}

AppImages::~AppImages()
{
    // Cleared in the destructor's body, while the other members still exist for the images being
    // destroyed.
    std::lock_guard lock(mDisplayLock);
    mSharedImages.clear();
}

AppImages& AppImages::Current()
{
    if (gAppImages != nullptr)
        return *gAppImages;
    // Never destroyed: images held in globals may unregister during exit.
    static AppImages* const fallback = new AppImages;
    return *fallback;
}

void AppImages::RegisterImage(MemoryImage& image)
{
    std::lock_guard lock(mDisplayLock);
    mImages.insert(&image);
}

void AppImages::UnregisterImage(MemoryImage& image)
{
    {
        std::lock_guard lock(mDisplayLock);
        mImages.erase(&image);
    }
    // Runs after this function's own hold on the lock has ended, so that hold does not cover the
    // texture callback.
    ForgetImageTexture(image);
}

void AppImages::ForgetImageTexture(MemoryImage& image)
{
    if (mDisplay != nullptr && mDropTexture)
        mDropTexture(image);
}

size_t AppImages::ImageCount()
{
    std::lock_guard lock(mDisplayLock);
    return mImages.size();
}

void AppImages::ForEachImage(const std::function<void(MemoryImage&)>& visit)
{
    std::lock_guard lock(mDisplayLock);
    for (MemoryImage* image : mImages)
        visit(*image);
}

// The walks take the lock although they run on the main thread: the loading
// thread registers new images meanwhile.
void AppImages::RestoreImages()
{
    ForEachImage([](MemoryImage& image) { image.ApplyPendingConversions(); });
}

void AppImages::ReleaseImages()
{
    ForEachImage([](MemoryImage& image) { image.DeleteNativeData(); });
}

void AppImages::PurgeImages()
{
    ForEachImage([](MemoryImage& image) { image.DeleteExtraBuffers(); });
}

SharedImageHandle AppImages::AcquireSharedImage(const std::string& fileName, const std::string& variant,
                                                bool* createdNow)
{
    SharedImageHandle handle;
    bool inserted = false;
    {
        std::lock_guard lock(mDisplayLock);
        // An existing entry keeps its image; only a new key gets an empty one. "a.png" and "A.PNG"
        // give the same key.
        auto [it, isNew] = mSharedImages.try_emplace({UpperCaseCopy(fileName), UpperCaseCopy(variant)});
        inserted = isNew;
        it->second.mOwner = this;
        // Map nodes do not move when others are inserted, so this pointer outlasts the locked
        // block.
        handle = &it->second;
    }
    if (createdNow != nullptr)
        *createdNow = inserted;
    if (inserted)
    {
        // Loading runs outside the lock; the result is stored under it.
        std::unique_ptr<MemoryImage> image;
        if (!fileName.empty() && fileName[0] == '!')
            image = mMakeEmptyImage ? mMakeEmptyImage() : nullptr;
        else if (mLoadImage)
            image = mLoadImage(fileName);
        std::lock_guard lock(mDisplayLock);
        handle.GetEntry()->mImage = std::move(image);
    }
    return handle;
}

void AppImages::SweepSharedImages()
{
    std::lock_guard lock(mDisplayLock);
    if (!mCleanupSharedImages)
        return;
    for (auto it = mSharedImages.begin(); it != mSharedImages.end();)
    {
        // Erasing returns the next entry, so the walk goes on without using a dead iterator.
        if (it->second.mUseCount == 0)
            it = mSharedImages.erase(it);
        else
            ++it;
    }
    mCleanupSharedImages = false;
}

bool AppImages::SharedImagesNeedCleanup()
{
    std::lock_guard lock(mDisplayLock);
    return mCleanupSharedImages;
}

size_t AppImages::SharedImageCount()
{
    std::lock_guard lock(mDisplayLock);
    return mSharedImages.size();
}

} // namespace Vorn
