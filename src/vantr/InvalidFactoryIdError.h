#pragma once

#include "vantr/ErrorInfo.h"

#include <cstdint>

namespace vantr::io {

// A factory id read from a stream that is not in its factory table.
class InvalidFactoryIdError : public ErrorInfo
{
public:
    InvalidFactoryIdError(std::uint32_t id, std::uint32_t count, const char* context = nullptr,
                          const ErrorInfo* inner = nullptr) noexcept
        : ErrorInfo(context, inner), id(id), count(count)
    {
    }

    int format(char* buffer, int size) const override;

    std::uint32_t id;
    std::uint32_t count;   // factories known at that time
};

} // namespace vantr::io
