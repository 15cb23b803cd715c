#pragma once

#include "vantr/ErrorInfo.h"
#include "vantr/Stream.h"

namespace vantr::io {

// An explanation by a stream: " " and the text of its code (codes 1 to 5
// name the packed stream kinds the library declares; 0 and any other code
// have no text), then the error information of the stream's buffer when
// the buffer offers one, then the base record's part.
class Stream::Error : public ErrorInfo
{
public:
    Error(int code, const Stream& stream, const char* context = nullptr, const ErrorInfo* inner = nullptr) noexcept
        : ErrorInfo(context, inner), code(code), stream(stream)
    {
    }

    int format(char* buffer, int size) const override;

    // The text of a code; empty for a code without one.
    static const char* code_text(int code) noexcept;

    int code;
    const Stream& stream;
};

} // namespace vantr::io
