#include "platform/files/ProgramFolderFiles.h"

#include "platform/files/FileSystem.h"
#include "platform/files/Folders.h"
#include "platform/files/PathLookup.h"

#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace platform {

namespace {

// Whether a file can be made in `folder`: one of a name no other file has is
// made there and removed again.
bool can_write_in(const std::string& folder)
{
    std::string probe = native_path(folder) + "/.write-probe-XXXXXX";
    const int fd = ::mkstemp(probe.data());
    if (fd < 0)
        return false;
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

// Makes `folder` with every missing folder above it; those that exist refuse.
void make_folders(const std::string& folder)
{
    for (std::size_t at = folder.find('/', 1);; at = folder.find('/', at + 1)) {
        create_directory(folder.substr(0, at));
        if (at == std::string::npos)
            return;
    }
}

// "<application data>/<program name without extension>": the folder the log
// also falls back to, named after the program.
std::string default_user_folder()
{
    const std::string data = app_data_folder();
    std::string name = program_path();
    name.erase(0, name.rfind('/') + 1);
    const std::size_t point = name.rfind('.');
    if (point != std::string::npos && point > 0)
        name.erase(point);
    return data.empty() || name.empty() ? std::string() : data + "/" + name;
}

} // namespace

ProgramFolderFiles& ProgramFolderFiles::process()
{
    static ProgramFolderFiles files(program_folder(), default_user_folder());
    return files;
}

ProgramFolderFiles::ProgramFolderFiles(std::string_view program_folder, std::string_view user_folder)
    : m_program_folder(normalise_path(program_folder))
    // A program that cannot tell its folder keeps every file where it was.
    , m_writable(m_program_folder.empty() || can_write_in(m_program_folder))
{
    set_user_folder(user_folder);
}

void ProgramFolderFiles::set_user_folder(std::string_view folder)
{
    std::lock_guard guard(m_lock);
    m_user_folder = normalise_path(folder);
    if (!m_writable && !m_user_folder.empty())
        make_folders(m_user_folder);
    publish_crash_folder();
}

std::string ProgramFolderFiles::user_folder() const
{
    std::lock_guard guard(m_lock);
    return m_user_folder;
}

bool ProgramFolderFiles::below_program_folder(std::string_view path, std::string& below) const
{
    below = normalise_path(path);
    if (below.empty())
        return false;
    if (below[0] != '/') {
        while (below.rfind("./", 0) == 0)
            below.erase(0, 2);
        return below != ".";
    }
    const std::size_t length = m_program_folder.size();
    if (below.size() <= length + 1 || below[length] != '/' ||
        !equal_nocase(std::string_view(below).substr(0, length), m_program_folder))
        return false;
    below.erase(0, length + 1);
    return true;
}

std::string ProgramFolderFiles::written_path(std::string_view path) const
{
    if (m_writable)
        return std::string(path);
    std::string below;
    std::lock_guard guard(m_lock);
    if (m_user_folder.empty() || !below_program_folder(path, below))
        return std::string(path);
    return m_user_folder + "/" + below;
}

std::string ProgramFolderFiles::read_path(std::string_view path) const
{
    std::string written = written_path(path);
    if (written == path)
        return written;
    const uint32_t attributes = file_attributes(written);
    if (attributes != attribute::kInvalid && (attributes & attribute::kDirectory) == 0)
        return written;
    return std::string(path);
}

const char* ProgramFolderFiles::crash_folder() const noexcept
{
    return m_crash_folders[m_crash_folder.load()];
}

void ProgramFolderFiles::publish_crash_folder()
{
    std::string folder;
    if (!m_writable && !m_user_folder.empty())
        folder = native_path(m_user_folder) + "/";
    // One too long for the crash's buffers leaves the names where they were.
    if (folder.size() >= kCrashFolderCapacity)
        folder.clear();
    const int next = 1 - m_crash_folder.load();
    std::memcpy(m_crash_folders[next], folder.c_str(), folder.size() + 1);
    m_crash_folder = next;
}

} // namespace platform
