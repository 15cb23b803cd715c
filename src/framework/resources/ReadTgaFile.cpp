/*
 * Reads a TGA file of 32-bit pixels into an image stored top row first, keeping the file's alpha.
 * The depth and the byte count are checked before the image is allocated, so a header that
 * promises more than the file holds costs no pixel memory. The rows then pass one at a time
 * through a byte buffer.
 */
#include "framework/resources/ImageFileReader.h"
#include "framework/resources/ImageLib.h"
#include "framework/resources/ImageLibReport.h"

#include <string>
#include <vector>

namespace Vorn::ImageLib {

namespace {

constexpr size_t kHeaderSize = 18;
constexpr size_t kWidthAt = 12;
constexpr size_t kHeightAt = 14;
constexpr size_t kDepthAt = 16;

} // namespace

// Uncompressed 32-bit pixels right after the 18-byte header, bottom row
// first, each B, G, R, A. Nothing else of the header is consulted.
std::unique_ptr<Image> ReadTgaFile(const std::string& fileName)
{
    ImageFileReader file(fileName);
    if (!file.Open())
        return nullptr;
    unsigned char header[kHeaderSize];
    if (!file.ReadExact(header, kHeaderSize)) {
        ReportFailure(fileName, "the TGA header is cut short");
        return nullptr;
    }
    const int depth = header[kDepthAt];
    if (depth != 32) {
        ReportFailure(fileName, "TGA pixel depth " + std::to_string(depth) + " is not supported (only 32)");
        return nullptr;
    }
    // Low byte first: the bytes 0x80 0x02 give 128 + 512 = 640.
    const int64_t width = header[kWidthAt] | header[kWidthAt + 1] << 8;
    const int64_t height = header[kHeightAt] | header[kHeightAt + 1] << 8;
    // Needs 64 bits, since 65535 x 65535 x 4 is 17179344900. A zero width or height needs no
    // bytes, so it passes the check below and is left to Allocate.
    const int64_t needed = width * height * 4;
    const int64_t present = file.Remaining();
    if (present < needed) {
        ReportFailure(fileName, "TGA pixel data is cut short (" + std::to_string(present) + " of " +
                                    std::to_string(needed) + " bytes)");
        return nullptr;
    }
    auto image = std::make_unique<Image>();
    if (!image->Allocate(width, height)) {
        ReportFailure(fileName, "TGA size " + std::to_string(width) + " x " + std::to_string(height) +
                                    " is empty or too large");
        return nullptr;
    }
    std::vector<unsigned char> row(static_cast<size_t>(width) * 4);
    for (int64_t i = 0; i < height; ++i) {
        if (!file.ReadExact(row.data(), row.size())) {
            ReportFailure(fileName, "TGA pixel data could not be read");
            return nullptr;
        }
        // Turns the rows over: with height 3, file row 0 goes to image row 2.
        uint32_t* out = &image->mBits[static_cast<size_t>((height - 1 - i) * width)];
        for (size_t x = 0; x < static_cast<size_t>(width); ++x) {
            const unsigned char* p = &row[x * 4];
            // Built by shifts, so the machine's byte order does not matter: 10 20 30 FF gives
            // 0xFF302010.
            out[x] = static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                     static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
        }
    }
    return image;
}

} // namespace Vorn::ImageLib
