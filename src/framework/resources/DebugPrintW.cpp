/*
 * Turns a format and its variable arguments into one wide string, closing the argument list before
 * the text is narrowed and sent out.
 */
#include "framework/resources/DebugPrintW.h"

#include "framework/app/util/StringUtils.h"
#include "framework/resources/WideFormat.h"
#include "platform/system/DebugOutput.h"

#include <cstdarg>

namespace Vorn {

void DebugPrintW(const wchar_t* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const std::wstring text = WideFormatV(format, arguments);
    va_end(arguments);
    platform::output_debug_string(NarrowString(text));
}

} // namespace Vorn
