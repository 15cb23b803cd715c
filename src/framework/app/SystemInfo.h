#pragma once

#include <string>
#include <string_view>

namespace Vorn {

// The answers of the system checks the framework branches on. This platform
// behaves as a current system: never the 9x family, always Vista or later.
bool IsWindows9x();
bool IsWindowsVistaOrLater();

// The folder in which the framework writes its own files (screenshots, demo
// files, the decoded-sound cache): "" until it is set, so that those files
// then go to the current folder. Set once during initialisation, before
// other threads start.
std::string CommonDataFolder();
// Stores `path`, followed by a backslash unless it is empty or ends in a separator.
void SetCommonDataFolder(std::string_view path);

} // namespace Vorn
