#pragma once

#include <cstdarg>
#include <string>

namespace Vorn {

// printf-style wide formatting with the C library's wide conventions: %ls
// takes a wide string, %s a narrow one. A text too long for 1,310,720
// characters comes back cut to that length.
std::wstring WideFormat(const wchar_t* format, ...);
std::wstring WideFormatV(const wchar_t* format, va_list arguments);

} // namespace Vorn
