#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// Text built inside a signal handler: a fixed buffer, no allocation, no
// locks. What does not fit is dropped.
class SignalSafeText
{
public:
    static constexpr std::size_t kCapacity = 64 * 1024;

    void clear() { m_size = 0; }
    SignalSafeText& text(const char* text);
    SignalSafeText& text(const char* text, std::size_t length);
    // At least `min_digits` digits, '0'-padded.
    SignalSafeText& hex(uint64_t value, int min_digits = 1, bool upper = true);
    SignalSafeText& decimal(int64_t value);

    const char* data() const { return m_text; }
    std::size_t size() const { return m_size; }

private:
    char m_text[kCapacity];
    std::size_t m_size = 0;
};

} // namespace platform
