#pragma once

#include "framework/resources/ImageLibImage.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Small image files made by the tests themselves.
namespace imagetest {

// The pixels of a decoded picture, row by row; empty for none.
std::vector<uint32_t> PixelsOf(const std::unique_ptr<Vorn::ImageLib::Image>& image);
// A picture record holding `pixels` (width × height of them).
std::unique_ptr<Vorn::ImageLib::Image> MakeImage(int width, int height, const std::vector<uint32_t>& pixels);

// A TGA file: the 18-byte header with `depth`, then `stored` 32-bit pixels
// as bytes B, G, R, A in file order (bottom row first).
std::string Tga(int width, int height, int depth, const std::vector<uint32_t>& stored);

// A PNG file of any colour type and depth; each row is given as the packed
// sample bytes PNG stores.
struct PngLayout
{
    int width = 0;
    int height = 0;
    int colorType = 0;  // PNG_COLOR_TYPE_...
    int bitDepth = 8;
    bool interlaced = false;
    std::vector<std::string> rows;
    std::vector<uint32_t> palette;     // 0xRRGGBB entries
    std::vector<unsigned char> trans;  // transparency of palette entries
};
std::string Png(const PngLayout& layout);

// A JPEG file of 1 (grey) or 3 (RGB) components at quality 100.
std::string Jpeg(int width, int height, int components, const std::string& samples, bool progressive = false);

// Writes a lossless JPEG-2000 file (raw code stream, or JP2 when `jp2`) of
// 1 or 3 components; false when the encoder fails.
bool WriteJpeg2000(const std::string& path, int width, int height, int components, const std::string& samples,
                   bool jp2);

// GIF image data: the LZW codes of `indices`, packed least significant bit
// first. A full table is cleared unless `deferClear`, which keeps 12-bit
// codes without new entries.
std::string LzwCodes(const std::vector<int>& indices, int minimumCodeSize, bool deferClear = false);
// Codes of explicit widths, packed least significant bit first.
std::string PackCodes(const std::vector<std::pair<int, int>>& codesAndWidths);
// `bytes` as data sub-blocks of at most 255 bytes and the empty one.
std::string SubBlocks(const std::string& bytes);

} // namespace imagetest
