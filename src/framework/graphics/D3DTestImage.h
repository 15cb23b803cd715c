#pragma once

#include <cstdint>
#include <memory>

namespace platform {
class SoftwareDevice3D;
class Texture3D;
struct SurfaceDescription;
}

namespace Vorn {

// The hardware test's picture: 32-bit ARGB values, row after row without
// padding. It is drawn through the 3D device in 64 × 64 texture pieces and
// holds the render target read back for the verdicts.
class D3DTestImage
{
public:
    D3DTestImage();
    D3DTestImage(int width, int height);
    virtual ~D3DTestImage();
    D3DTestImage(const D3DTestImage&) = delete;
    D3DTestImage& operator=(const D3DTestImage&) = delete;

    // Drops the old values; a size that is not positive leaves the image
    // empty (0 × 0).
    void Create(int width, int height);
    void FreeBits();

    int GetWidth() const { return mWidth; }
    int GetHeight() const { return mHeight; }
    uint32_t* GetBits() { return mBits.get(); }
    const uint32_t* GetBits() const { return mBits.get(); }

    // Sets the part of the rectangle that lies inside the image.
    void FillRect(int x, int y, int width, int height, uint32_t colour);
    // Odd columns opaque white, even columns opaque black.
    void FillStripes();

    // Draws the whole image at (x, y) in 64 × 64 pieces through texture 1.
    // Failures of the device's calls throw D3DTester::TestException.
    void Draw(platform::SoftwareDevice3D& device, const std::shared_ptr<platform::Texture3D>& texture, int x,
              int y, uint32_t vertexColour, bool use32BitTextures);
    void DrawPiece(platform::SoftwareDevice3D& device, const std::shared_ptr<platform::Texture3D>& texture, float x,
                   float y, int srcX, int srcY, int width, int height, uint32_t vertexColour,
                   bool use32BitTextures);
    // Copies the piece into the texture, as 0xAARRGGBB or reduced to 4-4-4-4.
    void UploadTo32(platform::Texture3D& texture, int x, int y, int width, int height);
    void UploadTo4444(platform::Texture3D& texture, int x, int y, int width, int height);

    // Squared distance over red, green and blue; alpha is ignored.
    static int ColourDistance(uint32_t a, uint32_t b);
    // `count` = values of (0, 0, width, height) farther than 768 from
    // `colour`; answers whether every value there equals the first one.
    bool CountDifferent(uint32_t colour, int& count, int width, int height) const;
    // Values of (x, y, width, height) farther than 768 from white in odd and
    // black in even columns, counted from x.
    int CountStripeErrors(int width, int height, int x, int y) const;

private:
    template <class Texel, class Convert>
    void Upload(platform::Texture3D& texture, int x, int y, int width, int height, Convert convert);

    std::unique_ptr<uint32_t[]> mBits;
    int mWidth = 0;
    int mHeight = 0;
};

// Fill the image (its own width and height) from a locked surface of 32 or
// 16 bits per pixel: each channel's mask is moved so that its highest bit
// lands on bit 23, 15 or 7, and alpha is 0xFF. The surface must be at least
// as large as the image.
void CopySurface32ToARGB(D3DTestImage& image, const platform::SurfaceDescription& locked);
void CopySurface16ToARGB(D3DTestImage& image, const platform::SurfaceDescription& locked);

} // namespace Vorn
