/*
 * Holds a picture as memory pixels, as a display surface or as both, and moves it between them on
 * demand. GetSurface builds the surface from the memory bits through WriteSurface; GetBits reads
 * it back through ReadSurface. Software drawing on an opaque image locks the surface, draws,
 * unlocks, then drops the memory copies, which are stale by then. Images with transparency are
 * drawn in memory instead, and the display's 3D draw surface goes to the D3D interface. The lock
 * count, and the flag that marks a surface handed in from outside, decide what may be locked,
 * refilled or freed.
 */
#include "framework/graphics/DDImage.h"

#include "framework/graphics/AppImages.h"
#include "framework/graphics/D3DInterface.h"
#include "framework/graphics/DDInterface.h"
#include "framework/graphics/DrawMode.h"
#include "framework/graphics/LockedSurface.h"
#include "framework/graphics/TruncToInt.h"

#include "platform/display/DisplayFlags.h"
#include "platform/display/DisplaySurface.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace Vorn {

namespace {

// Shift counts come from bit-depth arithmetic and can reach zero, go negative or hit 32. C++
// leaves a shift by a negative count or by the full width undefined, so those cases are answered
// here: the value unchanged, or 0.
uint32_t ShiftRight(uint32_t value, int bits)
{
    return bits <= 0 ? value : bits >= 32 ? 0 : value >> bits;
}

uint32_t ShiftLeft(uint32_t value, int bits)
{
    return bits <= 0 ? value : bits >= 32 ? 0 : value << bits;
}

// 0xAARRGGBB into the surface's layout: each channel keeps its top bits, the
// alpha byte is dropped.
class SurfaceConverter
{
public:
    SurfaceConverter(const NativeDisplay& display, const platform::PixelFormat& format) : mDisplay(display), mFormat(format) {}

    // With a 5-6-5 layout (shifts 11, 5, 0), 0xFFFF8040 gives red 0xF800, green 0x0400 and blue
    // 0x0008, together 0xFC08. The right shift leaves the higher channels and alpha sitting above
    // the wanted bits; the masks cut them off.
    uint32_t operator()(uint32_t p) const
    {
        return (ShiftLeft(ShiftRight(p, 24 - mDisplay.mRedBits), mDisplay.mRedShift) & mFormat.red_mask) |
               (ShiftLeft(ShiftRight(p, 16 - mDisplay.mGreenBits), mDisplay.mGreenShift) & mFormat.green_mask) |
               (ShiftLeft(ShiftRight(p, 8 - mDisplay.mBlueBits), mDisplay.mBlueShift) & mFormat.blue_mask);
    }

private:
    // Both are references, so the display and the pixel format must outlive the converter.
    const NativeDisplay& mDisplay;
    const platform::PixelFormat& mFormat;
};

// A surface pixel back to opaque 0xFFRRGGBB; widened channels get zero low bits.
uint32_t FromSurface(uint32_t q, const NativeDisplay& d)
{
    // The reverse of SurfaceConverter: in 5-6-5, 0xFC08 becomes 0xFFF88040, so red 0xFF comes back
    // as 0xF8. The & 0xFF removes neighbouring channels that the shifts leave above the low byte.
    const uint32_t red = ShiftLeft(ShiftRight(q, d.mRedShift), 8 - d.mRedBits) & 0xFF;
    const uint32_t green = ShiftLeft(ShiftRight(q, d.mGreenShift), 8 - d.mGreenBits) & 0xFF;
    const uint32_t blue = ShiftLeft(ShiftRight(q, d.mBlueShift), 8 - d.mBlueBits) & 0xFF;
    return 0xFF000000 | red << 16 | green << 8 | blue;
}

// The lowest value below `limit` that is not in `used`, searched a word at a
// time; `fallback` when every value is taken.
uint32_t LowestUnused(const std::vector<uint32_t>& used, uint32_t fallback)
{
    // The search range is 32 times the vector's size, so the caller sets the limit through the
    // size it allocates.
    for (size_t word = 0; word < used.size(); ++word)
    {
        if (used[word] == 0xFFFFFFFF)
            continue;
        for (uint32_t bit = 0; bit < 32; ++bit)
            if ((used[word] & (1u << bit)) == 0)
                return static_cast<uint32_t>(word * 32 + bit);
    }
    return fallback;
}

void MarkUsed(std::vector<uint32_t>& used, uint32_t value)
{
    // One bit per value: 70 is bit 6 of word 2, which LowestUnused turns back into 2 * 32 + 6.
    // There is no range check, so callers mask the value to the range the vector was sized for.
    used[value >> 5] |= 1u << (value & 31);
}

} // namespace

