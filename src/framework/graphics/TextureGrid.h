#pragma once

#include "framework/graphics/Color.h"
#include "framework/graphics/Rect.h"
#include "framework/graphics/TexturePiece.h"
#include "framework/graphics/TexturedTriangle.h"

#include "platform/display/PixelFormat.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {
class Texture3D;
class TexturePalette;
}

namespace Vorn {

class D3DInterface;
class Matrix3;
class MemoryImage;

// An image cut into textures for the 3D device. The pieces cover the image
// row by row; all but the last column and row share one piece size, chosen
// from the device's limits so that little texture memory is wasted. The
// grid is rebuilt when the image's size or flags change and refilled when
// its pixels change, and it draws itself as quads, transformed quads and
// textured triangles.
class TextureGrid
{
public:
    // Texture format codes (bit values, so that sets of them fit a word).
    enum TextureFormat : uint32_t
    {
        TEXFMT_NONE = 0,
        TEXFMT_A8R8G8B8 = 1,
        TEXFMT_A4R4G4B4 = 2,
        TEXFMT_R5G6B5 = 4,
        TEXFMT_PALETTE8 = 8,
    };

    std::vector<TexturePiece> mPieces; // row-major
    std::shared_ptr<platform::TexturePalette> mPalette;
    int mImageWidth = 0; // at the last build
    int mImageHeight = 0;
    int mColumns = 0;
    int mRows = 0;
    int mPieceWidth = 64; // every piece but those of the last column and row
    int mPieceHeight = 64;
    int mChangeCount = 0;
    int mTextureMemory = 0; // bytes
    float mUScale = 0;      // image width / piece width
    float mVScale = 0;
    uint32_t mFormat = TEXFMT_NONE;
    uint32_t mImageFlags = 0;

    TextureGrid();
    ~TextureGrid();
    TextureGrid(const TextureGrid&) = delete;
    TextureGrid& operator=(const TextureGrid&) = delete;

    // The pixel format of a texture of the code (all zero for others), and
    // the code of a pixel format (0 for none).
    static platform::PixelFormat PixelFormatOf(uint32_t code);
    static uint32_t FormatCode(const platform::PixelFormat& format);
    static int BytesPerTexel(uint32_t code);

    // Rounds a piece size (w, h) to what the device takes: powers of two
    // (with `remainder` or TEXFLAG_MINSUBDIVIDE), else sizes that waste at
    // most 64 texels; then the device minimum and maximum aspect ratio.
    static void ChoosePieceSize(int& width, int& height, bool remainder, uint32_t imageFlags);
    // A managed texture of the code, or none when the device refuses.
    static std::shared_ptr<platform::Texture3D> CreateTexture(D3DInterface& device, int width, int height,
                                                              uint32_t code);
    // Writes the image's (x, y, width, height) into the texture in the code's
    // format; a piece reaching past the image repeats the last column and
    // row once.
    static void UploadPiece(D3DInterface& device, platform::Texture3D* texture, const MemoryImage& image, int x,
                            int y, int width, int height, uint32_t code);

    // Rebuilds when there is no format yet or the image's size, change count
    // or flags moved since the last build.
    void Update(MemoryImage& image, D3DInterface& device);
    void Build(MemoryImage& image, D3DInterface& device);
    void Release();
    void Layout(const MemoryImage& image);

    // The piece holding image point (x, y): `width` and `height` are cut to
    // the piece and the texture coordinates of the part returned. Null (and
    // a size of 0) for a point outside the pieces.
    const TexturePiece* GetPiece(int x, int y, int& width, int& height, float& u1, float& v1, float& u2,
                                 float& v2) const;

    // The source rectangle at (x, y), one quad per piece it crosses.
    void DrawQuads(D3DInterface& device, float x, float y, const Rect& source, const Color& color) const;
    // The source rectangle through the matrix, moved by (x, y); parts
    // reaching outside `clip` (when given) are cut to it. Centred draws put
    // the source's centre at the origin and skip the half-pixel shift.
    void DrawTransformed(D3DInterface& device, const Matrix3& matrix, const Rect& source, const Color& color,
                         const Rect* clip, float x, float y, bool centred) const;
    // Textured triangles at (x, y); u and v run over the whole image.
    void DrawTriangles(D3DInterface& device, const TexturedTriangle* triangles, int count, const Color& color,
                       float x, float y) const;

    // Fills the image's pixels from the textures; false when the textures
    // do not hold the image's current pixels or cannot be read.
    bool ReadBack(MemoryImage& image, D3DInterface& device) const;
};

} // namespace Vorn
