/*
 * Explains an errno value with the standard library's generic message for it, followed by the base
 * record's part.
 */
#include "vantr/SystemErrorInfo.h"

#include <cerrno>
#include <system_error>

namespace vantr {

SystemErrorInfo::SystemErrorInfo(int code, const char* context, const ErrorInfo* inner) noexcept
    : ErrorInfo(context, inner), m_code(0)
{
    set_code(code);
}

void SystemErrorInfo::set_code(int code) noexcept
{
    // errno is copied here, so later calls that change it do not alter this explanation.
    m_code = code != 0 ? code : errno;
}

int SystemErrorInfo::format(char* buffer, int size) const
{
    if (!begin(buffer, size))
        return 0;
    std::string message = std::generic_category().message(m_code);
    // A line break at the end would separate the message from the base part.
    while (!message.empty() && (message.back() == '\r' || message.back() == '\n'))
        message.pop_back();
    const int used = append(buffer, size, 0, message);
    return append_base(buffer, size, used);
}

} // namespace vantr
