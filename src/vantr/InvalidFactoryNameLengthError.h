#pragma once

#include "vantr/ErrorInfo.h"

#include <cstdint>

namespace vantr::io {

// A factory name length read from a stream outside 1 to 4096.
class InvalidFactoryNameLengthError : public ErrorInfo
{
public:
    explicit InvalidFactoryNameLengthError(std::uint32_t length, const char* context = nullptr,
                                           const ErrorInfo* inner = nullptr) noexcept
        : ErrorInfo(context, inner), length(length)
    {
    }

    int format(char* buffer, int size) const override;

    std::uint32_t length;
};

} // namespace vantr::io
