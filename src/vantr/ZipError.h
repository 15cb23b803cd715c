#pragma once

#include "vantr/ErrorInfo.h"

namespace vantr::io {

// An explanation by a zlib result code: ": " and zlib's text for it.
class ZipError : public ErrorInfo
{
public:
    explicit ZipError(int code, const char* context = nullptr, const ErrorInfo* inner = nullptr) noexcept
        : ErrorInfo(context, inner), code(code)
    {
    }

    int format(char* buffer, int size) const override;

    int code;
};

} // namespace vantr::io
