#pragma once

#include "framework/raster/FixedVertex.h"
#include "framework/raster/PickTriangleFiller.h"
#include "framework/raster/RasterPixelFormat.h"
#include "framework/raster/RasterTarget.h"
#include "framework/raster/RasterTexture.h"
#include "framework/raster/TintColor.h"
#include "framework/raster/TriangleFillerTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace rastertest {

using Vorn::FixedVertex;

constexpr std::uint32_t Rgb565(std::uint32_t r, std::uint32_t g, std::uint32_t b)
{
    return (r << 11) | (g << 5) | b;
}

constexpr std::uint32_t Rgb555(std::uint32_t r, std::uint32_t g, std::uint32_t b)
{
    return (r << 10) | (g << 5) | b;
}

constexpr std::int32_t Fixed(double value)
{
    return static_cast<std::int32_t>(value * 65536.0 + (value < 0 ? -0.5 : 0.5));
}

// The four 8.16 colour channels of a vertex: alpha, red, green, blue.
using Channels = std::array<std::int32_t, 4>;

constexpr Channels FromArgb(std::uint32_t argb)
{
    auto channel = [argb](unsigned shift) { return static_cast<std::int32_t>(((argb >> shift) & 0xFF) << 16); };
    return {channel(24), channel(16), channel(8), channel(0)};
}

// A vertex at (x, y) pixels with texel coordinates (u, v) in texels.
inline FixedVertex Vertex(double x, double y, Channels color = FromArgb(0xFFFFFFFF), double u = 0, double v = 0)
{
    FixedVertex vertex;
    vertex.x = Fixed(x);
    vertex.y = Fixed(y);
    vertex.a = color[0];
    vertex.r = color[1];
    vertex.g = color[2];
    vertex.b = color[3];
    vertex.u = Fixed(u);
    vertex.v = Fixed(v);
    return vertex;
}

using Triangle = std::array<FixedVertex, 3>;

// A destination of any of the four formats, sized exactly so that the
// sanitizer sees any write past it.
class Canvas
{
public:
    Canvas(int format, int width, int height, std::uint32_t fill = 0)
        : m_format(format), m_width(width), m_height(height)
    {
        const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
        if (Vorn::PixelFormatBytes(format) == 2)
            m_pixels16.assign(count, static_cast<std::uint16_t>(fill));
        else
            m_pixels32.assign(count, fill);
    }

