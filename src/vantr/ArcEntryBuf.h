#pragma once

#include "vantr/StreamBufEx.h"

#include <string>

namespace vantr::io {

// A read-only buffer over the bytes of one archive member, named by the
// path it was opened under.
class ArcEntryBuf : public StreamBufEx
{
public:
    ArcEntryBuf(std::string name, std::string bytes);
    ArcEntryBuf(const ArcEntryBuf&) = delete;
    ArcEntryBuf& operator=(const ArcEntryBuf&) = delete;

    const ErrorInfo* error_info() const override;
    const char* name() const override;

protected:
    pos_type seekoff(off_type offset, std::ios_base::seekdir whence, std::ios_base::openmode which) override;
    pos_type seekpos(pos_type position, std::ios_base::openmode which) override;

private:
    std::string m_name;
    std::string m_bytes;
};

} // namespace vantr::io
