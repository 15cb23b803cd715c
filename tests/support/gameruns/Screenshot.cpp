/*
 * Decodes PNG bytes by way of a temporary file, as the reader used here takes a path, and answers
 * probes from the decoded pixels.
 */
#include "Screenshot.h"

#include "framework/resources/ImageLib.h"
#include "support/TempDir.h"

#include <cstdlib>

namespace maintest {

Screenshot::Screenshot(const std::string& png)
{
    testsupport::TempDir folder;
    const std::string path = folder.file("shot.png");
    testsupport::write_file(path, png);
    std::unique_ptr<Vorn::ImageLib::Image> image = Vorn::ImageLib::ReadPngFile(path);
    // The sizes then stay 0, so rgb() turns every point away before it reaches the null m_pixels.
    if (!image || !image->mBits)
        return;
    m_width = image->mWidth;
    m_height = image->mHeight;
    m_pixels = std::move(image->mBits);
}

Screenshot::~Screenshot() = default;

uint32_t Screenshot::rgb(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return 0;
    // Row after row: in a picture 10 wide, (3, 2) is index 23. The mask drops the top byte.
    return m_pixels[static_cast<size_t>(y) * m_width + x] & 0xFFFFFF;
}

bool near_colour(uint32_t a, uint32_t b, int tolerance)
{
    for (int shift = 0; shift < 24; shift += 8) {
        const int difference = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        if (std::abs(difference) > tolerance)
            return false;
    }
    return true;
}

} // namespace maintest
