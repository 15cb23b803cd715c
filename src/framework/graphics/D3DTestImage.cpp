/*
 * Keeps the hardware test's picture in memory, sends it through the 3D device and judges what
 * comes back. On the way out, Draw cuts a filled image into pieces, each copied into the one
 * texture and drawn as a quad before the next piece overwrites it. On the way back, the surface
 * copies at the end turn a locked render target into ARGB values, and the counting methods compare
 * those with an expected colour or stripe pattern. Device errors leave the drawing methods as
 * exceptions from D3DTester::CheckDX.
 */
#include "framework/graphics/D3DTestImage.h"

#include "framework/graphics/D3DTester.h"
#include "platform/device3d/Device3DStates.h"
#include "platform/display/DisplayFlags.h"
#include "platform/device3d/SoftwareDevice3D.h"
#include "platform/display/SurfaceDescription.h"
#include "platform/device3d/Texture3D.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace Vorn {

namespace {

constexpr int kPieceSize = 64;
// Squared distance still taken as the same colour. Being 16 off in all three channels gives 3 *
// 256 = 768 and passes; 17 off gives 867 and does not.
constexpr int kFarColourDistance = 768;

// Keeps the top four bits of each channel and packs them in the same order, so 0x80FF0000 becomes
// 0x8F00.
uint32_t To4444(uint32_t v)
{
    return ((v >> 16) & 0xF000) | ((v >> 12) & 0x0F00) | ((v >> 8) & 0x00F0) | ((v >> 4) & 0x000F);
}

// Moves a channel so that its mask's highest bit lands on `top`.
uint32_t Channel(uint32_t pixel, uint32_t mask, int top)
{
    // A zero mask has no highest bit; taking 0 keeps the shift in range, and the masked value is 0
    // anyway.
    const int highest = mask == 0 ? 0 : 31 - std::countl_zero(mask);
    const int shift = top - highest;
    const uint32_t value = pixel & mask;
    // For 5-6-5 red, mask 0xF800 has its top bit at 15, so top 23 shifts left by 8 and full red
    // reads 0xF80000. The low bits stay 0 rather than being scaled up to 0xFF, and the final mask
    // drops what a channel wider than eight bits leaves below its byte.
    return (shift >= 0 ? value << shift : value >> -shift) & (0xFFu << (top - 7));
}

template <class Pixel> void CopySurfaceToARGB(D3DTestImage& image, const platform::SurfaceDescription& locked)
{
    const platform::PixelFormat& format = locked.pixel_format;
    const int width = std::min(image.GetWidth(), static_cast<int>(locked.width));
    const int height = std::min(image.GetHeight(), static_cast<int>(locked.height));
    const auto* base = static_cast<const uint8_t*>(locked.surface);
    for (int y = 0; y < height; ++y) {
        // The pitch counts bytes and may exceed the pixels of a row, so rows are stepped on the
        // byte pointer before the cast.
        const auto* row = reinterpret_cast<const Pixel*>(base + static_cast<ptrdiff_t>(y) * locked.pitch);
        uint32_t* out = image.GetBits() + static_cast<size_t>(y) * image.GetWidth();
        for (int x = 0; x < width; ++x) {
            const uint32_t p = row[x];
            out[x] = 0xFF000000u | Channel(p, format.red_mask, 23) | Channel(p, format.green_mask, 15) |
                     Channel(p, format.blue_mask, 7);
        }
    }
}

} // namespace

D3DTestImage::D3DTestImage() = default;

D3DTestImage::D3DTestImage(int width, int height)
{
    Create(width, height);
}

D3DTestImage::~D3DTestImage() = default;

void D3DTestImage::Create(int width, int height)
{
    FreeBits();
    if (width <= 0 || height <= 0)
        return;
    // make_unique zeroes the array, so a new image is transparent black.
    mBits = std::make_unique<uint32_t[]>(static_cast<size_t>(width) * static_cast<size_t>(height));
    mWidth = width;
    mHeight = height;
}

void D3DTestImage::FreeBits()
{
    mBits.reset();
    mWidth = 0;
    mHeight = 0;
}

void D3DTestImage::FillRect(int x, int y, int width, int height, uint32_t colour)
{
    const int left = std::max(x, 0), top = std::max(y, 0);
    const int right = std::min(x + width, mWidth), bottom = std::min(y + height, mHeight);
    for (int row = top; row < bottom; ++row)
        std::fill(mBits.get() + static_cast<size_t>(row) * mWidth + left,
                  mBits.get() + static_cast<size_t>(row) * mWidth + right, colour);
}

// With columns one pixel wide, a shift by a single pixel turns every colour into its opposite,
// which CountStripeErrors then sees.
void D3DTestImage::FillStripes()
{
    for (int y = 0; y < mHeight; ++y)
        for (int x = 0; x < mWidth; ++x)
            mBits[static_cast<size_t>(y) * mWidth + x] = (x & 1) ? 0xFFFFFFFFu : 0xFF000000u;
}

void D3DTestImage::Draw(platform::SoftwareDevice3D& device, const std::shared_ptr<platform::Texture3D>& texture,
                        int x, int y, uint32_t vertexColour, bool use32BitTextures)
{
    for (int y0 = 0; y0 < mHeight; y0 += kPieceSize)
        for (int x0 = 0; x0 < mWidth; x0 += kPieceSize)
            DrawPiece(device, texture, static_cast<float>(x + x0), static_cast<float>(y + y0), x0, y0, kPieceSize,
                      kPieceSize, vertexColour, use32BitTextures);
}

