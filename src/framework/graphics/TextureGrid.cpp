/*
 * Splits an image into a grid of device textures and keeps them in step with it. Update compares
 * size, flags and change count with what was last built and calls Build when they differ. Build
 * picks a texel format; when size, format or flags changed it releases the old pieces, has Layout
 * compute a new grid and creates the textures, otherwise it refills the ones it has. Pieces are
 * stored row by row, which Build and ReadBack both rely on. ReadBack goes the other way, copying
 * texels into the image's pixels.
 */
#include "framework/graphics/TextureGrid.h"

#include "framework/graphics/D3DInterface.h"
#include "framework/graphics/MemoryImage.h"

#include "platform/device3d/Device3DStates.h"
#include "platform/display/DisplayFlags.h"
#include "platform/device3d/SoftwareDevice3D.h"
#include "platform/device3d/Texture3D.h"
#include "platform/device3d/TexturePalette.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace Vorn {

namespace {

bool IsPowerOfTwo(int value)
{
    return value > 0 && (value & (value - 1)) == 0;
}

// Lengths of 1 and below give 1; 44 gives 64.
int PowerOfTwoAtLeast(int value)
{
    int p = 1;
    while (p < value)
        p *= 2;
    return p;
}

// Per length below 1024, the piece size that wastes at most 64 texels or
// leaves a remainder under 64 or itself a power of two.
const std::array<int, 1024>& PieceSizeTable()
{
    static const std::array<int, 1024> table = [] {
        std::array<int, 1024> sizes{};
        for (int i = 0; i < 1024; ++i)
        {
            const int p = PowerOfTwoAtLeast(i);
            if (p - i <= 64)
                sizes[i] = p;
            else
            {
                // At 600 the next power, 1024, wastes 424, so halving starts at 512: the remainder
                // 88 is too large for 512, 256 and 128, and 600 % 64 = 24 settles on 64. At 300
                // the first try, 256, leaves 44 and is taken. The loop ends at 64 at the latest,
                // where no remainder reaches 64.
                int entry = p / 2;
                while (i % entry >= 64 && !IsPowerOfTwo(i % entry))
                    entry /= 2;
                sizes[i] = entry;
            }
        }
        return sizes;
    }();
    return table;
}

bool Supports(uint32_t code)
{
    return (gSupportedTextureFormats & code) != 0;
}

// The image's colour at pixel index i: through the colour table when the
// image is palettised, else its own pixel.
uint32_t ColourAt(const MemoryImage& image, size_t i)
{
    if (image.mColorTable && image.mColorIndices)
        return image.mColorTable[image.mColorIndices[i]];
    return image.mBits ? image.mBits[i] : 0;
}

// Keeps the top bits of each channel: 0x80FF4020 becomes 0x8F42 in A4R4G4B4. R5G6B5 has no room
// for alpha, so it is dropped.
uint32_t Texel(uint32_t c, uint32_t code)
{
    switch (code)
    {
    case TextureGrid::TEXFMT_A4R4G4B4:
        return ((c >> 16) & 0xF000) | ((c >> 12) & 0x0F00) | ((c >> 8) & 0x00F0) | ((c >> 4) & 0x000F);
    case TextureGrid::TEXFMT_R5G6B5:
        return ((c >> 8) & 0xF800) | ((c >> 5) & 0x07E0) | ((c >> 3) & 0x001F);
    default:
        return c;
    }
}

// Reverses Texel, with zeros for the bits that were cut off: 0x8F42 comes back as 0x80F04020, and
// R5G6B5 texels come back opaque.
uint32_t ColourOfTexel(uint32_t t, uint32_t code, const std::array<uint32_t, 256>* palette)
{
    switch (code)
    {
    case TextureGrid::TEXFMT_A4R4G4B4:
        return ((t & 0xF000) << 16) | ((t & 0x0F00) << 12) | ((t & 0x00F0) << 8) | ((t & 0x000F) << 4);
    case TextureGrid::TEXFMT_R5G6B5:
        return 0xFF000000u | ((t >> 11) << 19) | ((t & 0x07E0) << 5) | ((t & 0x001F) << 3);
    case TextureGrid::TEXFMT_PALETTE8:
    {
        // Palette entries hold red in the low byte, so red and blue change places, as they did
        // when Build made the entries. Without a palette the colour is 0.
        const uint32_t e = palette ? (*palette)[t & 0xFF] : 0;
        return (e & 0xFF000000u) | (e & 0xFF) << 16 | (e & 0xFF00) | ((e >> 16) & 0xFF);
    }
    default:
        return t;
    }
}

} // namespace

