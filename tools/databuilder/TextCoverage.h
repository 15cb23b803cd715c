#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A line of words rendered from an installed face, to paint into a
// picture: how much of each pixel of its box the letters cover.
class TextCoverage
{
public:
    // Throws when the face cannot be opened or the machine matched another
    // family to it, as the image fonts do.
    TextCoverage(const std::string& family, int pixelSize, bool bold, const std::wstring& text);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // From 0 (empty) to 1 (covered); 0 outside the box.
    double At(int x, int y) const;

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<uint8_t> m_coverage;
};
