#pragma once

#include "vantr/ErrorInfo.h"

namespace vantr {

// An explanation by the operating system's error code (an errno value).
// A code of 0 stands for the calling thread's last error and is replaced by
// it at the moment the code is given.
class SystemErrorInfo : public ErrorInfo
{
public:
    explicit SystemErrorInfo(int code = 0, const char* context = nullptr,
                             const ErrorInfo* inner = nullptr) noexcept;

    int format(char* buffer, int size) const override;

    void set_code(int code) noexcept;
    int code() const noexcept { return m_code; }

private:
    int m_code;
};

} // namespace vantr
