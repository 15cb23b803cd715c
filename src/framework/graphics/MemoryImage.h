#pragma once

#include "framework/graphics/Image.h"

#include <cstdint>
#include <memory>

namespace Vorn {

class AppImages;
class NativeDisplay;
class TextureGrid;

// The software image: 32-bit 0xAARRGGBB pixels (not premultiplied, rows
// without padding) that may also be held as an 8-bit palette, as a copy in
// the display's format or as a texture. Every form but the one in use can be
// dropped and rebuilt; tables derived from the pixels are dropped whenever
// the pixels change, and the change count tells the 3D device to re-upload.
// Each image registers with its application's image set for its lifetime.
class MemoryImage : public Image
{
public:
    enum TextureFlags : uint32_t
    {
        TEXFLAG_MINSUBDIVIDE = 1,
        TEXFLAG_A4R4G4B4 = 4,
        TEXFLAG_A8R8G8B8 = 8,
    };

    // Written after the last pixel whenever the pixel array is (re)filled.
    static constexpr uint32_t kGuardWord = 0x4BEEFADE;

    std::unique_ptr<uint32_t[]> mBits; // width × height pixels and the guard word
    int mChangeCount = 0;
    TextureGrid* mTexture = nullptr; // owned by the 3D device
    uint32_t mImageFlags = 0;        // TextureFlags
    std::unique_ptr<uint32_t[]> mColorTable;  // 256 ARGB entries while palettised
    std::unique_ptr<uint8_t[]> mColorIndices; // one table index per pixel
    bool mForced = false;   // the transparency flags are fixed by SetImageMode
    bool mHasTrans = false; // some pixel has alpha 0
    bool mHasAlpha = false; // some pixel has alpha strictly between 0 and 255
    bool mVolatile = false;
    bool mPurgeBits = false;    // free the pixels whenever another copy exists
    bool mWantsPalette = false; // hold the image palettised
    std::unique_ptr<uint32_t[]> mNativeData;    // premultiplied display-format copy
    std::unique_ptr<uint8_t[]> mRLAlphaTable;    // run lengths by alpha class
    std::unique_ptr<uint8_t[]> mRLAdditiveTable; // run lengths of black / lit
    bool mBitsChanged = false; // changed since the last CommitBits
    AppImages* mApp;

    // Registers with the current global application image set.
    MemoryImage();
    explicit MemoryImage(AppImages& app);
    MemoryImage(const MemoryImage& other);
    MemoryImage& operator=(const MemoryImage&) = delete;
    ~MemoryImage() override;

    bool IsPalettized() const { return mColorTable != nullptr; }

    // The drawing operations in software. Source images must be memory
    // images; anything else draws nothing.
    void FillRect(const Rect& rect, const Color& color, int mode) override;
    void ClearRect(const Rect& rect) override;
    void DrawLine(double startX, double startY, double endX, double endY, const Color& color,
                  int mode) override;
    void DrawLineAA(double startX, double startY, double endX, double endY, const Color& color,
                    int mode) override;
    void FillScanLinesWithCoverage(const ScanLine* spans, int count, const Color& color, int mode,
                                   const unsigned char* coverage, int mapX, int mapY, int mapStride,
                                   int mapHeight) override;
    void Blt(Image& src, int x, int y, const Rect& srcRect, const Color& color, int mode) override;
    // Transformed draws (MemoryImageTransformBlits.cpp).
    void BltF(Image& src, float x, float y, const Rect& srcRect, const Rect& clip, const Color& color,
              int mode) override;
    void BltRotated(Image& src, float x, float y, const Rect& srcRect, const Rect& clip, const Color& color,
                    int mode, double angle, float centerX, float centerY) override;
    void StretchBlt(Image& src, const Rect& destRect, const Rect& srcRect, const Rect& clip,
                    const Color& color, int mode, bool fastStretch) override;
    void BltMatrix(Image& src, float x, float y, const Matrix3& matrix, const Rect& clip, const Color& color,
                   int mode, const Rect& srcRect, bool linearBlend) override;
    void BltTrianglesTex(Image& src, const TexturedTriangle* triangles, int count, const Rect& clip,
                         const Color& color, int mode, float tx, float ty, bool linearBlend) override;

    // The display-format copy, built when missing.
    virtual uint32_t* GetNativeAlphaData(const NativeDisplay& display);
    // One byte per pixel: pixels left in the run of equal alpha class
    // (transparent, opaque, translucent), capped at 255.
    virtual uint8_t* GetRLAlphaData();
    // As GetRLAlphaData, with the classes black and lit of the native copy.
    virtual uint8_t* GetRLAdditiveData(const NativeDisplay& display);
    virtual void PurgeBits();
    virtual void DeleteSWBuffers();
    virtual void DeleteTexture();
    virtual void DeleteExtraBuffers();
    virtual void ApplyPendingConversions();
    // Records that the pixels changed: derived tables go, the count moves on.
    virtual void BitsChanged();
    // Brings mHasTrans and mHasAlpha up to date after a change.
    virtual void CommitBits();
    virtual void DeleteNativeData();
    virtual void Clear();
    virtual void SetBits(const uint32_t* bits, int width, int height, bool commit);
    // Takes the size and drops the pixels; the next GetBits gives transparent
    // pixels.
    virtual void Create(int width, int height);
    // The pixels, rebuilt from the palette, the native copy or the texture
    // when missing; 0 pixels when there is nothing to build from.
    virtual uint32_t* GetBits();
    virtual void SetImageMode(bool hasTrans, bool hasAlpha);
    virtual void SetVolatile(bool isVolatile);
    // Converts to a palette of at most 256 exact colours; false (image
    // unchanged) when there are more or no pixels can be had.
    virtual bool Palletize();

private:
    void Init(AppImages& app);
    void AllocBits();
    // Draws a horizontal or vertical line as one FillRect; false for others.
    bool FillStraightLine(double x1, double y1, double x2, double y2, const Color& color, int mode);
};

} // namespace Vorn