TextureGrid::TextureGrid() = default;

TextureGrid::~TextureGrid()
{
    Release();
}

platform::PixelFormat TextureGrid::PixelFormatOf(uint32_t code)
{
    switch (code)
    {
    case TEXFMT_A8R8G8B8:
        return platform::PixelFormat::a8r8g8b8();
    case TEXFMT_A4R4G4B4:
        return platform::PixelFormat::a4r4g4b4();
    case TEXFMT_R5G6B5:
        return platform::PixelFormat::r5g6b5();
    case TEXFMT_PALETTE8:
        return platform::PixelFormat::palette8();
    default:
        return {};
    }
}

uint32_t TextureGrid::FormatCode(const platform::PixelFormat& format)
{
    for (uint32_t code : {TEXFMT_A8R8G8B8, TEXFMT_A4R4G4B4, TEXFMT_R5G6B5})
        if (format == PixelFormatOf(code))
            return code;
    const platform::PixelFormat palette = PixelFormatOf(TEXFMT_PALETTE8);
    if (format.flags == palette.flags && format.bit_count == palette.bit_count)
        return TEXFMT_PALETTE8;
    return TEXFMT_NONE;
}

int TextureGrid::BytesPerTexel(uint32_t code)
{
    return code == TEXFMT_A8R8G8B8 ? 4 : code == TEXFMT_PALETTE8 ? 1 : 2;
}

// Turns the length to be covered into a texture size, in place. Remainder pieces and images with
// TEXFLAG_MINSUBDIVIDE round up to a power of two; others use the table, which may choose a
// smaller piece and so more of them. A side at or above the device maximum becomes the maximum.
void TextureGrid::ChoosePieceSize(int& width, int& height, bool remainder, uint32_t imageFlags)
{
    const bool powers = remainder || (imageFlags & MemoryImage::TEXFLAG_MINSUBDIVIDE) != 0;
    const auto round = [powers](int length, int maximum) {
        if (length >= maximum)
            return maximum;
        return powers ? PowerOfTwoAtLeast(length) : PieceSizeTable()[std::max(length, 0)];
    };
    width = std::max(round(width, gMaxTextureWidth), gMinTextureWidth);
    height = std::max(round(height, gMaxTextureHeight), gMinTextureHeight);
    const int64_t ratio = gMaxTextureAspectRatio;
    // The shorter side grows and the longer one stays, so nothing that was covered is lost: with a
    // ratio of 8, 256 by 16 becomes 256 by 32.
    if (width > height)
        while (width > ratio * height)
            height *= 2;
    else if (height > width)
        while (height > ratio * width)
            width *= 2;
}

std::shared_ptr<platform::Texture3D> TextureGrid::CreateTexture(D3DInterface& device, int width, int height,
                                                                 uint32_t code)
{
    platform::SoftwareDevice3D* d3d = device.GetDevice();
    if (d3d == nullptr || device.CheckResult(d3d->set_texture(0, nullptr), "SetTexture NULL"))
        return nullptr;
    platform::SurfaceDescription description;
    description.flags = platform::DDSD_CAPS | platform::DDSD_HEIGHT | platform::DDSD_WIDTH |
                        platform::DDSD_PIXELFORMAT;
    description.width = width;
    description.height = height;
    description.pixel_format = PixelFormatOf(code);
    description.caps = platform::DDSCAPS_TEXTURE;
    description.caps2 = platform::DDSCAPS2_D3DTEXTUREMANAGE;
    std::shared_ptr<platform::Texture3D> texture;
    if (platform::failed(d3d->create_texture(description, texture)))
        return nullptr;
    return texture;
}

