#pragma once

#include "framework/app/util/Buffer.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Vorn {

// The file a demo is kept in: a header (signature, version, random seed,
// the recording program's product version), the named markers, the update
// count at which the recording ended, then the bit-packed event stream.
// All integers are little-endian.
class DemoFile
{
public:
    static constexpr uint32_t kSignature = 0x42BEEF78;
    static constexpr uint32_t kVersion = 2;
    // Longer product-version texts are cut to this on both sides.
    static constexpr size_t kMaxProductVersionLength = 255;

    struct Marker
    {
        std::string mName;
        int mUpdate = 0;
        bool operator==(const Marker&) const = default;
    };

    uint32_t mVersion = kVersion;
    uint32_t mRandSeed = 0;
    std::string mProductVersion;
    std::vector<Marker> mMarkers;
    int mEndUpdateCount = 0;

    // The file's bytes, written as version 2 whatever mVersion holds, with
    // the stream's bytes (its bits rounded up to whole bytes) at the end.
    std::string Serialize(const Buffer& stream) const;

    // Takes the header from `bytes` and puts the event stream into `stream`
    // (reset, then rewound for reading). A product version other than
    // `productVersion` is refused with "This demo file appears to be for '...'";
    // a damaged file with "Invalid demo file." and, on the next line, what
    // is wrong with it.
    bool Parse(std::string_view bytes, const std::string& productVersion, Buffer& stream, std::string& error);

    // Parse on the file's content; a file that cannot be read gives
    // "Demo file not found: " and the path. Damage reports name the file.
    bool Load(const std::string& path, const std::string& productVersion, Buffer& stream, std::string& error);
    // Replaces the file in one step; false when it cannot be written.
    bool Save(const std::string& path, const Buffer& stream) const;
};

} // namespace Vorn
