#pragma once

namespace Vorn {

class MemoryImage;
struct SharedImage;

// A counted reference to an entry of the shared-image table, or a carrier of
// an image of its own. Releasing the last handle of an entry leaves the
// image in the table for the next sweep. Counts change under the table's
// lock, so handles may be copied on a loading thread.
class SharedImageHandle
{
public:
    SharedImageHandle() = default;
    // A null entry is allowed and counts nothing.
    explicit SharedImageHandle(SharedImage* entry);
    // The copy shares the entry and the own image but never owns the latter.
    SharedImageHandle(const SharedImageHandle& other);
    ~SharedImageHandle();

    // Takes the other's entry; the own image is not taken over.
    SharedImageHandle& operator=(const SharedImageHandle& other);
    SharedImageHandle& operator=(SharedImage* entry);

    // Deletes the own image when owned, lets go of the entry.
    void Release();
    // Releases, then carries `image`; whether it is owned does not change.
    void SetOwnImage(MemoryImage* image);
    void SetOwns(bool owns) { mOwns = owns; }
    bool Owns() const { return mOwns; }

    // The own image, else the entry's, else null.
    MemoryImage* GetMemoryImage() const;
    // The entry's image only.
    MemoryImage* GetEntryImage() const;
    SharedImage* GetEntry() const { return mEntry; }

private:
    void Attach(SharedImage* entry);

    SharedImage* mEntry = nullptr;
    MemoryImage* mOwnImage = nullptr;
    bool mOwns = false;
};

} // namespace Vorn
