/*
 * Stores the message in a fixed array and fills it in lazily when none was given. An empty first
 * character marks the message as unset.
 */
#include "vantr/Exception.h"

#include "platform/system/TypeName.h"
#include "vantr/ErrorInfo.h"

#include <cstring>
#include <typeinfo>

namespace vantr {

Exception::Exception() noexcept
{
    m_message[0] = '\0';
}

Exception::Exception(const char* message) noexcept
{
    copy_text(m_message, message);
}

Exception::Exception(const ErrorInfo& info)
{
    m_message[0] = '\0';
    info.format(m_message, static_cast<int>(kMessageSize));
}

Exception::~Exception() = default;

void Exception::copy_text(char* buffer, const char* text) noexcept
{
    buffer[0] = '\0';
    if (text == nullptr)
        return;
    // The search stops after 2047 characters; finding no terminator there means the text is cut to
    // that length.
    const void* end = std::memchr(text, '\0', kMessageSize - 1);
    const std::size_t length = end != nullptr ? static_cast<std::size_t>(static_cast<const char*>(end) - text)
                                              : kMessageSize - 1;
    std::memcpy(buffer, text, length);
    buffer[length] = '\0';
}

const char* Exception::what() const noexcept
{
    // The virtual describe is called here, not in the constructor, where a derived class's
    // override would not be reached yet.
    if (m_message[0] == '\0')
        describe(m_message);
    return m_message;
}

void Exception::describe(char* buffer) const noexcept
{
    // Building the readable name may throw, which must not leave a noexcept function, so the raw
    // type name serves instead.
    try {
        copy_text(buffer, platform::type_name(typeid(*this)).c_str());
    } catch (...) {
        copy_text(buffer, typeid(*this).name());
    }
}

} // namespace vantr