DDImage::DDImage(DDInterface& display) : MemoryImage(display.Images()), mDDInterface(&display)
{
    display.AddDDImage(this);
}

// The surface goes first, which also ends a lock still held; then the display forgets its pointer
// to this image.
DDImage::~DDImage()
{
    ReleaseSurface();
    mDDInterface->RemoveDDImage(this);
}

// True when the display is in 3D mode and this image holds its current draw surface. Such an image
// refuses LockSurface, so each drawing method asks this first and hands the work to the D3D
// interface.
bool DDImage::Check3D() const
{
    return mDDInterface->mIs3D && mSurface != nullptr && mSurface == mDDInterface->mDrawSurface;
}

bool DDImage::Check3D(const Image& image)
{
    const auto* surfaceImage = dynamic_cast<const DDImage*>(&image);
    return surfaceImage != nullptr && surfaceImage->Check3D();
}

bool DDImage::IsCursorArea() const
{
    return this == mDDInterface->mOldCursorImage || this == mDDInterface->mNewCursorImage;
}

// Builds the surface on first use. The result is null for an image with alpha or when the surface
// cannot be created; the image keeps ownership of what is returned.
platform::DisplaySurface* DDImage::GetSurface()
{
    if (!mSurface)
        BuildSurface();
    return mSurface.get();
}

void DDImage::EnsureSurface()
{
    if (!mSurface)
        BuildSurface();
}

bool DDImage::BuildSurface()
{
    if (mSurface)
        return true;
    CommitBits();
    // The converter drops the alpha byte and a colour key can only switch a pixel on or off, so
    // partial transparency has no form on a surface. Such an image stays in memory.
    if (mHasAlpha)
        return false;
    // Remembered even if creation fails below: PurgeBits and ApplyPendingConversions try to build
    // the surface again because of it.
    mWantDDSurface = true;
    // Palette, display-format copy or texture: whatever holds the pixels
    // becomes memory bits, so that the surface starts with the picture.
    if (!mBits)
        MemoryImage::GetBits();

    platform::SurfaceDescription description;
    description.flags = platform::DDSD_CAPS | platform::DDSD_HEIGHT | platform::DDSD_WIDTH;
    description.caps = mVideoMemory ? platform::DDSCAPS_VIDEOMEMORY : platform::DDSCAPS_SYSTEMMEMORY;
    description.width = mWidth;
    description.height = mHeight;

    std::lock_guard lock(mDDInterface->DisplayLock());
    if (mDDInterface->CreateSurface(description, mSurface) != 0)
    {
        mSurface.reset();
        return false;
    }
    // LockSurface calls GetSurface, but mSurface is already set here, so this does not come back
    // into BuildSurface.
    if (!LockSurface())
        return false;
    WriteSurface(mLockedSurfaceDesc);
    UnlockSurface();
    return true;
}

