#pragma once

namespace Vorn {

// One horizontal span of a scan-converted shape; y comes first.
struct ScanLine
{
    int mY = 0;
    int mX = 0;
    int mWidth = 0;
};

} // namespace Vorn