void TextureGrid::UploadPiece(D3DInterface& device, platform::Texture3D* texture, const MemoryImage& image, int x,
                              int y, int width, int height, uint32_t code)
{
    if (texture == nullptr)
        return;
    platform::SurfaceDescription locked;
    if (device.CheckResult(texture->lock(platform::DDLOCK_WAIT | platform::DDLOCK_WRITEONLY, locked),
                           "Lock Texture"))
        return;
    // The texture bounds every write, whatever the caller asked.
    width = std::min(width, texture->width());
    height = std::min(height, texture->height());
    // The last column and row of pieces can reach past the image, so the copy stops at its edge.
    const int copiedWidth = std::min(width, image.mWidth - x);
    const int copiedHeight = std::min(height, image.mHeight - y);
    auto* base = static_cast<uint8_t*>(locked.surface);
    const int bytes = BytesPerTexel(code);
    const auto texelAt = [&](int tx, int ty) { return base + static_cast<size_t>(ty) * locked.pitch + tx * bytes; };
    if (copiedWidth > 0 && copiedHeight > 0 && x >= 0 && y >= 0)
    {
        for (int row = 0; row < copiedHeight; ++row)
        {
            const size_t from = static_cast<size_t>(y + row) * image.mWidth + x;
            uint8_t* out = texelAt(0, row);
            for (int col = 0; col < copiedWidth; ++col, out += bytes)
            {
                const uint32_t value = code == TEXFMT_PALETTE8
                                           ? (image.mColorIndices ? image.mColorIndices[from + col] : 0)
                                           : Texel(ColourAt(image, from + col), code);
                // Copies the low bytes of value, which come first in memory on a little-endian
                // machine.
                std::memcpy(out, &value, bytes);
            }
            if (copiedWidth < width) // the edge texel once more, for filtering
                std::memcpy(out, out - bytes, bytes);
        }
        // Repeats the last written row below itself, including its extra edge texel, so that
        // filtering at the bottom edge and the corner meets the image's own colour. Texels further
        // out are not written.
        if (copiedHeight < height)
            std::memcpy(texelAt(0, copiedHeight), texelAt(0, copiedHeight - 1), locked.pitch);
    }
    device.CheckResult(texture->unlock(), "Texture Unlock");
}

void TextureGrid::Update(MemoryImage& image, D3DInterface& device)
{
    if (mFormat == TEXFMT_NONE || image.mWidth != mImageWidth || image.mHeight != mImageHeight ||
        image.mChangeCount != mChangeCount || image.mImageFlags != mImageFlags)
        Build(image, device);
}

