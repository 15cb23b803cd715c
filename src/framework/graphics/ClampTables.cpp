/*
 * Fills one saturation table per colour channel from the display's bit widths.
 */
#include "framework/graphics/ClampTables.h"

#include "framework/graphics/NativeDisplay.h"

#include <algorithm>

namespace Vorn {

namespace {

std::vector<int32_t> BuildTable(int bits)
{
    if (bits < 0 || bits > 16)
        return {};
    const int32_t max = (int32_t{1} << bits) - 1;
    // For 5 bits max is 31 and there are 63 entries, so the largest sum, 31 + 31 = 62, is the last
    // index.
    std::vector<int32_t> table(static_cast<size_t>(2 * max + 1));
    for (size_t i = 0; i < table.size(); ++i)
        table[i] = std::min(static_cast<int32_t>(i), max);
    return table;
}

} // namespace

ClampTables::ClampTables(const NativeDisplay& display)
    : mTables{BuildTable(display.mRedBits), BuildTable(display.mGreenBits), BuildTable(display.mBlueBits)}
{
}

} // namespace Vorn
