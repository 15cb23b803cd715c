#pragma once

#include <cstddef>
#include <string>

namespace Vorn {

// The value record of one marked constant: what the last reload read for it
// from its source line. Created when the use is registered, never freed.
struct MarkedConstant
{
    bool mValid = false; // a value has been read from the source
    int mInt = 0;
    double mDouble = 0;
    std::string mText;

    // The marker static a marked use places in the program, byte by byte:
    // a not-registered flag (nonzero until the use is registered, then 0),
    // the record's address (unaligned, valid once registered), the marker
    // text, then the zero-terminated source file name directly followed by
    // the use's counter in decimal, a comma and its line number.
    static constexpr size_t kRecordOffset = 1;
    static constexpr size_t kMarkerOffset = kRecordOffset + sizeof(void*);
    static constexpr char kMarker[] = "VORNMODVAL";
    static constexpr size_t kMarkerLength = sizeof(kMarker) - 1;
    static constexpr size_t kTextOffset = kMarkerOffset + kMarkerLength;
};

} // namespace Vorn
