/*
 * Keeps one folder path for the whole process and hands out copies of it; the system checks answer
 * with constants.
 */
#include "framework/app/SystemInfo.h"

namespace Vorn {

namespace {

std::string& DataFolder()
{
    static std::string folder;
    return folder;
}

} // namespace

bool IsWindows9x()
{
    return false;
}

bool IsWindowsVistaOrLater()
{
    return true;
}

std::string CommonDataFolder()
{
    return DataFolder();
}

void SetCommonDataFolder(std::string_view path)
{
    if (!IsWindowsVistaOrLater())
        return;
    std::string folder(path);
    // Callers can append a file name directly; an empty path stays empty, since a lone backslash
    // would mean the drive's root.
    if (!folder.empty() && folder.back() != '\\' && folder.back() != '/')
        folder += '\\';
    DataFolder() = std::move(folder);
}

} // namespace Vorn
