/*
 * Holds an image's pixels in interchangeable forms and converts between them on demand: 32-bit
 * pixels, a palette with indices, and premultiplied pixels in the display's format, with a texture
 * as a further source. GetBits rebuilds the 32-bit form from whichever other is present. After
 * writing pixels, a caller must run BitsChanged, which drops the derived data, and CommitBits then
 * works out the transparency flags again. The purge and delete methods free forms, building a
 * replacement first where the last copy would be lost. Constructors register the image with its
 * AppImages and the destructor takes it out.
 */
#include "framework/graphics/MemoryImage.h"

#include "framework/graphics/AppImages.h"
#include "framework/graphics/NativeDisplay.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

namespace Vorn {

namespace {

// Pixel count of a width × height image. Sizes whose buffer (with the guard
// word) does not fit in 32 bits fail like exhausted memory, before any
// allocation is tried.
size_t PixelCount(int width, int height)
{
    if (width < 0 || height < 0)
        throw std::bad_alloc();
    const uint64_t count = static_cast<uint64_t>(width) * static_cast<uint64_t>(height);
    if (count + 1 > 0xFFFFFFFFull)
        throw std::bad_alloc();
    return static_cast<size_t>(count);
}

template <class T> std::unique_ptr<T[]> Duplicate(const std::unique_ptr<T[]>& from, size_t count)
{
    if (!from)
        return nullptr;
    std::unique_ptr<T[]> copy(new T[count]);
    std::copy_n(from.get(), count, copy.get());
    return copy;
}

// Shifts by a channel layout stay within 0..31 even for an unset format.
uint32_t ShiftRight(uint32_t value, int bits)
{
    return bits <= 0 ? value : bits >= 32 ? 0 : value >> bits;
}

uint32_t ShiftLeft(uint32_t value, int bits)
{
    return bits <= 0 ? value : bits >= 32 ? 0 : value << bits;
}

uint32_t ToNative(uint32_t v, const NativeDisplay& f)
{
    // Adding 1 gives 1 to 256, so full alpha leaves a channel unchanged after the shift by 8. For
    // a 5-bit red, 0x80 at alpha 0x7F is halved to 0x40 and then shortened to 8. Alpha itself
    // stays in the top byte.
    const uint32_t a1 = (v >> 24) + 1;
    const uint32_t red = ShiftLeft(ShiftRight(((v & 0xFF0000) * a1) >> 8, 24 - f.mRedBits), f.mRedShift) & f.mRedMask;
    const uint32_t green =
        ShiftLeft(ShiftRight(((v & 0xFF00) * a1) >> 8, 16 - f.mGreenBits), f.mGreenShift) & f.mGreenMask;
    const uint32_t blue = ShiftLeft(ShiftRight(((v & 0xFF) * a1) >> 8, 8 - f.mBlueBits), f.mBlueShift) & f.mBlueMask;
    return red | green | blue | (v & 0xFF000000);
}

uint32_t FromNativeChannel(uint32_t t, uint32_t a1, uint32_t mask, int shift, int bits)
{
    // Undoes the premultiplication, then moves the channel's top bit to bit 7. Full green 0x07E0
    // in a 6-bit channel at shift 5 with alpha 255 comes back as 0xFC, not 0xFF: bits cut by
    // ToNative are gone. The divisor is alpha + 1, so it is never 0.
    return ShiftRight(((((t & mask) << 8) / a1) & mask) << 8, shift + bits);
}

uint32_t FromNative(uint32_t t, const NativeDisplay& f)
{
    const uint32_t a = t >> 24;
    const uint32_t red = FromNativeChannel(t, a + 1, f.mRedMask, f.mRedShift, f.mRedBits);
    const uint32_t green = FromNativeChannel(t, a + 1, f.mGreenMask, f.mGreenShift, f.mGreenBits);
    const uint32_t blue = FromNativeChannel(t, a + 1, f.mBlueMask, f.mBlueShift, f.mBlueBits);
    return red << 16 | green << 8 | blue | a << 24;
}

int AlphaClass(uint32_t pixel)
{
    const uint32_t alpha = pixel >> 24;
    return alpha == 0 ? 0 : alpha == 255 ? 1 : 2;
}

// Fills `table` with, per pixel, the pixels left in its row's run of equal
// class, itself included, capped at 255.
template <class ClassOf> void BuildRunLengths(uint8_t* table, int width, int height, ClassOf classOf)
{
    for (int y = 0; y < height; ++y)
    {
        const size_t row = static_cast<size_t>(y) * static_cast<size_t>(width);
        int left = 0;
        int nextClass = -1;
        for (int x = width - 1; x >= 0; --x)
        {
            const int pixelClass = classOf(row + static_cast<size_t>(x));
            // Going right to left makes each length one more than its neighbour's within a run:
            // classes 0 0 1 1 1 give 2 1 3 2 1. The start value -1 matches no class, so runs end
            // at the row's edge.
            left = pixelClass == nextClass ? left + 1 : 1;
            nextClass = pixelClass;
            table[row + static_cast<size_t>(x)] = static_cast<uint8_t>(std::min(left, 255));
        }
    }
}

// Exact palette of at most 256 colours in order of first appearance; false
// when there are more.
bool BuildPalette(const uint32_t* bits, size_t count, uint8_t* indices, uint32_t* table)
{
    std::vector<std::pair<int32_t, uint8_t>> sorted; // colour as signed value, table index
    sorted.reserve(256);
    for (size_t i = 0; i < count; ++i)
    {
        const int32_t colour = static_cast<int32_t>(bits[i]);
        // The list is sorted by colour for the search, while the table keeps the order of
        // appearance that the indices refer to.
        auto it = std::lower_bound(sorted.begin(), sorted.end(), colour,
                                   [](const auto& known, int32_t c) { return known.first < c; });
        if (it != sorted.end() && it->first == colour)
        {
            indices[i] = it->second;
            continue;
        }
        if (sorted.size() == 256)
            return false;
        const auto index = static_cast<uint8_t>(sorted.size());
        table[index] = bits[i];
        sorted.insert(it, {colour, index});
        indices[i] = index;
    }
    // Unused entries repeat the first colour so that the transparency
    // analysis over all 256 entries sees only colours of the image.
    if (!sorted.empty())
        std::fill(table + sorted.size(), table + 256, table[0]);
    return true;
}

} // namespace

MemoryImage::MemoryImage()
{
    Init(AppImages::Current());
}

MemoryImage::MemoryImage(AppImages& app)
{
    Init(app);
}

void MemoryImage::Init(AppImages& app)
{
    // The destructor unregisters through the same pointer, so the AppImages object must outlive
    // the image.
    mApp = &app;
    app.RegisterImage(*this);
}

MemoryImage::MemoryImage(const MemoryImage& other)
    : Image(other), mChangeCount(other.mChangeCount), mImageFlags(other.mImageFlags), mForced(other.mForced),
      mHasTrans(other.mHasTrans), mHasAlpha(other.mHasAlpha), mVolatile(other.mVolatile),
      mPurgeBits(other.mPurgeBits), mWantsPalette(other.mWantsPalette), mBitsChanged(other.mBitsChanged),
      mApp(other.mApp)
{
    // A source holding its pixels only in a derived form builds them for the
    // copy and lets them go again.
    auto& source = const_cast<MemoryImage&>(other);
    // A palettised source is left out because GetBits would dissolve its palette. For the others
    // GetBits keeps the native data, so freeing mBits afterwards restores the source.
    const bool buildSource = !other.mBits && !other.mColorTable;
    if (buildSource)
        source.GetBits();

    const size_t count = PixelCount(mWidth, mHeight);
    mBits = Duplicate(other.mBits, count + 1);
    if (mBits)
        mBits[count] = kGuardWord;
    mColorTable = Duplicate(other.mColorTable, 256);
    mColorIndices = Duplicate(other.mColorIndices, count);
    mNativeData = Duplicate(other.mNativeData, other.mColorTable ? 256 : count);
    mRLAlphaTable = Duplicate(other.mRLAlphaTable, count);
    mRLAdditiveTable = Duplicate(other.mRLAdditiveTable, count);

    if (buildSource)
        source.mBits.reset();
    // Registered last, since a constructor that throws in an allocation above runs no destructor
    // to unregister it.
    mApp->RegisterImage(*this);
}

MemoryImage::~MemoryImage()
{
    mApp->UnregisterImage(*this);
}

void MemoryImage::AllocBits()
{
    const size_t count = PixelCount(mWidth, mHeight);
    mBits.reset(new uint32_t[count + 1]);
    mBits[count] = kGuardWord;
}

uint32_t* MemoryImage::GetBits()
{
    if (mBits)
        return mBits.get();
    AllocBits();
    const size_t count = static_cast<size_t>(mWidth) * static_cast<size_t>(mHeight);
    uint32_t* bits = mBits.get();
    if (mColorTable)
    {
        for (size_t i = 0; i < count; ++i)
            bits[i] = mColorTable[mColorIndices[i]];
        // The caller may write to the returned pixels, which would leave the palette stale. The
        // native data goes with it, as it holds 256 colours rather than one value per pixel.
        mColorIndices.reset();
        mColorTable.reset();
        mNativeData.reset();
    }
    else if (mNativeData && mApp->mDisplay != nullptr)
    {
        for (size_t i = 0; i < count; ++i)
            bits[i] = FromNative(mNativeData[i], *mApp->mDisplay);
    }
    else if (!(mTexture != nullptr && mApp->mRecoverBits && mApp->mRecoverBits(*this)))
        std::fill_n(bits, count, 0u);
    return bits;
}

void MemoryImage::SetBits(const uint32_t* bits, int width, int height, bool commit)
{
    // Edits made in place through GetBits end here without being noticed, so such callers need
    // BitsChanged instead.
    if (bits == mBits.get())
        return;
    const size_t count = PixelCount(width, height);
    mColorIndices.reset();
    mColorTable.reset();
    // A new array is filled before the old one goes, so that a buffer lying
    // inside the old pixels is still readable while it is copied.
    std::unique_ptr<uint32_t[]> fresh;
    uint32_t* target = mBits.get();
    if (width != mWidth || height != mHeight || !mBits)
    {
        fresh.reset(new uint32_t[count + 1]);
        target = fresh.get();
    }
    if (bits != nullptr)
        std::memmove(target, bits, count * sizeof(uint32_t));
    else
        std::fill_n(target, count, 0u);
    target[count] = kGuardWord;
    if (fresh)
    {
        mBits = std::move(fresh);
        mWidth = width;
        mHeight = height;
    }
    // The new size must be set by now, because CommitBits counts pixels by it, and CommitBits does
    // nothing unless a change has been marked.
    BitsChanged();
    if (commit)
        CommitBits();
}

void MemoryImage::Create(int width, int height)
{
    // Called for its exception alone: a bad size fails before the image is altered.
    PixelCount(width, height);
    mBits.reset();
    mWidth = width;
    mHeight = height;
    // Both flags hold until the next CommitBits. No pixels are allocated here; GetBits does that
    // when they are first needed.
    mHasTrans = true;
    mHasAlpha = true;
    mColorIndices.reset();
    mColorTable.reset();
    BitsChanged();
}

void MemoryImage::Clear()
{
    uint32_t* bits = GetBits();
    std::fill_n(bits, static_cast<size_t>(mWidth) * static_cast<size_t>(mHeight), 0u);
    BitsChanged();
}

void MemoryImage::BitsChanged()
{
    // The palette is left alone here; SetBits, Create and Clear have dropped it by this point,
    // directly or through GetBits.
    mBitsChanged = true;
    ++mChangeCount;
    mNativeData.reset();
    mRLAlphaTable.reset();
    mRLAdditiveTable.reset();
}

void MemoryImage::CommitBits()
{
    // Flags forced by SetImageMode are not overruled by the pixels.
    if (!mBitsChanged || mForced)
        return;
    const uint32_t* values = mBits.get();
    size_t count = static_cast<size_t>(mWidth) * static_cast<size_t>(mHeight);
    if (!values && mColorTable)
    {
        values = mColorTable.get();
        count = 256;
    }
    if (values)
    {
        mHasTrans = false;
        mHasAlpha = false;
        for (size_t i = 0; i < count; ++i)
        {
            const uint32_t alpha = values[i] >> 24;
            if (alpha == 0)
                mHasTrans = true;
            else if (alpha != 255)
                mHasAlpha = true;
        }
    }
    else
    {
        mHasTrans = true;
        mHasAlpha = false;
    }
    mBitsChanged = false;
}

void MemoryImage::SetImageMode(bool hasTrans, bool hasAlpha)
{
    mForced = true;
    mHasTrans = hasTrans;
    mHasAlpha = hasAlpha;
}

void MemoryImage::SetVolatile(bool isVolatile)
{
    mVolatile = isVolatile;
}

uint32_t* MemoryImage::GetNativeAlphaData(const NativeDisplay& display)
{
    // The cached data is returned whatever display is passed, so DeleteNativeData must run before
    // a change of format.
    if (mNativeData)
        return mNativeData.get();
    CommitBits();
    const bool palettised = IsPalettized();
    const uint32_t* source = palettised ? mColorTable.get() : GetBits();
    if (source == nullptr)
        return nullptr;  // a surface image whose pixels cannot be read back
    const size_t count = palettised ? 256 : static_cast<size_t>(mWidth) * static_cast<size_t>(mHeight);
    mNativeData.reset(new uint32_t[count]);
    for (size_t i = 0; i < count; ++i)
        mNativeData[i] = ToNative(source[i], display);
    return mNativeData.get();
}

uint8_t* MemoryImage::GetRLAlphaData()
{
    CommitBits();
    if (mRLAlphaTable)
        return mRLAlphaTable.get();
    const size_t count = static_cast<size_t>(mWidth) * static_cast<size_t>(mHeight);
    std::unique_ptr<uint8_t[]> table(new uint8_t[count]);
    if (IsPalettized())
        BuildRunLengths(table.get(), mWidth, mHeight,
                        [this](size_t i) { return AlphaClass(mColorTable[mColorIndices[i]]); });
    else
    {
        // Alpha sits in the top byte of both forms, so native data serves as well and spares
        // rebuilding purged pixels.
        const uint32_t* values = mNativeData ? mNativeData.get() : GetBits();
        if (values == nullptr)
            return nullptr;
        BuildRunLengths(table.get(), mWidth, mHeight, [values](size_t i) { return AlphaClass(values[i]); });
    }
    mRLAlphaTable = std::move(table);
    return mRLAlphaTable.get();
}

uint8_t* MemoryImage::GetRLAdditiveData(const NativeDisplay& display)
{
    if (mRLAdditiveTable)
        return mRLAdditiveTable.get();
    const uint32_t* native = GetNativeAlphaData(display);
    if (native == nullptr)
        return nullptr;
    const size_t count = static_cast<size_t>(mWidth) * static_cast<size_t>(mHeight);
    std::unique_ptr<uint8_t[]> table(new uint8_t[count]);
    // Class 0 is a colour that adds nothing. The native values are premultiplied, so fully
    // transparent pixels fall into it too.
    if (IsPalettized())
        BuildRunLengths(table.get(), mWidth, mHeight,
                        [this, native](size_t i) { return (native[mColorIndices[i]] & 0xFFFFFF) != 0 ? 1 : 0; });
    else
        BuildRunLengths(table.get(), mWidth, mHeight,
                        [native](size_t i) { return (native[i] & 0xFFFFFF) != 0 ? 1 : 0; });
    mRLAdditiveTable = std::move(table);
    return mRLAdditiveTable.get();
}

void MemoryImage::PurgeBits()
{
    // Set even when nothing can be freed yet, so ApplyPendingConversions tries again.
    mPurgeBits = true;
    if (mApp->m3DAccelerated)
    {
        if (mTexture == nullptr)
            return;
    }
    else
    {
        // Without a display format there is no other copy to fall back on,
        // so the pixels stay.
        if ((!mBits && !mColorIndices) || mApp->mDisplay == nullptr)
            return;
        GetNativeAlphaData(*mApp->mDisplay);
    }
    mBits.reset();
    // Without a texture the palette stays: the 256 native colours are reached through
    // mColorIndices.
    if (mTexture != nullptr)
    {
        mColorIndices.reset();
        mColorTable.reset();
    }
}

void MemoryImage::DeleteSWBuffers()
{
    // Pixels held only as native data must be rebuilt before that data is freed.
    if (!mBits && !mColorIndices)
        GetBits();
    mNativeData.reset();
    mRLAlphaTable.reset();
    mRLAdditiveTable.reset();
}

void MemoryImage::DeleteNativeData()
{
    if (!mBits && !mColorIndices)
        GetBits();
    mNativeData.reset();
    // This table was derived from the native values. The alpha table stays, because alpha does not
    // depend on the display format.
    mRLAdditiveTable.reset();
}

void MemoryImage::DeleteTexture()
{
    mApp->ForgetImageTexture(*this);
}

void MemoryImage::DeleteExtraBuffers()
{
    // In this order, because GetBits may still have to read the pixels back from the texture.
    DeleteSWBuffers();
    DeleteTexture();
}

void MemoryImage::ApplyPendingConversions()
{
    // The palette comes first: after a purge, Palletize would have to work from the rounded native
    // colours.
    if (mWantsPalette)
        Palletize();
    if (mPurgeBits)
        PurgeBits();
}

bool MemoryImage::Palletize()
{
    CommitBits();
    if (IsPalettized())
        return true;
    const uint32_t* bits = GetBits();
    const size_t count = static_cast<size_t>(mWidth) * static_cast<size_t>(mHeight);
    std::unique_ptr<uint8_t[]> indices(new uint8_t[count]);
    std::unique_ptr<uint32_t[]> table(new uint32_t[256]());
    if (!BuildPalette(bits, count, indices.get(), table.get()))
    {
        mWantsPalette = false;
        return false;
    }
    mColorIndices = std::move(indices);
    mColorTable = std::move(table);
    // Freed only after success. A 100 by 100 image shrinks from 40004 bytes to 10000 indices and a
    // 1024-byte table. Native data with one value per pixel no longer fits the palette lookup; the
    // alpha run lengths stay valid, since they are stored per pixel and no colour has changed.
    mBits.reset();
    mNativeData.reset();
    mWantsPalette = true;
    return true;
}

} // namespace Vorn
