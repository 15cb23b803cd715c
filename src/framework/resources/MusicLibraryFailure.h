#pragma once

#include <string_view>

namespace Vorn {

// A music library or one of its entry points is missing: the program cannot
// go on. Shows `text` in a message box titled "Error" with the error icon
// and ends the process with a failure exit code.
[[noreturn]] void MusicLibraryFailure(std::string_view text);

} // namespace Vorn
