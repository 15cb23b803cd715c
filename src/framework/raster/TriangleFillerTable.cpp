#include "framework/raster/TriangleFillerTable.h"

#include "framework/raster/FillTriangle.h"

#include <cstddef>
#include <utility>

namespace Vorn {

TriangleFiller TriangleFillerTable[kTriangleFillerCount] = {};

namespace {

constexpr int kBlockFormats[4] = {kPixelFormat8888, kPixelFormat888, kPixelFormat565, kPixelFormat555};

// The filler of one index. Flags that make no difference share a routine:
// untextured entries ignore the filter and blend bits (and the tint bit
// without vertex colours), and the plain and filtered textured fillers, which
// never blend, serve both 32-bit formats.
template <std::size_t Index>
constexpr TriangleFiller FillerAt()
{
    constexpr int format = kBlockFormats[Index / 32];
    constexpr unsigned flags = Index % 32;
    if constexpr ((flags & kFillTextured) == 0) {
        if constexpr ((flags & kFillVertexColored) == 0)
            return &FillTriangleFlat;
        else
            return &FillTriangle<format, flags & (kFillVertexColored | kFillTinted)>;
    } else if constexpr (!IsSixteenBitFormat(format) &&
                         (flags & (kFillTinted | kFillVertexColored | kFillBlended)) == 0) {
        return &FillTriangle<kPixelFormat8888, flags>;
    } else {
        return &FillTriangle<format, flags>;
    }
}

template <std::size_t... Index>
void StoreFillers(std::index_sequence<Index...>)
{
    ((TriangleFillerTable[Index] = FillerAt<Index>()), ...);
}

} // namespace

void FillTriangleTable()
{
    StoreFillers(std::make_index_sequence<kTriangleFillerCount>());
}

} // namespace Vorn
