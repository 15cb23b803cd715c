/*
 * Packs the drawing switches and the destination format into one table index and runs the filler
 * stored there. FillTriangleTable must have run first: until then the entries are null and the
 * call draws nothing.
 */
#include "framework/raster/PickTriangleFiller.h"

#include "framework/raster/RasterPixelFormat.h"
#include "framework/raster/TriangleFillerTable.h"

namespace Vorn {

namespace {

// The table block of a pixel format: any code not listed is drawn as 0x8888.
int FormatBlock(int pixelFormat)
{
    switch (pixelFormat) {
    case kPixelFormat888:
        return 1;
    case kPixelFormat565:
        return 2;
    case kPixelFormat555:
        return 3;
    default:
        return 0;
    }
}

} // namespace

void PickTriangleFiller(bool textured, bool blended, bool vertexColored, bool tinted, const FixedVertex* triangle,
                        void* destBits, int destPitch, const RasterTexture& texture, const TintColor& color,
                        int pixelFormat, bool filtered)
{
    const int block = FormatBlock(pixelFormat);
    const unsigned flags = (filtered ? kFillFiltered : 0u) | (tinted ? kFillTinted : 0u) |
                           (vertexColored ? kFillVertexColored : 0u) | (blended ? kFillBlended : 0u) |
                           (textured ? kFillTextured : 0u);
    // The flags stay within 0..31 and the block within 0..3, so the index ends at 127, the last
    // entry. A textured, blended 0x565 fill gives 2 * 32 + 16 + 8 = 88.
    const TriangleFiller filler = TriangleFillerTable[block * 32 + static_cast<int>(flags)];
    if (filler)
        filler(triangle, destBits, destPitch, texture, color);
}

} // namespace Vorn
