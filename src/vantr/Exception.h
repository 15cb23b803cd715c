#pragma once

#include <cstddef>
#include <exception>

namespace vantr {

class ErrorInfo;

// The library's exception: a message of at most 2047 characters kept in the
// object itself, so that throwing never allocates.
class Exception : public std::exception
{
public:
    static constexpr std::size_t kMessageSize = 2048;

    Exception() noexcept;
    // A null or empty text leaves the message unset; longer texts are cut.
    explicit Exception(const char* message) noexcept;
    // The record formats itself into the message.
    explicit Exception(const ErrorInfo& info);
    ~Exception() override;

    // The message; an exception without one answers its describe text,
    // computed once.
    const char* what() const noexcept override;

protected:
    // Fills `buffer` (kMessageSize characters) with a text for an exception
    // that has no message: by default the dynamic class name.
    virtual void describe(char* buffer) const noexcept;

    // Copies `text` into `buffer` (kMessageSize characters), cut and terminated.
    static void copy_text(char* buffer, const char* text) noexcept;

private:
    mutable char m_message[kMessageSize];
};

} // namespace vantr
