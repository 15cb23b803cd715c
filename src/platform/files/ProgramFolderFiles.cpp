#include "platform/files/ProgramFolderFiles.h"

#include "platform/files/FileSystem.h"
#include "platform/files/Folders.h"
#include "platform/files/PathLookup.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>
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

// `path` with its "." and ".." taken as steps; "" when a relative path
// climbs above where it starts. Above the root there is only the root.
std::string resolved(const std::string& path)
{
    std::vector<std::string_view> steps;
    const bool absolute = !path.empty() && path[0] == '/';
    std::string_view rest(path);
    while (!rest.empty()) {
        const std::size_t end = std::min(rest.find('/'), rest.size());
        const std::string_view step = rest.substr(0, end);
        rest.remove_prefix(std::min(end + 1, rest.size()));
        if (step.empty() || step == ".")
            continue;
        if (step != "..")
            steps.push_back(step);
        else if (!steps.empty())
            steps.pop_back();
        else if (!absolute)
            return std::string();
    }
    std::string joined = absolute ? "/" : "";
    for (const std::string_view step : steps)
        joined.append(joined.empty() || joined.back() == '/' ? "" : "/").append(step);
    return joined.empty() ? "." : joined;
}

// Whether `path` is `folder` or lies below it (letter case aside, as the file layer finds files).
bool inside(const std::string& path, const std::string& folder)
{
    if (folder.empty() || path.size() < folder.size() || !equal_nocase(std::string_view(path).substr(0, folder.size()), folder))
        return false;
    return path.size() == folder.size() || path[folder.size()] == '/' || folder == "/";
}

} // namespace

ProgramFolderFiles& ProgramFolderFiles::process()
{
    static ProgramFolderFiles files(program_folder(), default_user_folder());
    return files;
}

ProgramFolderFiles::ProgramFolderFiles(std::string_view program_folder, std::string_view user_folder)
    // A program that cannot tell its folder keeps every file where it was.
    : m_program{normalise_path(program_folder), program_folder.empty() || can_write_in(normalise_path(program_folder))}
    , m_working(m_program)
{
    set_user_folder(user_folder);
}

void ProgramFolderFiles::set_working_folder(std::string_view folder)
{
    Folder working = folder.empty() ? m_program : Folder{normalise_path(folder), can_write_in(normalise_path(folder))};
    std::lock_guard guard(m_lock);
    m_working = std::move(working);
    make_user_folder();
    publish_crash_folder();
}

bool ProgramFolderFiles::working_folder_writable() const
{
    std::lock_guard guard(m_lock);
    return m_working.writable;
}

void ProgramFolderFiles::set_user_folder(std::string_view folder)
{
    std::lock_guard guard(m_lock);
    m_user_folder = normalise_path(folder);
    make_user_folder();
    publish_crash_folder();
}

std::string ProgramFolderFiles::user_folder() const
{
    std::lock_guard guard(m_lock);
    return m_user_folder;
}

void ProgramFolderFiles::make_user_folder() const
{
    if (!all_writable() && !m_user_folder.empty())
        make_folders(m_user_folder);
}

const ProgramFolderFiles::Folder* ProgramFolderFiles::folder_of(std::string_view path, std::string& below) const
{
    below = normalise_path(path);
    if (below.empty())
        return nullptr;
    if (below[0] != '/') {
        while (below.rfind("./", 0) == 0)
            below.erase(0, 2);
        return below != "." ? &m_working : nullptr;
    }
    for (const Folder* folder : {&m_program, &m_working}) {
        const std::size_t length = folder->path.size();
        if (length > 0 && below.size() > length + 1 && below[length] == '/' && inside(below, folder->path)) {
            below.erase(0, length + 1);
            return folder;
        }
    }
    return nullptr;
}

std::string ProgramFolderFiles::written_path(std::string_view path) const
{
    std::string below;
    std::lock_guard guard(m_lock);
    const Folder* folder = folder_of(path, below);
    if (!folder || folder->writable || m_user_folder.empty())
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

bool ProgramFolderFiles::holds(std::string_view path) const
{
    std::string normal = normalise_path(path);
    std::lock_guard guard(m_lock);
    if (normal.empty() || normal[0] != '/') {
        if (m_working.path.empty())
            return !resolved(normal).empty();
        normal = m_working.path + "/" + normal;
    }
    const std::string place = resolved(normal);
    return inside(place, m_program.path) || inside(place, m_working.path) || inside(place, m_user_folder);
}

const char* ProgramFolderFiles::crash_folder() const noexcept
{
    return m_crash_folders[m_crash_folder.load()];
}

void ProgramFolderFiles::publish_crash_folder()
{
    std::string folder;
    if (!m_working.writable && !m_user_folder.empty())
        folder = native_path(m_user_folder) + "/";
    // One too long for the crash's buffers leaves the names where they were.
    if (folder.size() >= kCrashFolderCapacity)
        folder.clear();
    const int next = 1 - m_crash_folder.load();
    std::memcpy(m_crash_folders[next], folder.c_str(), folder.size() + 1);
    m_crash_folder = next;
}

} // namespace platform