// Expects a surface that is already locked. Only 16 and 32 bit depths are written; without a pixel
// pointer or memory bits nothing happens.
void DDImage::WriteSurface(const platform::SurfaceDescription& locked)
{
    if (locked.surface == nullptr || !mBits)
        return;
    const platform::PixelFormat& format = locked.pixel_format;
    const SurfaceConverter convert(*mDDInterface, format);
    const uint32_t* bits = mBits.get();
    const size_t width = static_cast<size_t>(mWidth);
    auto* rows = static_cast<uint8_t*>(locked.surface);
    // Rows are stepped by the surface's pitch in bytes, which may be larger than the width times
    // the pixel size.
    const auto row = [&](int y) { return rows + static_cast<ptrdiff_t>(y) * locked.pitch; };
    const auto firstNonOpaque = [&]() -> const uint32_t* {
        const uint32_t* end = bits + width * static_cast<size_t>(mHeight);
        const uint32_t* found = std::find_if(bits, end, [](uint32_t p) { return (p >> 24) < 255; });
        return found != end ? found : nullptr;
    };

    bool keyed = false;
    uint32_t key = 0;
    if (format.bit_count == 16)
    {
        // The key starts as the colour of the first pixel that is not fully opaque, and is
        // replaced further down if an opaque pixel needs the same value.
        const uint32_t* candidate = firstNonOpaque();
        key = candidate != nullptr ? convert(*candidate) : 0;
        if (mHasTrans)
        {
            keyed = true;
            std::vector<uint32_t> used(65536 / 32);
            bool collides = false;
            for (size_t i = 0; i < width * static_cast<size_t>(mHeight); ++i)
            {
                const uint32_t alpha = bits[i] >> 24;
                // Fully transparent pixels are written as the key whatever their colour, so their
                // own value does not count as taken.
                if (alpha == 0)
                    continue;
                const uint32_t value = convert(bits[i]) & 0xFFFF;
                MarkUsed(used, value);
                // An opaque pixel equal to the key would vanish in a keyed blit. In 5-6-5, a
                // transparent 0x00FF00FF gives key 0xF81F, and an opaque 0xFFFF00FF converts to
                // the same value; the key then moves to the lowest value no marked pixel uses, 0
                // if there is no black.
                collides = collides || (alpha == 255 && value == key);
            }
            if (collides)
                key = LowestUnused(used, key);
        }
        for (int y = 0; y < mHeight; ++y)
        {
            auto* out = reinterpret_cast<uint16_t*>(row(y));
            const uint32_t* in = bits + width * static_cast<size_t>(y);
            // With a key in use, anything below alpha 255 becomes the key, so half-transparent
            // pixels turn fully transparent. Without mHasTrans each pixel is converted as if
            // opaque.
            for (size_t x = 0; x < width; ++x)
                out[x] = static_cast<uint16_t>(!keyed || (in[x] >> 24) == 255 ? convert(in[x]) : key);
        }
    }
    else if (format.bit_count == 32)
    {
        if (mHasTrans)
        {
            keyed = true;
            const uint32_t* candidate = firstNonOpaque();
            key = candidate != nullptr ? *candidate : 0;
            // One bit for each 24-bit colour: 524288 words, 2 MB for the length of this block.
            std::vector<uint32_t> used((1u << 24) / 32);
            bool collides = false;
            for (size_t i = 0; i < width * static_cast<size_t>(mHeight); ++i)
            {
                const uint32_t alpha = bits[i] >> 24;
                if (alpha == 0)
                    continue;
                MarkUsed(used, bits[i] & 0xFFFFFF);
                collides = collides || (alpha == 255 && (bits[i] & 0xFFFFFF) == key);
            }
            if (collides)
                key = LowestUnused(used, key);
        }
        for (int y = 0; y < mHeight; ++y)
        {
            auto* out = reinterpret_cast<uint32_t*>(row(y));
            const uint32_t* in = bits + width * static_cast<size_t>(y);
            for (size_t x = 0; x < width; ++x)
                out[x] = !keyed || (in[x] >> 24) == 255 ? convert(in[x]) : key;
        }
    }
    if (keyed)
    {
        // Equal low and high ends make a single value transparent, not a range.
        const platform::ColorKey colorKey{key, key};
        mSurface->set_color_key(platform::DDCKEY_SRCBLT, &colorKey);
    }
}

