/*
 * Tests how an image is cut into a grid of textures, filled, drawn and read back on the software
 * device behind the fixture's screen. Piece sizes, layout, lookup and a single upload are tested
 * by calling TextureGrid directly; the other tests go through the renderer's PrepareTextures,
 * which builds or refreshes the grid held in the image's mTexture. Size limits and supported
 * formats are globals, so they have to be set before a grid is laid out or prepared. Tables give
 * worked sizes, coordinates and colours, and results are compared texel by texel or pixel by
 * pixel.
 */
#include "framework/graphics/TextureGrid.h"

#include "D3DTestScreen.h"

#include "framework/graphics/DrawMode.h"
#include "framework/graphics/Transform2D.h"

#include "platform/device3d/Device3DStates.h"
#include "platform/device3d/Texture3D.h"
#include "platform/device3d/TexturePalette.h"

#include <cstring>

namespace {

using namespace Vorn;
using graphicstest::D3DTestScreen;
using graphicstest::PatternPixels;

// Bundles the device limits into one value so that each table row can bring its own set.
struct Limits
{
    int minWidth, minHeight, maxWidth, maxHeight, aspect;
};

// Writes straight to the global limits, so a test whose piece sizes matter calls this before
// Layout or PrepareTextures.
void SetLimits(const Limits& l)
{
    gMinTextureWidth = l.minWidth;
    gMinTextureHeight = l.minHeight;
    gMaxTextureWidth = l.maxWidth;
    gMaxTextureHeight = l.maxHeight;
    gMaxTextureAspectRatio = l.aspect;
}

// Loose enough that only the rounding to powers of two decides the sizes: a texture of 1024 × 1
// still meets the aspect limit.
constexpr Limits kWide{1, 1, 1024, 1024, 65536};

class TextureGridTest : public ::testing::Test
{
protected:
    // Big enough for the 300 × 70 image at each offset used below; drawn at (10, 30) it ends at
    // column 309 and row 99.
    D3DTestScreen screen{320, 120};

    // Texel (x, y) of a texture in its own format.
    static uint32_t TexelAt(platform::Texture3D& texture, int x, int y)
    {
        // Locked for reading only, and unlocked again before returning, because a texture left
        // locked refuses the next upload.
        platform::SurfaceDescription locked;
        EXPECT_EQ(texture.lock(platform::DDLOCK_WAIT | platform::DDLOCK_READONLY, locked), platform::DD_OK);
        // Starts at zero because a 16-bit texel fills only two of the four bytes; on a
        // little-endian machine those are the low ones, so the result compares directly with a
        // value such as 0x8421.
        uint32_t value = 0;
        const int bytes = texture.format().bytes_per_pixel();
        // The pitch counts bytes from one row to the next and can exceed width × bytes per texel,
        // so rows are stepped by pitch and only columns by texel size.
        const auto* row = static_cast<const uint8_t*>(locked.surface) + static_cast<size_t>(y) * locked.pitch;
        std::memcpy(&value, row + x * bytes, bytes);
        texture.unlock();
        return value;
    }

