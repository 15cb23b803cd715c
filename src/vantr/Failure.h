#pragma once

#include "vantr/Exception.h"

namespace vantr::io {

// The exception of the object streams and files.
class Failure : public Exception
{
public:
    // A null or empty text becomes "i/o error".
    explicit Failure(const char* message) noexcept;
    explicit Failure(const ErrorInfo& info);
};

} // namespace vantr::io
