#pragma once

#include "vantr/ErrorInfo.h"

namespace vantr {

// An explanation given as a fixed text.
class TextualErrorInfo : public ErrorInfo
{
public:
    explicit TextualErrorInfo(const char* text, const char* context = nullptr,
                              const ErrorInfo* inner = nullptr) noexcept
        : ErrorInfo(context, inner), text(text)
    {
    }

    int format(char* buffer, int size) const override;

    const char* text;   // not owned; may be null
};

} // namespace vantr
