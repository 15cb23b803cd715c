#pragma once

#include "vantr/FStreamMixin.h"
#include "vantr/OStream.h"

#include <string>

namespace vantr::io {

// An output object stream over a file. Plain out keeps the bytes of a longer
// file beyond what is written; out with trunc replaces the file.
class OFStream : public OStream, public FStreamMixin
{
public:
    OFStream();
    // Opens at once; see open.
    OFStream(const std::string& path, int mode, std::uint32_t exception_mask = kDefaultExceptions);

    // Closes a file already open (forgetting its identities), clears the
    // state, takes the mask, opens the file for binary output and writes the
    // header unless the stream is raw. A file that does not open sets fail.
    void open(const std::string& path, int mode, std::uint32_t exception_mask = kDefaultExceptions);
    // Writes what is pending, closes the file and forgets the identities.
    void close();
    bool is_open() const { return file_buf().is_open(); }
};

// Creates the folders of `path`, then opens the stream on it; when a folder
// cannot be made nothing is opened and nothing reported.
void open_for_writing(OFStream& stream, const std::string& path, int mode,
                      std::uint32_t exception_mask = Stream::kDefaultExceptions);

} // namespace vantr::io