// Locks nest: the first call locks the surface and fills mLockedSurfaceDesc, later ones just raise
// the count and share that description. After a false return the count is unchanged and no
// UnlockSurface is owed.
bool DDImage::LockSurface()
{
    if (Check3D())
        return false;
    if (mLockCount == 0)
    {
        mLockedSurfaceDesc = platform::SurfaceDescription{};
        platform::DisplaySurface* surface = GetSurface();
        if (surface == nullptr)
            return false;
        platform::ResultCode result = surface->lock(nullptr, mLockedSurfaceDesc, platform::DDLOCK_WAIT);
        // A lost surface comes back empty; the memory bits, when the image
        // still has them, put the picture back.
        if (result == platform::DDERR_SURFACELOST && !mSurfaceSet && mBits && surface->restore() == 0)
        {
            // Restoring gives back the surface's memory but not its contents, so it is locked
            // again and rewritten. A surface from SetSurface is left out, since its picture did
            // not come from mBits.
            result = surface->lock(nullptr, mLockedSurfaceDesc, platform::DDLOCK_WAIT);
            if (result == 0)
                WriteSurface(mLockedSurfaceDesc);
        }
        if (result != 0)
            return false;
    }
    ++mLockCount;
    return true;
}

bool DDImage::UnlockSurface()
{
    // An unlock without a lock would leave the count below zero and the
    // next lock uncounted.
    if (Check3D() || mLockCount <= 0)
        return false;
    if (--mLockCount == 0)
        mSurface->unlock();
    return true;
}

// Takes over a surface made elsewhere and adopts its size; with null, or when the description
// fails, the old size stays. mSurfaceSet then keeps PurgeBits, DeleteExtraBuffers and
// DeleteNativeData from touching it.
void DDImage::SetSurface(std::shared_ptr<platform::DisplaySurface> surface)
{
    ReleaseSurface();
    mSurfaceSet = true;
    mSurface = std::move(surface);
    platform::SurfaceDescription description;
    if (mSurface && mSurface->get_description(description) == 0)
    {
        mWidth = description.width;
        mHeight = description.height;
    }
    mVideoOnly = false;
}

// Lets go of the surface without saving its pixels; DeleteSurface is the variant that rescues them
// first. Outstanding nested locks end with one unlock, as the surface itself was locked once.
void DDImage::ReleaseSurface()
{
    if (mSurface && mLockCount > 0)
        mSurface->unlock();
    mLockCount = 0;
    mSurface.reset();
}

void DDImage::DeleteSurface()
{
    if (!mSurface)
        return;
    // With no bits, palette or texture, the surface holds the last copy of the picture, so it is
    // read back before the release.
    if (!mBits && !mColorTable && mTexture == nullptr)
        GetBits();
    ReleaseSurface();
}

uint32_t* DDImage::GetBits()
{
    if (mBits)
        return mBits.get();
    if (!mSurface)
        return MemoryImage::GetBits();
    if (mVideoOnly)
        return nullptr;
    const uint64_t count = static_cast<uint64_t>(mWidth) * static_cast<uint64_t>(mHeight);
    // The byte size, guard word included, must fit in 32 bits: 32768 × 32768 pixels would need
    // 2^32 + 4 bytes and gives null.
    if ((count + 1) * sizeof(uint32_t) > 0xFFFFFFFFull)
        return nullptr;
    std::unique_ptr<uint32_t[]> bits(new uint32_t[count + 1]());
    bits[count] = kGuardWord;
    // A surface that cannot be read (lost with nothing to refill it from)
    // has lost its picture: the pixels come back empty rather than missing,
    // since every software road reads them.
    if (Check3D())
    {
        // The 3D device's draw surface refuses software drawing, not
        // reading: once the device's scene ends it holds the frame as drawn.
        mDDInterface->mD3DInterface->Flush();
        // Locked directly with a local description, because LockSurface refuses the 3D draw
        // surface; the lock count and mLockedSurfaceDesc stay untouched.
        platform::SurfaceDescription locked;
        if (mSurface->lock(nullptr, locked, platform::DDLOCK_WAIT | platform::DDLOCK_READONLY) == 0)
        {
            ReadSurface(locked, bits.get());
            mSurface->unlock();
        }
    }
    else if (LockSurface())
    {
        ReadSurface(mLockedSurfaceDesc, bits.get());
        UnlockSurface();
    }
    mBits = std::move(bits);
    return mBits.get();
}

