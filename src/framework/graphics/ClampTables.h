#pragma once

#include <cstdint>
#include <vector>

namespace Vorn {

class NativeDisplay;

// The display's per-channel clamp tables: for a channel of w bits, 2^(w+1) - 1
// entries where entry i holds the smaller of i and 2^w - 1, so that the sum of
// two channel values saturates by one look-up.
class ClampTables
{
public:
    enum ChannelIndex
    {
        RED = 0,
        GREEN = 1,
        BLUE = 2,
    };

    // Empty tables: every look-up gives 0.
    ClampTables() = default;
    // Tables for the display's channel widths. A width outside 0..16 gets an
    // empty table: no display format has such channels.
    explicit ClampTables(const NativeDisplay& display);

    // Entry `index` of a channel's table; an index past the end reads the
    // last entry, which is what a longer table would hold there.
    uint32_t Clamp(int channel, uint32_t index) const
    {
        const std::vector<int32_t>& table = mTables[channel];
        if (table.empty())
            return 0;
        return static_cast<uint32_t>(table[index < table.size() ? index : table.size() - 1]);
    }

    const std::vector<int32_t>& Table(int channel) const { return mTables[channel]; }

private:
    std::vector<int32_t> mTables[3];
};

} // namespace Vorn
