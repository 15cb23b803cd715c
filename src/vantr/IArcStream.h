#pragma once

#include "vantr/ArcStreamMixin.h"
#include "vantr/IStream.h"

#include <string>

namespace vantr::io {

// An input object stream over a file found by the archive formats manager:
// a plain file, or a member of an archive once the index is filled.
class IArcStream : public IStream, public ArcStreamMixin
{
public:
    IArcStream() = default;

    // Takes the buffer the manager opens (none when it cannot), takes the
    // mask and reads the header unless the stream is raw. The mode is unused.
    void open(const std::string& path, int mode, std::uint32_t exception_mask = kDefaultExceptions);
};

} // namespace vantr::io
