#pragma once

#include "framework/raster/FixedPoint.h"
#include "framework/raster/FixedVertex.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace Vorn {

// A quantity that a filler interpolates over its triangle: one FixedVertex field.
using FixedChannel = std::int32_t FixedVertex::*;

// The walk that every filler runs. It sorts the vertices by y, splits the
// triangle at the middle vertex, steps the long edge and one short edge row
// by row and hands each pixel whose sample point lies inside (top-left rule:
// left and top edges included) to the pixel stage, with the channels'
// values at that pixel. Channels ride on the long edge and step by constant
// per-pixel gradients measured at the middle vertex's height.
//
// Stage provides: `Pixel` (the destination word), `kChannels` (a std::array of
// FixedChannel) and `operator()(Pixel*, const std::uint32_t* values) const`.
//
// Spans are also kept within the columns of the triangle's bounding box, so a
// sliver whose edge steps do not fit in 16.16 still writes nothing outside it.
template <typename Stage>
void WalkTriangle(const FixedVertex* vertices, void* destBits, int destPitch, const Stage& stage)
{
    using Pixel = typename Stage::Pixel;
    constexpr auto kChannels = Stage::kChannels;
    constexpr std::size_t kCount = kChannels.size();

    // Three stable compare-and-swaps: vertices of equal y keep their order.
    const FixedVertex* v0 = &vertices[0];
    const FixedVertex* v1 = &vertices[1];
    const FixedVertex* v2 = &vertices[2];
    if (v0->y > v1->y)
        std::swap(v0, v1);
    if (v1->y > v2->y)
        std::swap(v1, v2);
    if (v0->y > v1->y)
        std::swap(v0, v1);

    const std::int64_t yTop = FixedCeilInt(v0->y);
    const std::int64_t yMid = FixedCeilInt(v1->y);
    const std::int64_t yBottom = FixedCeilInt(v2->y);
    if (yTop == yBottom)
        return;

    const std::int64_t recipLong = FixedReciprocal(std::int64_t{v2->y} - v0->y);
    const std::int32_t dxLong = MulReciprocal(std::int64_t{v2->x} - v0->x, recipLong);
    const std::int64_t heightToMid = std::int64_t{v1->y} - v0->y;
    const std::int32_t xMid = LowBits32(FixedMul(heightToMid, dxLong) + std::int64_t{v0->x});
    if (v1->x == xMid)
        return;
    const bool longIsLeft = xMid < v1->x;

    const std::int64_t prestep = (yTop << 16) - v0->y;
    std::int32_t xLong = LowBits32(FixedMul(dxLong, prestep) + std::int64_t{v0->x});

    std::array<std::int32_t, kCount> rowStep{};
    std::array<std::int32_t, kCount> longValue{};
    std::array<std::int32_t, kCount> pixelStep{};
    const std::int64_t recipWidth = FixedReciprocal(std::int64_t{v1->x} - xMid);
    for (std::size_t k = 0; k < kCount; ++k) {
        const std::int64_t top = v0->*kChannels[k];
        rowStep[k] = MulReciprocal(v2->*kChannels[k] - top, recipLong);
        longValue[k] = LowBits32(FixedMul(rowStep[k], prestep) + top);
        const std::int64_t longAtMid = top + (WrappingMul64(rowStep[k], heightToMid) >> 16);
        pixelStep[k] = MulReciprocal(v1->*kChannels[k] - longAtMid, recipWidth);
    }

    const std::int64_t firstColumn = FixedCeilInt(std::min({v0->x, v1->x, v2->x}));
    const std::int64_t endColumn = (std::int64_t{std::max({v0->x, v1->x, v2->x})} >> 16) + 1;
    constexpr unsigned kPixelShift = sizeof(Pixel) == 4 ? 2 : 1;
    const std::int64_t stride = static_cast<std::uint32_t>(destPitch) >> kPixelShift;
    Pixel* const pixels = static_cast<Pixel*>(destBits);
    std::int64_t row = yTop;

    auto drawRows = [&](std::int64_t rowCount, std::int32_t xShort, std::int32_t dxShort) {
        for (; rowCount > 0; --rowCount) {
            const std::int32_t left = longIsLeft ? xLong : xShort;
            const std::int32_t right = longIsLeft ? xShort : xLong;
            const std::int64_t xStart = std::max(FixedCeilInt(left), firstColumn);
            const std::int64_t xEnd = std::min(FixedCeilInt(right), endColumn);
            if (xEnd > xStart) {
                const std::int64_t offset = (xStart << 16) - xLong;
                std::array<std::uint32_t, kCount> value;
                for (std::size_t k = 0; k < kCount; ++k)
                    value[k] = static_cast<std::uint32_t>(FixedMul(pixelStep[k], offset) + std::int64_t{longValue[k]});
                Pixel* pixel = pixels + (row * stride + xStart);
                for (std::int64_t count = xEnd - xStart; count > 0; --count) {
                    stage(pixel, value.data());
                    ++pixel;
                    for (std::size_t k = 0; k < kCount; ++k)
                        value[k] += static_cast<std::uint32_t>(pixelStep[k]);
                }
            }
            xLong = LowBits32(std::int64_t{xLong} + dxLong);
            xShort = LowBits32(std::int64_t{xShort} + dxShort);
            for (std::size_t k = 0; k < kCount; ++k)
                longValue[k] = LowBits32(std::int64_t{longValue[k]} + rowStep[k]);
            ++row;
        }
    };

    if (yMid > yTop) {
        const std::int32_t dxShort = MulReciprocal(std::int64_t{v1->x} - v0->x, FixedReciprocal(heightToMid));
        drawRows(yMid - yTop, LowBits32(FixedMul(dxShort, prestep) + std::int64_t{v0->x}), dxShort);
    }
    if (yBottom > yMid) {
        const std::int32_t dxShort =
            MulReciprocal(std::int64_t{v2->x} - v1->x, FixedReciprocal(std::int64_t{v2->y} - v1->y));
        const std::int64_t shortPrestep = (yMid << 16) - v1->y;
        drawRows(yBottom - yMid, LowBits32(FixedMul(dxShort, shortPrestep) + std::int64_t{v1->x}), dxShort);
    }
}

} // namespace Vorn
