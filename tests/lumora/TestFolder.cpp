/*
 * Enters a fresh folder on construction, noting the old one first, and returns to it on
 * destruction.
 */
#include "TestFolder.h"

#include "framework/app/SystemInfo.h"

#include "platform/files/Folders.h"

#include <stdexcept>

namespace lumoratest {

TestFolder::TestFolder() : m_previous(platform::current_folder())
{
    if (!platform::set_current_folder(dir.path().string()))
        throw std::runtime_error("cannot enter " + dir.path().string());
    Vorn::SetCommonDataFolder(dir.file("common"));
}

TestFolder::~TestFolder()
{
    Vorn::SetCommonDataFolder("");
    // Runs before dir is destroyed, so the folder is left first.
    platform::set_current_folder(m_previous);
}

} // namespace lumoratest