void TextureGrid::Build(MemoryImage& image, D3DInterface& device)
{
    image.DeleteSWBuffers();
    image.CommitBits();

    // Later tests override earlier ones: opaque images can take R5G6B5, a palette replaces either
    // choice, and A4R4G4B4 is considered only while the code is still A8R8G8B8.
    uint32_t code = TEXFMT_A8R8G8B8;
    if (!image.mHasTrans && !image.mHasAlpha && Supports(TEXFMT_R5G6B5) &&
        !(image.mImageFlags & MemoryImage::TEXFLAG_A8R8G8B8))
        code = TEXFMT_R5G6B5;
    std::shared_ptr<platform::TexturePalette> palette;
    if (image.mColorTable && image.mColorIndices && Supports(TEXFMT_PALETTE8) && device.GetDevice() != nullptr)
    {
        std::array<uint32_t, 256> entries;
        for (size_t i = 0; i < entries.size(); ++i)
        {
            const uint32_t c = image.mColorTable[i];
            // Swaps red and blue for the palette: 0xFF112233 becomes 0xFF332211.
            entries[i] = (c & 0xFF000000u) | (c & 0xFF) << 16 | (c & 0xFF00) | ((c >> 16) & 0xFF);
        }
        // A failure clears the format's bit in the global mask, so later images do not try a
        // palette, and this one keeps the code chosen above.
        if (platform::failed(device.GetDevice()->create_palette(
                platform::DDPCAPS_8BIT | platform::DDPCAPS_ALLOW256 | platform::DDPCAPS_ALPHA, entries.data(),
                palette)))
            gSupportedTextureFormats &= ~static_cast<uint32_t>(TEXFMT_PALETTE8);
        else
            code = TEXFMT_PALETTE8;
    }
    if (code == TEXFMT_A8R8G8B8 && (image.mImageFlags & MemoryImage::TEXFLAG_A4R4G4B4) && Supports(TEXFMT_A4R4G4B4))
        code = TEXFMT_A4R4G4B4;
    if (code == TEXFMT_A8R8G8B8 && !Supports(TEXFMT_A8R8G8B8))
        code = TEXFMT_A4R4G4B4;

    // When none of these changed, the existing textures have the right size and format and are
    // only refilled.
    const bool create = image.mWidth != mImageWidth || image.mHeight != mImageHeight || code != mFormat ||
                        image.mImageFlags != mImageFlags;
    if (create)
    {
        Release();
        mFormat = code;
        mImageFlags = image.mImageFlags;
        Layout(image);
    }
    // Comes after Release, which would otherwise clear the new palette.
    mPalette = std::move(palette);

    size_t index = 0;
    // Visits the pieces in the order Layout stores them. Both steps are the regular piece size,
    // which holds although the last pieces can differ, because nothing follows them.
    for (int y = 0; y < image.mHeight && index < mPieces.size(); y += mPieceHeight)
    {
        for (int x = 0; x < image.mWidth && index < mPieces.size(); x += mPieceWidth, ++index)
        {
            TexturePiece& piece = mPieces[index];
            if (create)
            {
                piece.mTexture = CreateTexture(device, piece.mWidth, piece.mHeight, code);
                if (!piece.mTexture)
                {
                    Release(); // the next draw builds again from nothing
                    // Release leaves mFormat as it is. If it kept the new code, a later Build with
                    // size and flags unchanged would see nothing to create and work on an empty
                    // grid.
                    mFormat = TEXFMT_NONE;
                    return;
                }
            }
            // Kept textures take the new palette too: the indices written
            // below refer to it.
            if (mPalette)
                piece.mTexture->set_palette(mPalette);
            UploadPiece(device, piece.mTexture.get(), image, x, y, piece.mWidth, piece.mHeight, code);
        }
    }
    // The 256 palette entries take 4 bytes each; the palette is shared by the pieces and counted
    // once.
    mTextureMemory = mPalette ? 1024 : 0;
    for (const TexturePiece& piece : mPieces)
        mTextureMemory += piece.mWidth * piece.mHeight * BytesPerTexel(code);
    mImageWidth = image.mWidth;
    mImageHeight = image.mHeight;
    mChangeCount = image.mChangeCount;
    mFormat = code;
}

void TextureGrid::Release()
{
    mPieces.clear();
    mTextureMemory = 0;
    mPalette.reset();
}

