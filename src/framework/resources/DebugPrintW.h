#pragma once

namespace Vorn {

// Formats like WideFormat and sends the text, narrowed to the game's code
// page, to the debugger output.
void DebugPrintW(const wchar_t* format, ...);

} // namespace Vorn