// Alpha is not stored on the surface, so each pixel read comes back opaque. A null pixel pointer
// leaves the caller's buffer as it was.
void DDImage::ReadSurface(const platform::SurfaceDescription& locked, uint32_t* bits) const
{
    const auto* rows = static_cast<const uint8_t*>(locked.surface);
    const bool sixteen = locked.pixel_format.bit_count == 16;
    for (int y = 0; rows != nullptr && y < mHeight; ++y)
    {
        const uint8_t* row = rows + static_cast<ptrdiff_t>(y) * locked.pitch;
        uint32_t* out = bits + static_cast<size_t>(y) * static_cast<size_t>(mWidth);
        for (int x = 0; x < mWidth; ++x)
        {
            const uint32_t q = sixteen ? reinterpret_cast<const uint16_t*>(row)[x]
                                       : reinterpret_cast<const uint32_t*>(row)[x];
            out[x] = FromSurface(q, *mDDInterface);
        }
    }
}

void DDImage::SetVideoMemory(bool videoMemory)
{
    if (videoMemory == mVideoMemory)
        return;
    // The flag is read when a surface is built, so the existing one is dropped after its pixels
    // reach memory. The next GetSurface creates it in the new kind of memory.
    mVideoMemory = videoMemory;
    GetBits();
    DeleteSurface();
}

void DDImage::CommitBits()
{
    if (!mSurface)
        MemoryImage::CommitBits();
}

// The memory bits are now newer than the surface, so it is released without reading back; the next
// GetSurface builds it from the new bits.
void DDImage::BitsChanged()
{
    MemoryImage::BitsChanged();
    ReleaseSurface();
}

// Keeps one holder of the picture. With 3D acceleration the surface is folded into the bits before
// the base class purges; otherwise a wanted surface takes over and the memory forms go.
// LockSurface can then no longer refill a lost surface, as that needs mBits.
void DDImage::PurgeBits()
{
    if (mSurfaceSet)
        return;
    mPurgeBits = true;
    CommitBits();
    if (mApp->m3DAccelerated)
    {
        if (mSurface)
        {
            GetBits();
            DeleteSurface();
        }
        MemoryImage::PurgeBits();
    }
    else if (mWantDDSurface && BuildSurface())
    {
        mBits.reset();
        mColorIndices.reset();
        mColorTable.reset();
    }
    else
        MemoryImage::PurgeBits();
}

void DDImage::ApplyPendingConversions()
{
    MemoryImage::ApplyPendingConversions();
    if (mWantDDSurface)
        BuildSurface();
}

void DDImage::DeleteExtraBuffers()
{
    if (mSurfaceSet)
        return;
    MemoryImage::DeleteExtraBuffers();
    DeleteSurface();
}

void DDImage::DeleteNativeData()
{
    if (mSurfaceSet)
        return;
    MemoryImage::DeleteNativeData();
    DeleteSurface();
}

// Call this only after the surface has received the newest drawing, since it becomes the sole
// source of the picture. A later GetBits then reads the surface instead of returning stale pixels.
void DDImage::DeleteMemoryCopies()
{
    mBits.reset();
    mNativeData.reset();
    mRLAlphaTable.reset();
    mRLAdditiveTable.reset();
    mColorTable.reset();
    mColorIndices.reset();
}

// A view into mLockedSurfaceDesc, valid only while the lock is held.
LockedSurface DDImage::Locked() const
{
    const platform::SurfaceDescription& d = mLockedSurfaceDesc;
    return LockedSurface(static_cast<uint8_t*>(d.surface), d.pitch, d.width, d.height,
                         static_cast<int>(d.pixel_format.bit_count), d.pixel_format.red_mask,
                         d.pixel_format.green_mask, d.pixel_format.blue_mask);
}

// True means the lock succeeded, even if there was no pixel pointer and draw was not called.
// Unlike FillRect, it leaves the memory copies in place.
bool DDImage::DrawLocked(const std::function<void(const LockedSurface&)>& draw)
{
    if (!LockSurface())
        return false;
    if (mLockedSurfaceDesc.surface != nullptr)
        draw(Locked());
    UnlockSurface();
    return true;
}

// False tells the caller that nothing was drawn, because this image is not the 3D draw surface.
bool DDImage::FillPolygon3D(const Point* vertices, int count, const Rect& clip, const Color& color, int mode,
                            int tx, int ty, int)
{
    if (!Check3D())
        return false;
    mDDInterface->mD3DInterface->FillPolygon(vertices, count, &clip, color, mode, tx, ty);
    return true;
}

