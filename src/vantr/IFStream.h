#pragma once

#include "vantr/FStreamMixin.h"
#include "vantr/IStream.h"

#include <string>

namespace vantr::io {

// An input object stream over a file.
class IFStream : public IStream, public FStreamMixin
{
public:
    IFStream();
    // Opens at once; see open.
    IFStream(const std::string& path, int mode, std::uint32_t exception_mask = kDefaultExceptions);

    // Closes a file already open (forgetting its identities), clears the
    // state, takes the mask, opens the file for binary input and reads the
    // header unless the stream is raw. A file that does not open sets fail.
    void open(const std::string& path, int mode, std::uint32_t exception_mask = kDefaultExceptions);
    void close();
    bool is_open() const { return file_buf().is_open(); }
};

} // namespace vantr::io
