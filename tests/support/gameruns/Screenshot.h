#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace maintest {

// A screenshot's pixels, for probes of what the screen showed.
class Screenshot
{
public:
    // Decodes the PNG file's bytes; width 0 when they are no picture.
    explicit Screenshot(const std::string& png);
    ~Screenshot();

    int width() const { return m_width; }
    int height() const { return m_height; }
    // 0xRRGGBB at the point; 0 outside the picture.
    uint32_t rgb(int x, int y) const;

private:
    int m_width = 0;
    int m_height = 0;
    std::unique_ptr<uint32_t[]> m_pixels;
};

// Whether two colours differ by at most `tolerance` in each channel.
bool near_colour(uint32_t a, uint32_t b, int tolerance = 8);

} // namespace maintest
