#pragma once

#include <array>
#include <cstdint>

namespace Vorn {

// Truncating division by 1..256 without a divide instruction, for the pixel
// rules that divide by a per-pixel alpha. With m = floor(2^32 / d) + 1,
// (n * m) >> 32 equals n / d whenever n * d < 2^32: the error n * (m - 2^32/d)
// stays below n / 2^32 < 1 / d, too little to reach the next multiple of d.
class SmallDivision
{
public:
    // n / d for d in 1..256 and n * d < 2^32.
    static uint32_t Divide(uint32_t n, uint32_t d)
    {
        return static_cast<uint32_t>((uint64_t{n} * kReciprocals[d]) >> 32);
    }

private:
    static constexpr std::array<uint64_t, 257> kReciprocals = [] {
        std::array<uint64_t, 257> table{};
        for (uint64_t d = 1; d < table.size(); ++d)
            table[d] = (uint64_t{1} << 32) / d + 1;
        return table;
    }();
};

} // namespace Vorn
