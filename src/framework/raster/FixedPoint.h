#pragma once

#include <cstdint>

namespace Vorn {

// 16.16 fixed-point helpers of the triangle walk. Products and quotients are
// formed in 64 bits; where a product can exceed 64 bits it wraps (unsigned
// arithmetic) instead of overflowing, and results are cut to their low 32
// bits, so no input makes the arithmetic undefined.

constexpr std::int32_t LowBits32(std::int64_t value)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

constexpr std::int64_t WrappingMul64(std::int64_t a, std::int64_t b)
{
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) * static_cast<std::uint64_t>(b));
}

// 2^48 / d, truncated toward zero; d must not be 0.
constexpr std::int64_t FixedReciprocal(std::int64_t d)
{
    return (std::int64_t{1} << 48) / d;
}

// delta / d in 16.16, with recip = FixedReciprocal(d).
constexpr std::int32_t MulReciprocal(std::int64_t delta, std::int64_t recip)
{
    return LowBits32(WrappingMul64(delta, recip) >> 32);
}

// a * b in 16.16, rounded toward minus infinity.
constexpr std::int32_t FixedMul(std::int64_t a, std::int64_t b)
{
    return LowBits32(WrappingMul64(a, b) >> 16);
}

// The integer ceiling of a 16.16 value.
constexpr std::int64_t FixedCeilInt(std::int64_t value)
{
    return (value + 0xFFFF) >> 16;
}

// The floor of a 16.16 value, as 16.16: 1.5 gives 1.0, 0 gives 0, -0.25 gives -1.0.
constexpr std::int32_t fixed_floor_texel(std::int32_t value)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value) & 0xFFFF0000u);
}

} // namespace Vorn
