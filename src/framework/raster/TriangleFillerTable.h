#pragma once

#include "framework/raster/TriangleFiller.h"

namespace Vorn {

// Flag bits of a filler's index; the index is block * 32 + flag bits, with
// block 0 for 0x8888, 1 for 0x888, 2 for 0x565 and 3 for 0x555 targets.
constexpr unsigned kFillFiltered = 1;
constexpr unsigned kFillTinted = 2;
constexpr unsigned kFillVertexColored = 4;
constexpr unsigned kFillBlended = 8;
constexpr unsigned kFillTextured = 16;

constexpr int kTriangleFillerCount = 128;

// Every entry is empty until FillTriangleTable has run; written once at
// start-up, before any drawing, and only read afterwards.
extern TriangleFiller TriangleFillerTable[kTriangleFillerCount];

// Stores the filler of every flag combination and pixel format; calling it
// again stores the same values.
void FillTriangleTable();

} // namespace Vorn