    int Format() const { return m_format; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int Pitch() const { return m_width * (m_pixels16.empty() ? 4 : 2); }
    void* Bits() { return m_pixels16.empty() ? static_cast<void*>(m_pixels32.data()) : m_pixels16.data(); }

    std::uint32_t At(int x, int y) const
    {
        const std::size_t index = static_cast<std::size_t>(y * m_width + x);
        return m_pixels16.empty() ? m_pixels32[index] : m_pixels16[index];
    }

    Vorn::RasterTarget Target() { return {Bits(), Pitch(), m_width, m_height, m_format}; }

    // One text row per pixel row: '#' where the pixel differs from `background`.
    std::vector<std::string> Mask(std::uint32_t background) const
    {
        std::vector<std::string> rows;
        for (int y = 0; y < m_height; ++y) {
            std::string row;
            for (int x = 0; x < m_width; ++x)
                row += At(x, y) == background ? '.' : '#';
            rows.push_back(row);
        }
        return rows;
    }

private:
    int m_format;
    int m_width;
    int m_height;
    std::vector<std::uint32_t> m_pixels32;
    std::vector<std::uint16_t> m_pixels16;
};

// Fills a triangle through the dispatcher with the fill flags of `flags`
// (kFill* bits).
inline void Fill(Canvas& canvas, unsigned flags, const Triangle& triangle, const Vorn::RasterTexture& texture = {},
                 const Vorn::TintColor& tint = {})
{
    Vorn::PickTriangleFiller((flags & Vorn::kFillTextured) != 0, (flags & Vorn::kFillBlended) != 0,
                             (flags & Vorn::kFillVertexColored) != 0, (flags & Vorn::kFillTinted) != 0,
                             triangle.data(), canvas.Bits(), canvas.Pitch(), texture, tint, canvas.Format(),
                             (flags & Vorn::kFillFiltered) != 0);
}

// A 4x4 texture whose texels all hold one value.
struct UniformTexture
{
    explicit UniformTexture(std::uint32_t texel) : texels(16, texel) {}
    Vorn::RasterTexture Record() const { return {texels.data(), 4, 16}; }
    std::vector<std::uint32_t> texels;
};

// One pixel through one filler: a triangle covering only pixel (1, 1) of a
// 3x3 canvas filled with `dest`, with the same colour and texel coordinates
// at every vertex. The other pixels must stay as they were.
struct PixelCase
{
    const char* name;
    int format;
    unsigned flags;
    std::uint32_t dest;
    std::uint32_t expected;
    std::uint32_t texel = 0xFFFFFFFF;
    Vorn::TintColor tint = {};
    Channels color = FromArgb(0xFFFFFFFF);
    double u = 1.5; // centre of texel (1, 1)
    double v = 1.5;
};

inline std::uint32_t FillPixel(const PixelCase& c, bool* othersUnchanged)
{
    Canvas canvas(c.format, 3, 3, c.dest);
    const UniformTexture texture(c.texel);
    const Triangle triangle = {Vertex(1, 1, c.color, c.u, c.v), Vertex(2, 1, c.color, c.u, c.v),
                               Vertex(1, 2, c.color, c.u, c.v)};
    Fill(canvas, c.flags, triangle, texture.Record(), c.tint);
    *othersUnchanged = true;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            if ((x != 1 || y != 1) && canvas.At(x, y) != c.dest)
                *othersUnchanged = false;
    return canvas.At(1, 1);
}

inline std::vector<std::string> Blank(int width, int height)
{
    const std::string row(static_cast<std::size_t>(width), '.');
    return std::vector<std::string>(static_cast<std::size_t>(height), row);
}

// One call that reached the filler table.
struct FillerCall
{
    int index;
    Triangle triangle;
    Vorn::RasterTexture texture;
    Vorn::TintColor tint;
};

// Replaces every table entry with a recorder while it lives, then puts the
// real fillers back.
class FillerSpy
{
public:
    FillerSpy()
    {
        Vorn::FillTriangleTable();
        std::copy(std::begin(Vorn::TriangleFillerTable), std::end(Vorn::TriangleFillerTable), std::begin(m_saved));
        Calls().clear();
        Install(std::make_index_sequence<Vorn::kTriangleFillerCount>());
    }
    ~FillerSpy() { std::copy(std::begin(m_saved), std::end(m_saved), std::begin(Vorn::TriangleFillerTable)); }
    FillerSpy(const FillerSpy&) = delete;
    FillerSpy& operator=(const FillerSpy&) = delete;

    static std::vector<FillerCall>& Calls()
    {
        static std::vector<FillerCall> calls;
        return calls;
    }

private:
    template <int Index>
    static void Record(const FixedVertex* vertices, void*, int, const Vorn::RasterTexture& texture,
                       const Vorn::TintColor& tint)
    {
        Calls().push_back({Index, {vertices[0], vertices[1], vertices[2]}, texture, tint});
    }

    template <std::size_t... Index>
    static void Install(std::index_sequence<Index...>)
    {
        ((Vorn::TriangleFillerTable[Index] = &Record<static_cast<int>(Index)>), ...);
    }

    Vorn::TriangleFiller m_saved[Vorn::kTriangleFillerCount] = {};
};

inline std::string Hex(std::uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", value);
    return text;
}

inline void ExpectPixels(const std::vector<PixelCase>& cases)
{
    Vorn::FillTriangleTable();
    for (const PixelCase& c : cases) {
        SCOPED_TRACE(c.name);
        bool othersUnchanged = false;
        EXPECT_EQ(Hex(FillPixel(c, &othersUnchanged)), Hex(c.expected));
        EXPECT_TRUE(othersUnchanged);
    }
}

} // namespace rastertest
