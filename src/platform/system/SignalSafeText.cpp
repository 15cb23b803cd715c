/*
 * Appends text and numbers to one fixed buffer, each call continuing at m_size and returning the
 * object for chaining. Every store into m_text first checks kCapacity, so overlong output is cut.
 * No terminator is added, so data() must be read together with size().
 */
#include "platform/system/SignalSafeText.h"

namespace platform {

SignalSafeText& SignalSafeText::text(const char* text)
{
    while (text != nullptr && *text != '\0' && m_size < kCapacity)
        m_text[m_size++] = *text++;
    return *this;
}

SignalSafeText& SignalSafeText::text(const char* text, std::size_t length)
{
    for (std::size_t i = 0; i < length && m_size < kCapacity; ++i)
        m_text[m_size++] = text[i];
    return *this;
}

SignalSafeText& SignalSafeText::hex(uint64_t value, int min_digits, bool upper)
{
    const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    char reversed[16];
    int count = 0;
    do {
        reversed[count++] = digits[value & 0xF];
        value >>= 4;
    } while (value != 0);
    // Padding goes in before the reversed digits: 0x1F with min_digits 4 stores "00", then "1F".
    for (int pad = count; pad < min_digits && m_size < kCapacity; ++pad)
        m_text[m_size++] = '0';
    while (count > 0 && m_size < kCapacity)
        m_text[m_size++] = reversed[--count];
    return *this;
}

SignalSafeText& SignalSafeText::decimal(int64_t value)
{
    // Negating as unsigned keeps INT64_MIN defined: its magnitude, 9223372036854775808, has no
    // int64_t form.
    uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    char reversed[20];
    int count = 0;
    do {
        reversed[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0 && m_size < kCapacity)
        m_text[m_size++] = '-';
    while (count > 0 && m_size < kCapacity)
        m_text[m_size++] = reversed[--count];
    return *this;
}

} // namespace platform