void DDImage::FillRect(const Rect& rect, const Color& color, int mode)
{
    if (Check3D())
    {
        mDDInterface->mD3DInterface->FillRect(rect, color, mode);
        return;
    }
    CommitBits();
    // The direct fill needs an opaque image outside 3D mode; the rest is filled in memory by the
    // base class.
    if (mHasAlpha || mHasTrans || mDDInterface->mIs3D)
    {
        MemoryImage::FillRect(rect, color, mode);
        return;
    }
    // A surface that cannot be locked draws nothing, and the memory copies
    // stay: they are then the only picture there is.
    if (!LockSurface())
        return;
    if (mode == DRAWMODE_NORMAL)
        NormalFillRect(rect, color);
    else if (mode == DRAWMODE_ADDITIVE)
        AdditiveFillRect(rect, color);
    UnlockSurface();
    DeleteMemoryCopies();
}

namespace {

// The rectangle fill that a horizontal or vertical line becomes, or false
// for any other line.
bool StraightLineRect(double x1, double y1, double x2, double y2, Rect& rect)
{
    // Both end points are covered, hence the + 1: a line from (10, 5) to (3, 5) becomes left 3,
    // top 5, width 8, height 1. A single point gives a 1 × 1 rectangle.
    if (y1 == y2)
    {
        const int left = TruncToInt(std::min(x1, x2));
        rect = Rect(left, TruncToInt(y1), TruncToInt(std::max(x1, x2)) - left + 1, TruncToInt(y2 - y1 + 1.0));
        return true;
    }
    if (x1 == x2)
    {
        const int top = TruncToInt(std::min(y1, y2));
        rect = Rect(TruncToInt(x1), top, TruncToInt(x2 - x1 + 1.0), TruncToInt(std::max(y1, y2)) - top + 1);
        return true;
    }
    return false;
}

} // namespace

void DDImage::DrawLine(double startX, double startY, double endX, double endY, const Color& color, int mode)
{
    DrawLineOn(startX, startY, endX, endY, color, mode, false);
}

void DDImage::DrawLineAA(double startX, double startY, double endX, double endY, const Color& color, int mode)
{
    DrawLineOn(startX, startY, endX, endY, color, mode, true);
}

void DDImage::DrawLineOn(double startX, double startY, double endX, double endY, const Color& color, int mode,
                         bool antiAliased)
{
    // On the 3D draw surface the antiAliased flag has no effect; both kinds of line take the same
    // call.
    if (Check3D())
    {
        mDDInterface->mD3DInterface->DrawLine(startX, startY, endX, endY, color, mode);
        return;
    }
    if (mHasAlpha || mHasTrans || mDDInterface->mIs3D)
    {
        if (antiAliased)
            MemoryImage::DrawLineAA(startX, startY, endX, endY, color, mode);
        else
            MemoryImage::DrawLine(startX, startY, endX, endY, color, mode);
        return;
    }
    Rect rect;
    // Straight lines look the same with or without anti-aliasing, so both become a fill. This
    // comes before the lock because FillRect does its own locking and drops the memory copies
    // itself.
    if (StraightLineRect(startX, startY, endX, endY, rect))
    {
        FillRect(rect, color, mode);
        return;
    }
    CommitBits();
    if (!LockSurface())
        return;
    if (mode == DRAWMODE_NORMAL)
    {
        if (antiAliased)
            NormalDrawLineAA(startX, startY, endX, endY, color);
        else
            NormalDrawLine(startX, startY, endX, endY, color);
    }
    else if (mode == DRAWMODE_ADDITIVE)
    {
        if (antiAliased)
            AdditiveDrawLineAA(startX, startY, endX, endY, color);
        else
            AdditiveDrawLine(startX, startY, endX, endY, color);
    }
    UnlockSurface();
    DeleteMemoryCopies();
}

bool DDImage::Palletize()
{
    if (!MemoryImage::Palletize())
        return false;
    // Runs only once the palette form exists; if the conversion fails, the surface stays as it
    // was.
    DeleteSurface();
    return true;
}

} // namespace Vorn