void D3DTestImage::DrawPiece(platform::SoftwareDevice3D& device, const std::shared_ptr<platform::Texture3D>& texture,
                             float x, float y, int srcX, int srcY, int width, int height, uint32_t vertexColour,
                             bool use32BitTextures)
{
    if (use32BitTextures)
        UploadTo32(*texture, srcX, srcY, width, height);
    else
        UploadTo4444(*texture, srcX, srcY, width, height);

    // Direct3D 7 puts pixel centres on whole coordinates. Moving the quad by half a pixel places
    // texel centre (i + 0.5) / 64 on pixel x + i, so even a linear filter mixes in no neighbour.
    const float left = x - 0.5f, top = y - 0.5f;
    const float right = left + static_cast<float>(width), bottom = top + static_cast<float>(height);
    const float u = static_cast<float>(width) / kPieceSize, v = static_cast<float>(height) / kPieceSize;
    const platform::ScreenVertex quad[4] = {
        {left, top, 0, 1, vertexColour, 0, 0, 0},
        {left, bottom, 0, 1, vertexColour, 0, 0, v},
        {right, top, 0, 1, vertexColour, 0, u, 0},
        {right, bottom, 0, 1, vertexColour, 0, u, v},
    };
    D3DTester::CheckDX(device.set_texture(0, texture), "SetTexture theTexture");
    D3DTester::CheckDX(device.draw_primitive(platform::D3DPT_TRIANGLESTRIP, platform::D3DFVF_TLVERTEX, quad, 4,
                                             platform::D3DDP_WAIT),
                       "DrawPrimitive");
    // Unbinds the texture before the next piece locks and rewrites it.
    D3DTester::CheckDX(device.set_texture(0, nullptr), "SetTexture NULL");
}

template <class Texel, class Convert>
void D3DTestImage::Upload(platform::Texture3D& texture, int x, int y, int width, int height, Convert convert)
{
    platform::SurfaceDescription locked;
    D3DTester::CheckDX(texture.lock(platform::DDLOCK_WAIT | platform::DDLOCK_WRITEONLY, locked), "Lock Texture");
    // x and y must not be negative. A start beyond the right or bottom edge gives a size of 0
    // here, and nothing is copied.
    const int copyWidth = std::max(0, std::min(width, mWidth - x));
    const int copyHeight = std::max(0, std::min(height, mHeight - y));
    auto* base = static_cast<uint8_t*>(locked.surface);
    // The texture still holds the previous piece, so a piece that sticks out over the image's edge
    // clears it first and its uncovered part becomes zero texels.
    if (copyWidth < width || copyHeight < height)
        std::memset(base, 0, static_cast<size_t>(locked.pitch) * static_cast<size_t>(locked.height));
    // Never past the texture, whatever the piece size asked for.
    const int rows = std::min(copyHeight, static_cast<int>(locked.height));
    const int columns = std::min(copyWidth, static_cast<int>(locked.width));
    for (int row = 0; row < rows; ++row) {
        auto* out = reinterpret_cast<Texel*>(base + static_cast<ptrdiff_t>(row) * locked.pitch);
        const uint32_t* in = mBits.get() + static_cast<size_t>(y + row) * mWidth + x;
        for (int column = 0; column < columns; ++column)
            out[column] = static_cast<Texel>(convert(in[column]));
    }
    D3DTester::CheckDX(texture.unlock(), "Texture Unlock");
}

void D3DTestImage::UploadTo32(platform::Texture3D& texture, int x, int y, int width, int height)
{
    Upload<uint32_t>(texture, x, y, width, height, [](uint32_t v) { return v; });
}

void D3DTestImage::UploadTo4444(platform::Texture3D& texture, int x, int y, int width, int height)
{
    Upload<uint16_t>(texture, x, y, width, height, To4444);
}

int D3DTestImage::ColourDistance(uint32_t a, uint32_t b)
{
    const int dr = static_cast<int>((a >> 16) & 0xFF) - static_cast<int>((b >> 16) & 0xFF);
    const int dg = static_cast<int>((a >> 8) & 0xFF) - static_cast<int>((b >> 8) & 0xFF);
    const int db = static_cast<int>(a & 0xFF) - static_cast<int>(b & 0xFF);
    return dr * dr + dg * dg + db * db;
}

bool D3DTestImage::CountDifferent(uint32_t colour, int& count, int width, int height) const
{
    count = 0;
    bool uniform = true;
    width = std::min(width, mWidth);
    height = std::min(height, mHeight);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint32_t value = mBits[static_cast<size_t>(y) * mWidth + x];
            if (ColourDistance(value, colour) > kFarColourDistance)
                ++count;
            // Uniformity is exact and includes alpha, unlike the tolerant count above. For an
            // empty area the loops never run: count is 0 and the answer true.
            if (value != mBits[0])
                uniform = false;
        }
    }
    return uniform;
}

int D3DTestImage::CountStripeErrors(int width, int height, int x, int y) const
{
    int errors = 0;
    const int right = std::min(x + width, mWidth), bottom = std::min(y + height, mHeight);
    for (int row = std::max(y, 0); row < bottom; ++row) {
        for (int column = std::max(x, 0); column < right; ++column) {
            // The parity is taken relative to x, so the column at x is expected black wherever the
            // area starts.
            const uint32_t expected = ((column - x) & 1) ? 0xFFFFFFu : 0;
            if (ColourDistance(mBits[static_cast<size_t>(row) * mWidth + column], expected) > kFarColourDistance)
                ++errors;
        }
    }
    return errors;
}

void CopySurface32ToARGB(D3DTestImage& image, const platform::SurfaceDescription& locked)
{
    CopySurfaceToARGB<uint32_t>(image, locked);
}

void CopySurface16ToARGB(D3DTestImage& image, const platform::SurfaceDescription& locked)
{
    CopySurfaceToARGB<uint16_t>(image, locked);
}

} // namespace Vorn
