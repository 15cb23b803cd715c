/*
 * Builds one path from the system's application data folder and a stored name, with a single
 * locked state shared by the setter and the getter. The name must be stored first, because a path
 * once computed is returned from then on, whatever name is set later.
 */
#include "framework/resources/AppDataFolder.h"

#include "platform/files/Folders.h"
#include "vantr/FileFolders.h"

#include <mutex>

namespace Vorn {

namespace {

struct AppData
{
    std::mutex lock;
    std::string name;
    std::string path;  // empty until computed
};

AppData& State()
{
    static AppData state;
    return state;
}

// Whether the name would lead out of the application data folder.
bool ClimbsUp(std::string_view name)
{
    size_t begin = 0;
    while (begin <= name.size()) {
        size_t end = name.find_first_of("/\\", begin);
        if (end == std::string_view::npos)
            end = name.size();
        // Only a whole component counts: "a/../b" climbs, while "a..b" does not.
        if (name.substr(begin, end - begin) == "..")
            return true;
        begin = end + 1;
    }
    return false;
}

} // namespace

void SetAppDataFolderName(std::string_view name)
{
    AppData& state = State();
    std::lock_guard guard(state.lock);
    state.name = std::string(name);
}

std::string GetAppDataFolder()
{
    AppData& state = State();
    std::lock_guard guard(state.lock);
    if (!state.path.empty())
        return state.path;
    if (state.name.empty() || ClimbsUp(state.name))
        return {};
    const std::string base = platform::app_data_folder();
    if (base.empty() || !vantr::create_file_folders(base + "/"))
        return {};
    state.path = base + state.name;
    return state.path;
}

} // namespace Vorn
