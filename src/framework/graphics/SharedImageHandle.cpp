/*
 * Counts references to entries of a shared-image table and can carry a separate image instead.
 * Attach raises an entry's count and Release lowers it, both under the table's lock; copying,
 * assignment and destruction go through these two. A count that falls to zero only raises a flag
 * on the table, while an owned separate image is deleted at once.
 */
#include "framework/graphics/SharedImageHandle.h"

#include "framework/graphics/AppImages.h"

#include <mutex>

namespace Vorn {

SharedImageHandle::SharedImageHandle(SharedImage* entry)
{
    Attach(entry);
}

SharedImageHandle::SharedImageHandle(const SharedImageHandle& other) : mOwnImage(other.mOwnImage)
{
    Attach(other.mEntry);
}

SharedImageHandle::~SharedImageHandle()
{
    Release();
}

SharedImageHandle& SharedImageHandle::operator=(const SharedImageHandle& other)
{
    // Releasing first would drop the very entry about to be taken.
    if (this == &other)
        return *this;
    SharedImage* entry = other.mEntry;
    Release();
    Attach(entry);
    return *this;
}

SharedImageHandle& SharedImageHandle::operator=(SharedImage* entry)
{
    // Releasing the entry already held could take its count from 1 to 0 and raise the cleanup flag
    // for an entry still in use. Null does not return here, so assigning it still drops an own
    // image.
    if (entry != nullptr && entry == mEntry)
        return *this;
    Release();
    Attach(entry);
    return *this;
}

void SharedImageHandle::Attach(SharedImage* entry)
{
    mEntry = entry;
    if (entry == nullptr)
        return;
    std::lock_guard lock(entry->mOwner->DisplayLock());
    ++entry->mUseCount;
}

void SharedImageHandle::Release()
{
    if (mOwns && mOwnImage != nullptr)
        delete mOwnImage;
    mOwnImage = nullptr;
    if (mEntry == nullptr)
        return;
    AppImages& owner = *mEntry->mOwner;
    {
        std::lock_guard lock(owner.DisplayLock());
        if (--mEntry->mUseCount == 0)
            owner.mCleanupSharedImages = true;
    }
    mEntry = nullptr;
}

void SharedImageHandle::SetOwnImage(MemoryImage* image)
{
    Release();
    mOwnImage = image;
}

MemoryImage* SharedImageHandle::GetMemoryImage() const
{
    return mOwnImage != nullptr ? mOwnImage : GetEntryImage();
}

MemoryImage* SharedImageHandle::GetEntryImage() const
{
    if (mEntry == nullptr)
        return nullptr;
    // The image is stored by the acquiring thread after its load.
    std::lock_guard lock(mEntry->mOwner->DisplayLock());
    return mEntry->mImage.get();
}

} // namespace Vorn
