#pragma once

#include <string>
#include <string_view>

namespace Vorn {

// Stores the name that GetAppDataFolder appends to the user's application
// data folder; the game gives "\company\product\publisher\". Set once,
// before the first request.
void SetAppDataFolderName(std::string_view name);

// The user's application data folder (created when missing) immediately
// followed by the stored name, computed once and then kept. Empty, and
// tried again on the next call, while no name is stored or the system
// gives no folder. A name with a ".." component is never used.
std::string GetAppDataFolder();

} // namespace Vorn
