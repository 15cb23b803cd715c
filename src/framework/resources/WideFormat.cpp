#include "framework/resources/WideFormat.h"

#include <cwchar>
#include <vector>

namespace Vorn {

namespace {

constexpr size_t kStackCapacity = 160;
constexpr size_t kCapacityLimit = 1'000'000;

// Formats into `buffer` of `capacity` characters plus a terminator; whether
// the whole text fitted.
bool FormatInto(wchar_t* buffer, size_t capacity, const wchar_t* format, va_list arguments)
{
    // Each attempt consumes its own copy: a list may be walked only once.
    va_list copy;
    va_copy(copy, arguments);
    const int written = std::vswprintf(buffer, capacity + 1, format, copy);
    va_end(copy);
    return written >= 0 && static_cast<size_t>(written) <= capacity;
}

} // namespace

std::wstring WideFormatV(const wchar_t* format, va_list arguments)
{
    wchar_t small[kStackCapacity + 1];
    if (FormatInto(small, kStackCapacity, format, arguments))
        return small;
    std::vector<wchar_t> heap;
    size_t capacity = kStackCapacity;
    bool fitted = false;
    while (!fitted && capacity < kCapacityLimit) {
        capacity *= 2;
        heap.assign(capacity + 1, L'\0');
        fitted = FormatInto(heap.data(), capacity, format, arguments);
    }
    heap[capacity] = L'\0';
    return heap.data();
}

std::wstring WideFormat(const wchar_t* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    std::wstring text = WideFormatV(format, arguments);
    va_end(arguments);
    return text;
}

} // namespace Vorn