// A 300 by 200 image, where the device limits allow it, gets 256 by 256 pieces in two columns and
// one row. The 44 columns left over round up to 64, so the second piece is 64 by 256, and mUScale
// is 300 / 256, about 1.17: the image's width measured in pieces.
void TextureGrid::Layout(const MemoryImage& image)
{
    const int width = image.mWidth, height = image.mHeight;
    mPieceWidth = width;
    mPieceHeight = height;
    ChoosePieceSize(mPieceWidth, mPieceHeight, false, image.mImageFlags);
    mPieces.clear();
    mColumns = mRows = 0;
    if (width > 0 && height > 0)
    {
        // ChoosePieceSize can also enlarge the other side, to meet the minimum or the aspect
        // limit, which is why both sizes are passed and kept.
        int lastColumnWidth = width % mPieceWidth, lastColumnHeight = mPieceHeight;
        if (lastColumnWidth == 0)
            lastColumnWidth = mPieceWidth;
        else
            ChoosePieceSize(lastColumnWidth, lastColumnHeight, true, image.mImageFlags);
        int lastRowWidth = mPieceWidth, lastRowHeight = height % mPieceHeight;
        if (lastRowHeight == 0)
            lastRowHeight = mPieceHeight;
        else
            ChoosePieceSize(lastRowWidth, lastRowHeight, true, image.mImageFlags);
        int cornerWidth = lastColumnWidth, cornerHeight = lastRowHeight;
        ChoosePieceSize(cornerWidth, cornerHeight, true, image.mImageFlags);

        mColumns = (width + mPieceWidth - 1) / mPieceWidth;
        mRows = (height + mPieceHeight - 1) / mPieceHeight;
        mPieces.assign(static_cast<size_t>(mColumns) * mRows, TexturePiece{nullptr, mPieceWidth, mPieceHeight});
        // The order matters: the last row is written over the last column, and the corner piece,
        // which belongs to both, is set at the end.
        for (int row = 0; row < mRows; ++row)
        {
            TexturePiece& last = mPieces[static_cast<size_t>(row) * mColumns + mColumns - 1];
            last.mWidth = lastColumnWidth;
            last.mHeight = lastColumnHeight;
        }
        for (int column = 0; column < mColumns; ++column)
        {
            TexturePiece& last = mPieces[static_cast<size_t>(mRows - 1) * mColumns + column];
            last.mWidth = lastRowWidth;
            last.mHeight = lastRowHeight;
        }
        mPieces.back().mWidth = cornerWidth;
        mPieces.back().mHeight = cornerHeight;
    }
    mUScale = static_cast<float>(width) / static_cast<float>(mPieceWidth);
    mVScale = static_cast<float>(height) / static_cast<float>(mPieceHeight);
}

// Fills image.mBits from the textures, and answers false when they do not match the image or a
// lock fails. Pieces copied before a failure stay in mBits. With a 16-bit format the low bits of
// the colours are lost.
bool TextureGrid::ReadBack(MemoryImage& image, D3DInterface& device) const
{
    // Only textures made from the image as it is now hold its pixels.
    if (mChangeCount != image.mChangeCount || mFormat == TEXFMT_NONE || !image.mBits ||
        mImageWidth != image.mWidth || mImageHeight != image.mHeight)
        return false;
    const int bytes = BytesPerTexel(mFormat);
    for (int row = 0; row < mRows; ++row)
    {
        for (int column = 0; column < mColumns; ++column)
        {
            const TexturePiece& piece = mPieces[static_cast<size_t>(row) * mColumns + column];
            if (!piece.mTexture)
                return false;
            platform::SurfaceDescription locked;
            if (device.CheckResult(piece.mTexture->lock(platform::DDLOCK_WAIT | platform::DDLOCK_READONLY, locked),
                                   "Lock Texture"))
                return false;
            const auto& palette = piece.mTexture->palette();
            const std::array<uint32_t, 256>* entries = palette ? &palette->entries() : nullptr;
            const int x0 = column * mPieceWidth, y0 = row * mPieceHeight;
            const int w = std::min(piece.mTexture->width(), image.mWidth - x0);
            const int h = std::min(piece.mTexture->height(), image.mHeight - y0);
            for (int y = 0; y < h; ++y)
            {
                const uint8_t* in = static_cast<const uint8_t*>(locked.surface) + static_cast<size_t>(y) * locked.pitch;
                uint32_t* out = image.mBits.get() + static_cast<size_t>(y0 + y) * image.mWidth + x0;
                for (int x = 0; x < w; ++x, in += bytes)
                {
                    uint32_t texel = 0;
                    std::memcpy(&texel, in, bytes);
                    out[x] = ColourOfTexel(texel, mFormat, entries);
                }
            }
            device.CheckResult(piece.mTexture->unlock(), "Texture Unlock");
        }
    }
    return true;
}

} // namespace Vorn
