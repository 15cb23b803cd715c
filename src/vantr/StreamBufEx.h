#pragma once

#include <streambuf>

namespace vantr {
class ErrorInfo;
}

namespace vantr::io {

// A byte stream buffer that can explain its last failure and name its file.
class StreamBufEx : public std::streambuf
{
public:
    // The error information of the underlying file's last failure, or null.
    virtual const ErrorInfo* error_info() const = 0;
    // The file name given at construction (may be empty).
    virtual const char* name() const = 0;
};

} // namespace vantr::io