    // Brings the image's textures up to date and returns its grid. The reference stays usable
    // across later calls for the same image, which the refill and palette tests rely on.
    TextureGrid& Prepare(MemoryImage& image)
    {
        EXPECT_TRUE(screen.mD3D.PrepareTextures(image));
        return *image.mTexture;
    }
};

TEST_F(TextureGridTest, PieceSizesWasteLittleWithinTheDeviceLimits)
{
    struct Case
    {
        const char* name;
        Limits limits;
        int width, height;
        bool remainder;
        uint32_t flags;
        int expectedWidth, expectedHeight;
    };
    // The 300 row shows the trade: one texture of 512 wastes 212 texels, so 256 is chosen and the
    // other 44 are left to a further piece. A remainder is not split again, so there 300 does
    // become 512 and 44 becomes 64. The limits come on top: with an aspect ratio of 4, a height of
    // 256 needs a width of at least 256 / 4 = 64, so the 8 is raised to 64.
    const Case cases[] = {
        {"100 rounds up to 128", kWide, 100, 100, false, 0, 128, 128},
        {"300 would waste 212 in 512: 256", kWide, 300, 300, false, 0, 256, 256},
        {"remainders are powers of two", kWide, 44, 300, true, 0, 64, 512},
        {"fewer pieces asked: powers of two", kWide, 300, 100, false, MemoryImage::TEXFLAG_MINSUBDIVIDE, 512, 128},
        {"at least the maximum: the maximum", {1, 1, 256, 256, 65536}, 640, 256, false, 0, 256, 256},
        {"raised to the minimum", {32, 8, 1024, 1024, 65536}, 10, 3, false, 0, 32, 8},
        {"aspect ratio 1 squares", {1, 1, 1024, 1024, 1}, 512, 16, false, 0, 512, 512},
        {"aspect ratio 4, tall", {1, 1, 1024, 1024, 4}, 8, 256, false, 0, 64, 256},
        {"nothing: one texel", kWide, 0, 1, false, 0, 1, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetLimits(c.limits);
        // ChoosePieceSize takes the wanted size and overwrites it with the chosen one, hence the
        // copies of the table's values.
        int w = c.width, h = c.height;
        TextureGrid::ChoosePieceSize(w, h, c.remainder, c.flags);
        EXPECT_EQ(w, c.expectedWidth);
        EXPECT_EQ(h, c.expectedHeight);
    }
}

TEST_F(TextureGridTest, LayoutCutsTheImageIntoPiecesWithSmallerLastOnes)
{
    struct Case
    {
        const char* name;
        Limits limits;
        int width, height;
        int pieceWidth, pieceHeight, columns, rows;
        int lastColumnWidth, lastRowHeight;
        float uScale, vScale;
    };
    // The last column gets its own size from what is left over: 300 - 256 = 44, which rounds up to
    // 64. For 512 nothing is left over, and the last piece must come out as a full 256 rather than
    // as an empty one.
    const Case cases[] = {
        {"one piece", kWide, 100, 100, 128, 128, 1, 1, 128, 128, 0.78125f, 0.78125f},
        {"300 wide: 256 and 64", kWide, 300, 100, 256, 128, 2, 1, 64, 128, 1.171875f, 0.78125f},
        {"640 wide at most 256: 256, 256, 128", {1, 1, 256, 256, 65536}, 640, 64, 256, 64, 3, 1, 128, 64, 2.5f, 1},
        {"exact multiple keeps the piece size", {1, 1, 256, 256, 65536}, 512, 512, 256, 256, 2, 2, 256, 256, 2, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetLimits(c.limits);
        MemoryImage& image = screen.Image(c.width, c.height, PatternPixels(c.width, c.height));
        TextureGrid grid;
        grid.Layout(image);
        EXPECT_EQ(grid.mPieceWidth, c.pieceWidth);
        EXPECT_EQ(grid.mPieceHeight, c.pieceHeight);
        // Fatal checks, since front() and back() below need a list that is not empty.
        ASSERT_EQ(grid.mColumns, c.columns);
        ASSERT_EQ(grid.mRows, c.rows);
        ASSERT_EQ(grid.mPieces.size(), static_cast<size_t>(c.columns * c.rows));
        // With a single column the first piece is also the last, so it has the remainder's width.
        EXPECT_EQ(grid.mPieces.front().mWidth, c.columns == 1 ? c.lastColumnWidth : c.pieceWidth);
        EXPECT_EQ(grid.mPieces.back().mWidth, c.lastColumnWidth);
        EXPECT_EQ(grid.mPieces.back().mHeight, c.lastRowHeight);
        // The scale is the image size measured in full pieces, 300 / 256 = 1.171875, even though
        // the last piece is narrower. It turns image coordinates from 0 to 1 into a position in
        // the grid.
        EXPECT_FLOAT_EQ(grid.mUScale, c.uScale);
        EXPECT_FLOAT_EQ(grid.mVScale, c.vScale);
    }
    // An image without width gives no pieces at all, so code using a grid cannot count on a first
    // one.
    MemoryImage& empty = screen.Image(0, 5, {});
    TextureGrid grid;
    grid.Layout(empty);
    EXPECT_TRUE(grid.mPieces.empty());
}

// GetPiece takes a source rectangle, shrinks its size to what the piece under its top left corner
// can supply, and returns that piece's texture coordinates. A caller covers a larger part by
// asking again from where the cut ended.
TEST_F(TextureGridTest, PieceLookupCutsThePartToItsPiece)
{
    SetLimits(kWide);
    MemoryImage& image = screen.Image(300, 70, PatternPixels(300, 70));
    TextureGrid grid;
    grid.Layout(image); // pieces 256 × 128 and 64 × 128
    struct Case
    {
        int x, y, width, height;
        int piece; // -1: none
        int cutWidth, cutHeight;
        float u1, v1, u2, v2;
    };
    // Rows two and three follow one part over the seam. From x = 250, 20 wide, only 6 columns
    // remain before 256, so u runs from 250/256 to 1. The other 14 start at x = 256 in the second
    // piece, and their u is divided by that piece's own width: 14/64, not 14/256. The row with x =
    // -1 matters because -1 / 256 is 0 in C++, so division alone would pick the first column.
    const Case cases[] = {
        {0, 0, 300, 70, 0, 256, 70, 0, 0, 1, 70 / 128.0f},
        {250, 5, 20, 9, 0, 6, 9, 250 / 256.0f, 5 / 128.0f, 1, 14 / 128.0f},
        {256, 5, 14, 9, 1, 14, 9, 0, 5 / 128.0f, 14 / 64.0f, 14 / 128.0f},
        {299, 69, 1, 1, 1, 1, 1, 43 / 64.0f, 69 / 128.0f, 44 / 64.0f, 70 / 128.0f},
        {600, 0, 10, 10, -1, 0, 0, 0, 0, 0, 0},
        {-1, 0, 10, 10, -1, 0, 0, 0, 0, 0, 0},
        {0, 128, 10, 10, -1, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        // Both are in and out parameters; where there is no piece they must come back as zero.
        int w = c.width, h = c.height;
        float u1 = 0, v1 = 0, u2 = 0, v2 = 0;
        const TexturePiece* piece = grid.GetPiece(c.x, c.y, w, h, u1, v1, u2, v2);
        EXPECT_EQ(piece, c.piece < 0 ? nullptr : &grid.mPieces[c.piece]);
        EXPECT_EQ(w, c.cutWidth);
        EXPECT_EQ(h, c.cutHeight);
        // Without a piece the texture coordinates have no meaning, so they are not compared.
        if (piece != nullptr)
        {
            EXPECT_FLOAT_EQ(u1, c.u1);
            EXPECT_FLOAT_EQ(v1, c.v1);
            EXPECT_FLOAT_EQ(u2, c.u2);
            EXPECT_FLOAT_EQ(v2, c.v2);
        }
    }
}

TEST_F(TextureGridTest, FormatFollowsContentFlagsAndDeviceSupport)
{
    // Each bit is a format the device offers; the rows below take single bits away to force a
    // fallback.
    constexpr uint32_t kAll = TextureGrid::TEXFMT_A8R8G8B8 | TextureGrid::TEXFMT_A4R4G4B4 |
                              TextureGrid::TEXFMT_R5G6B5 | TextureGrid::TEXFMT_PALETTE8;
    struct Case
    {
        const char* name;
        uint32_t supported;
        uint32_t alpha; // of every pixel
        uint32_t flags;
        bool palettised;
        uint32_t expected;
    };
    // Content picks the default: 565 for opaque pixels, 8888 once there is alpha, the palette
    // format for palettised images. A flag overrides that only if the device has the format. The
    // fallbacks differ: a missing 8888 gives 4444 even for an opaque image, while a missing 565
    // gives 8888. A palettised image without palette support is judged by its pixels again, here
    // alpha 0x80, hence 8888.
    const Case cases[] = {
        {"opaque", kAll, 0xFF, 0, false, TextureGrid::TEXFMT_R5G6B5},
        {"opaque, asked for 8888", kAll, 0xFF, MemoryImage::TEXFLAG_A8R8G8B8, false, TextureGrid::TEXFMT_A8R8G8B8},
        {"opaque, 8888 asked but missing", kAll & ~1u, 0xFF, MemoryImage::TEXFLAG_A8R8G8B8, false,
         TextureGrid::TEXFMT_A4R4G4B4},
        {"opaque without 565", kAll & ~4u, 0xFF, 0, false, TextureGrid::TEXFMT_A8R8G8B8},
        {"translucent", kAll, 0x80, 0, false, TextureGrid::TEXFMT_A8R8G8B8},
        {"translucent, asked for 4444", kAll, 0x80, MemoryImage::TEXFLAG_A4R4G4B4, false,
         TextureGrid::TEXFMT_A4R4G4B4},
        {"palettised", kAll, 0x80, 0, true, TextureGrid::TEXFMT_PALETTE8},
        {"palettised without palette textures", kAll & ~8u, 0x80, 0, true, TextureGrid::TEXFMT_A8R8G8B8},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetLimits(kWide);
        // Assigned whole rather than or-ed in, so bits removed for one row do not carry over to
        // the next.
        gSupportedTextureFormats = c.supported;
        MemoryImage& image = screen.Image(8, 8, PatternPixels(8, 8, c.alpha), c.flags);
        if (c.palettised)
        {
            // An 8 × 8 image has at most 64 colours, so it fits a palette of 256.
            ASSERT_TRUE(image.Palletize());
        }
        EXPECT_EQ(Prepare(image).mFormat, c.expected);
        EXPECT_EQ(image.mTexture->mPieces.front().mTexture->format(), TextureGrid::PixelFormatOf(c.expected));
        // The two conversions have to be inverses for each format chosen here.
        EXPECT_EQ(TextureGrid::FormatCode(TextureGrid::PixelFormatOf(c.expected)), c.expected);
    }
}

TEST_F(TextureGridTest, UploadConvertsTexelsAndRepeatsTheLastColumnAndRowOnce)
{
    struct Case
    {
        uint32_t code;
        uint32_t pixel;
        uint32_t texel;
    };
    // For 4444 the top four bits of each channel survive: 8F, 4C, 2A, 19 become 8, 4, 2, 1. For
    // 565, red FF gives 31, green 80 gives 32 and blue 40 gives 8, so 31 << 11 | 32 << 5 | 8 =
    // 0xFC08.
    const Case cases[] = {
        {TextureGrid::TEXFMT_A8R8G8B8, 0x8F4C2A19, 0x8F4C2A19},
        {TextureGrid::TEXFMT_A4R4G4B4, 0x8F4C2A19, 0x8421},
        {TextureGrid::TEXFMT_R5G6B5, 0xFFFF8040, 0xFC08},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.code);
        // A 3 × 2 image into a 4 × 4 texture first filled with a marker.
        const std::vector<uint32_t> pixels = {c.pixel, 0, c.pixel, 0, 0, 0xFF123456};
        // The image is one column and two rows smaller than the texture, which separates the
        // single repeated row from the row after it that must stay untouched.
        MemoryImage& image = screen.Image(3, 2, pixels);
        auto texture = TextureGrid::CreateTexture(screen.mD3D, 4, 4, c.code);
        ASSERT_TRUE(texture);
        platform::SurfaceDescription locked;
        ASSERT_EQ(texture->lock(platform::DDLOCK_WAIT, locked), platform::DD_OK);
        // Pitch times four rows covers the whole texture, including bytes that may lie between the
        // rows.
        std::memset(locked.surface, 0x5A, static_cast<size_t>(locked.pitch) * 4);
        texture->unlock();

        // The repeated texels matter for linear filtering, which at the image's edge also reads
        // the neighbour beyond it; without the copy, leftover texels would bleed into the border.
        TextureGrid::UploadPiece(screen.mD3D, texture.get(), image, 0, 0, 4, 4, c.code);
        const int bytes = texture->format().bytes_per_pixel();
        // The same byte everywhere, so the marker looks alike in both texel sizes apart from its
        // length.
        const uint32_t marker = bytes == 4 ? 0x5A5A5A5A : 0x5A5A;
        EXPECT_EQ(TexelAt(*texture, 0, 0), c.texel);
        EXPECT_EQ(TexelAt(*texture, 2, 0), c.texel);
        EXPECT_EQ(TexelAt(*texture, 3, 0), c.texel) << "last column repeated";
        EXPECT_EQ(TexelAt(*texture, 3, 1), TexelAt(*texture, 2, 1));
        EXPECT_EQ(TexelAt(*texture, 3, 2), TexelAt(*texture, 2, 1)) << "last row repeated, with its extra texel";
        EXPECT_EQ(TexelAt(*texture, 0, 2), TexelAt(*texture, 0, 1));
        EXPECT_EQ(TexelAt(*texture, 0, 3), marker) << "texels beyond stay as they were";
        EXPECT_EQ(TexelAt(*texture, 3, 3), marker);
    }
}

TEST_F(TextureGridTest, ChangedPixelsRefillTheSameTexturesAndNewSizesRebuild)
{
    SetLimits(kWide);
    std::vector<uint32_t> pixels = PatternPixels(20, 10);
    // Asking for 8888 keeps texels identical to the pixels, so they can be compared without
    // conversion.
    MemoryImage& image = screen.Image(20, 10, pixels, MemoryImage::TEXFLAG_A8R8G8B8);
    TextureGrid& grid = Prepare(image);
    // Holding a share keeps the old texture alive; otherwise a rebuilt one could get the same
    // address and pass for the old one.
    const std::shared_ptr<platform::Texture3D> first = grid.mPieces.front().mTexture;
    // 20 × 10 rounds up to 32 × 16, at four bytes a texel.
    EXPECT_EQ(grid.mTextureMemory, 32 * 16 * 4);
    EXPECT_EQ(TexelAt(*first, 5, 5), pixels[5 * 20 + 5]);

    // Unchanged: nothing is uploaded again.
    platform::SurfaceDescription locked;
    ASSERT_EQ(first->lock(platform::DDLOCK_WAIT, locked), platform::DD_OK);
    // Clears texel (0, 0) behind the grid's back. If it is still zero after the next Prepare, no
    // upload took place.
    std::memset(locked.surface, 0, 4);
    first->unlock();
    Prepare(image);
    EXPECT_EQ(TexelAt(*first, 0, 0), 0u);

    // Writing through the pointer has to be followed by BitsChanged, since the grid goes by the
    // image's change count to see that its textures are stale.
    image.GetBits()[5 * 20 + 5] = 0xFF00FF00;
    image.BitsChanged();
    Prepare(image);
    EXPECT_EQ(grid.mPieces.front().mTexture, first) << "kept";
    EXPECT_EQ(TexelAt(*first, 5, 5), 0xFF00FF00u);
    // This pixel was not edited, so its return shows that the whole piece was uploaded, not just
    // the changed texel.
    EXPECT_EQ(TexelAt(*first, 0, 0), pixels[0]) << "refilled";
    EXPECT_EQ(grid.mChangeCount, image.mChangeCount);

    // A width of 40 needs 64 texels where the old piece had 32, so the texture cannot be reused.
    image.SetBits(PatternPixels(40, 10).data(), 40, 10, true);
    Prepare(image);
    EXPECT_NE(grid.mPieces.front().mTexture, first) << "rebuilt for the new size";
    EXPECT_EQ(grid.mPieces.front().mWidth, 64);
}

TEST_F(TextureGridTest, KeptPaletteTexturesTakeTheNewPalette)
{
    SetLimits(kWide);
    // Palette textures are switched on explicitly, so the test does not depend on what the device
    // reports.
    gSupportedTextureFormats |= TextureGrid::TEXFMT_PALETTE8;
    MemoryImage& image = screen.Image(2, 1, {0xFF112233, 0xFF445566});
    ASSERT_TRUE(image.Palletize());
    TextureGrid& grid = Prepare(image);
    ASSERT_EQ(grid.mFormat, TextureGrid::TEXFMT_PALETTE8);
    const std::shared_ptr<platform::Texture3D> texture = grid.mPieces.front().mTexture;

    // Same size and format: the textures stay, and their indices now refer
    // to the new palette.
    image.SetBits(std::vector<uint32_t>{0xFF00FF00, 0xFFFF0000}.data(), 2, 1, true);
    ASSERT_TRUE(image.Palletize());
    Prepare(image);
    ASSERT_EQ(grid.mPieces.front().mTexture, texture);
    // texels() gives colours already looked up in the palette, whereas TexelAt would give the bare
    // index. An upload of indices alone would still show the two old colours here.
    EXPECT_EQ(texture->texels()[0], 0xFF00FF00u);
    EXPECT_EQ(texture->texels()[1], 0xFFFF0000u);
    // One byte for each of the two texels, plus 256 palette entries of four bytes.
    EXPECT_EQ(grid.mTextureMemory, 2 * 1 + 1024);
}

TEST_F(TextureGridTest, FailedTexturesLeaveNoFormatUntilABuildSucceeds)
{
    SetLimits(kWide);
    MemoryImage& image = screen.Image(8, 8, PatternPixels(8, 8));
    platform::SoftwareDevice3D& device = *screen.mD3D.GetDevice();
    // The error stays in force for further calls until it is replaced by DD_OK.
    device.fail(platform::SoftwareDevice3D::Call::CreateTexture, platform::DDERR_OUTOFVIDEOMEMORY);
    // Called directly, because Prepare would report the expected failure as an error.
    EXPECT_FALSE(screen.mD3D.PrepareTextures(image));
    EXPECT_EQ(image.mTexture->mFormat, TextureGrid::TEXFMT_NONE);
    device.fail(platform::SoftwareDevice3D::Call::CreateTexture, platform::DD_OK);
    // The pixels are the same as at the failed attempt, so the change count gives no reason to
    // upload; the grid must build because it has no format yet.
    EXPECT_TRUE(screen.mD3D.PrepareTextures(image));

    // A palette that cannot be made turns palette textures off for good.
    gSupportedTextureFormats |= TextureGrid::TEXFMT_PALETTE8;
    MemoryImage& palettised = screen.Image(8, 8, PatternPixels(8, 8, 0x80));
    ASSERT_TRUE(palettised.Palletize());
    device.fail(platform::SoftwareDevice3D::Call::CreatePalette, platform::DDERR_OUTOFMEMORY);
    // The fallback happens within the one call, which still succeeds. Alpha 0x80 leads to 8888, as
    // for any translucent image here.
    EXPECT_EQ(Prepare(palettised).mFormat, TextureGrid::TEXFMT_A8R8G8B8);
    // The bit is cleared in the global, so later palettised images get other formats too, until
    // something sets it again.
    EXPECT_EQ(gSupportedTextureFormats & TextureGrid::TEXFMT_PALETTE8, 0u);

    // A locked texture cannot be refilled; the failure is recorded.
    image.BitsChanged();
    platform::SurfaceDescription locked;
    ASSERT_EQ(image.mTexture->mPieces.front().mTexture->lock(platform::DDLOCK_WAIT, locked), platform::DD_OK);
    // Prepare also expects success here: a refill that cannot lock its texture does not make
    // PrepareTextures fail, and the only trace is gLast3DError.
    Prepare(image);
    EXPECT_EQ(gLast3DError, "Lock Texture: DDERR_SURFACEBUSY");
    image.mTexture->mPieces.front().mTexture->unlock();
}

TEST_F(TextureGridTest, ReadBackRestoresPixelsInEachFormat)
{
    struct Case
    {
        const char* name;
        uint32_t flags;
        uint32_t alpha;
        bool palettised;
        uint32_t pixel;
        uint32_t restored;
    };
    // Bits lost in the upload come back as zeros, not as copies of the upper bits. In 4444,
    // 8F4C2A19 is stored as 8421 and returns as 80402010. In 565, red FF returns as F8, green 81
    // as 80 and blue 43 as 40, with alpha set to FF. A palette holds full 32-bit colours, so
    // nothing is lost there.
    const Case cases[] = {
        {"8888", MemoryImage::TEXFLAG_A8R8G8B8, 0xFF, false, 0xFF4C2A19, 0xFF4C2A19},
        {"4444 keeps its alpha", MemoryImage::TEXFLAG_A4R4G4B4, 0x80, false, 0x8F4C2A19, 0x80402010},
        {"565", 0, 0xFF, false, 0xFFFF8143, 0xFFF88040},
        {"palette", 0, 0x80, true, 0x8F4C2A19, 0x8F4C2A19},
    };
    gSupportedTextureFormats |= TextureGrid::TEXFMT_PALETTE8;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // 300 × 70: two columns of pieces, the last one narrower.
        SetLimits(kWide);
        std::vector<uint32_t> pixels = PatternPixels(300, 70, c.alpha);
        if (c.palettised) // few enough colours for a palette
            for (size_t i = 0; i < pixels.size(); ++i)
                pixels[i] = c.alpha << 24 | static_cast<uint32_t>(i % 7) << 8;
        // The samples are the first pixel, the end of the first row and the last pixel of all. The
        // last two lie in the narrower second piece, at its texel column 299 - 256 = 43.
        pixels[0] = pixels[299] = pixels[299 + 69 * 300] = c.pixel;
        MemoryImage& image = screen.Image(300, 70, pixels, c.flags);
        if (c.palettised)
        {
            ASSERT_TRUE(image.Palletize());
        }
        TextureGrid& grid = Prepare(image);
        ASSERT_EQ(grid.mColumns, 2);

        // Zeroed storage, and below it no indices or colour table, so colours found afterwards can
        // only have come from the textures.
        image.mBits.reset(new uint32_t[300 * 70 + 1]());
        image.mColorIndices.reset();
        image.mColorTable.reset();
        ASSERT_TRUE(grid.ReadBack(image, screen.mD3D));
        EXPECT_EQ(image.mBits[0], c.restored);
        EXPECT_EQ(image.mBits[299], c.restored);
        EXPECT_EQ(image.mBits[299 + 69 * 300], c.restored);

        // Raising the count alone makes the textures count as outdated. ReadBack then has to
        // refuse, or it would overwrite newer pixels with old ones.
        ++image.mChangeCount;
        EXPECT_FALSE(grid.ReadBack(image, screen.mD3D)) << "pixels changed since the textures were made";
    }
}

TEST_F(TextureGridTest, QuadsAndTrianglesDrawTheImageAcrossPieces)
{
    SetLimits(kWide);
    const std::vector<uint32_t> pixels = PatternPixels(300, 70);
    MemoryImage& image = screen.Image(300, 70, pixels, MemoryImage::TEXFLAG_A8R8G8B8);
    const Color white(255, 255, 255, 255);
    // Compares each pixel of a source rectangle with the image, looking it up by the image's row
    // length of 300. White, normal drawing and 8888 textures leave colours unchanged, so equality
    // is exact.
    const auto expectImageAt = [&](int left, int top, const Rect& source) {
        for (int y = 0; y < source.mHeight; ++y)
            for (int x = 0; x < source.mWidth; ++x)
                ASSERT_EQ(screen.Pixel(left + x, top + y), pixels[(source.mY + y) * 300 + source.mX + x])
                    << x << "," << y;
    };

    screen.mD3D.Blt(image, 7, 20, Rect(0, 0, 300, 70), white, DRAWMODE_NORMAL, false);
    expectImageAt(7, 20, Rect(0, 0, 300, 70));
    // Columns 6 and 307 lie right beside the image. The second piece is 64 texels wide but holds
    // only 44 image columns, so drawing it whole would spill over at 307.
    EXPECT_EQ(screen.Pixel(6, 20), 0xFF000000u);
    EXPECT_EQ(screen.Pixel(307, 20), 0xFF000000u);

    // A part straddling the two columns of pieces.
    screen.mD3D.GetDevice()->clear(platform::D3DCLEAR_TARGET, 0xFF000000, 1, 0);
    // Six columns come from the first piece and fourteen from the second; a wrong step between
    // them would show as a gap or an overlap at x = 6.
    screen.mD3D.Blt(image, 0, 0, Rect(250, 5, 20, 9), white, DRAWMODE_NORMAL, false);
    expectImageAt(0, 0, Rect(250, 5, 20, 9));
    EXPECT_EQ(screen.Pixel(20, 0), 0xFF000000u);

    // Two triangles over the whole image, each cut at the piece boundary.
    screen.mD3D.GetDevice()->clear(platform::D3DCLEAR_TARGET, 0xFF000000, 1, 0);
    TexturedTriangle triangles[2];
    // Direct3D 7 puts pixel centres at whole coordinates, so edges at -0.5 and 299.5 cover exactly
    // pixels 0 to 299 and sample each texel at its centre. The texture coordinates run from 0 to 1
    // over the image, not over a piece.
    const TexturedTriangle::Vertex tl{-0.5f, -0.5f, 0, 0, 0}, tr{299.5f, -0.5f, 1, 0, 0}, bl{-0.5f, 69.5f, 0, 1, 0},
        br{299.5f, 69.5f, 1, 1, 0};
    triangles[0].mVertices[0] = tl;
    triangles[0].mVertices[1] = tr;
    triangles[0].mVertices[2] = bl;
    // Both triangles have the same winding and share the edge from top right to bottom left, where
    // no pixel may be missed.
    triangles[1].mVertices[0] = tr;
    triangles[1].mVertices[1] = br;
    triangles[1].mVertices[2] = bl;
    screen.mD3D.BltTriangles(triangles, 2, white, DRAWMODE_NORMAL, image, 10, 30, false);
    expectImageAt(10, 30, Rect(0, 0, 300, 70));
}

TEST_F(TextureGridTest, TrianglesOnOnePieceGoInBatchesOfAHundred)
{
    SetLimits(kWide);
    const std::vector<uint32_t> pixels = PatternPixels(16, 16);
    MemoryImage& image = screen.Image(16, 16, pixels, MemoryImage::TEXFLAG_A8R8G8B8);
    // 100 empty triangles, then the one that shows: it lands in the second batch.
    std::vector<TexturedTriangle> triangles(101);
    TexturedTriangle& last = triangles.back();
    // One triangle twice the image's size covers the whole 16 × 16 square. Coordinates up to 2
    // over 32 pixels keep the scale at one texel per pixel, so pixel (3, 5) shows texel (3, 5).
    last.mVertices[0] = {-0.5f, -0.5f, 0, 0, 0};
    last.mVertices[1] = {31.5f, -0.5f, 2, 0, 0};
    last.mVertices[2] = {-0.5f, 31.5f, 0, 2, 0};
    screen.mD3D.BltTriangles(triangles.data(), 101, Color(255, 255, 255, 255), DRAWMODE_NORMAL, image, 0, 0,
                             false);
    EXPECT_EQ(screen.Pixel(3, 5), pixels[5 * 16 + 3]);
    EXPECT_EQ(screen.Pixel(15, 0), pixels[15]);
    EXPECT_EQ(gLast3DError, "");
}

TEST_F(TextureGridTest, TransformedPartsReachingOutsideTheClipAreCut)
{
    SetLimits(kWide);
    const std::vector<uint32_t> pixels = PatternPixels(300, 70);
    MemoryImage& image = screen.Image(300, 70, pixels, MemoryImage::TEXFLAG_A8R8G8B8);
    // DrawTransformed is called without Blt around it, so the textures, draw mode and filter have
    // to be set up here first.
    ASSERT_TRUE(screen.mD3D.PrepareTextures(image));
    screen.mD3D.SetDrawMode(DRAWMODE_NORMAL);
    screen.mD3D.SetLinearFilter(false);
    Transform2D matrix;
    matrix.Translate(5, 8);
    // The moved image covers columns 5 to 304 and rows 8 to 77, so it sticks out of the clip on
    // all four sides. The seam between the pieces falls at column 5 + 256 = 261, inside the clip,
    // so both pieces are cut.
    const Rect clip(20, 10, 260, 40);
    image.mTexture->DrawTransformed(screen.mD3D, matrix, Rect(0, 0, 300, 70), Color(255, 255, 255, 255), &clip, 0,
                                    0, false);
    for (int y = 0; y < 120; y += 3)
        for (int x = 0; x < 320; ++x)
        {
            const bool inside = x >= 20 && x < 280 && y >= 10 && y < 50;
            // Clipping must not shift the picture: pixel (20, 12) still shows image pixel (15, 4).
            ASSERT_EQ(screen.Pixel(x, y), inside ? pixels[(y - 8) * 300 + x - 5] : 0xFF000000u) << x << "," << y;
        }
}

} // namespace
