#pragma once

#include <atomic>
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>

namespace platform {

// The places of the files a program keeps in its own folder: its
// configuration, property files, profile, crash report and dump. A player
// may run the program from a folder they cannot write (installed for every
// user, or on a medium that is read only): those files then go to a folder
// of the user's instead, laid out as below the program folder, and a copy
// there is read before the program folder's, which still holds what was
// shipped. Where the program folder can be written they stay where they
// always were. Whether it can is found once, by making and removing a file
// in it: permissions, read-only mounts and access lists all show in that.
// Paths are windows-1251 text, as everywhere in the file layer.
class ProgramFolderFiles
{
public:
    // The running program's: its folder, and until the program names its
    // own, "<application data>/<program name>" as the user's folder. Made on
    // the first call; the crash reporters call it early, outside any crash.
    static ProgramFolderFiles& process();

    // Probes `program_folder` now.
    ProgramFolderFiles(std::string_view program_folder, std::string_view user_folder);
    ProgramFolderFiles(const ProgramFolderFiles&) = delete;
    ProgramFolderFiles& operator=(const ProgramFolderFiles&) = delete;

    bool program_folder_writable() const noexcept { return m_writable; }

    // The user's folder that takes the files; it is made at once when the
    // files are to go there. An empty folder leaves every path as it is.
    void set_user_folder(std::string_view folder);
    std::string user_folder() const;

    // Where the file `path` of the program folder is written: `path` itself
    // where the program folder can be written, else its place in the user's
    // folder. A relative path is one of the program folder's (a started
    // program makes that folder current); an absolute path outside the
    // program folder stays as it is.
    std::string written_path(std::string_view path) const;
    // Where it is read: its place in the user's folder when a copy is
    // there, else `path`.
    std::string read_path(std::string_view path) const;

    // What goes before a name written during a crash: the user's folder as
    // the system names it, with its separator, or "" (the current folder,
    // where such files always went) where the program folder can be written.
    // Async-signal-safe.
    const char* crash_folder() const noexcept;

private:
    // The part of `path` below the program folder; false when it lies elsewhere.
    bool below_program_folder(std::string_view path, std::string& below) const;
    // Under m_lock.
    void publish_crash_folder();

    static constexpr std::size_t kCrashFolderCapacity = 4096;

    const std::string m_program_folder;
    const bool m_writable;
    mutable std::mutex m_lock;
    std::string m_user_folder;
    // Two copies: a crash reads the one last completed.
    char m_crash_folders[2][kCrashFolderCapacity] = {};
    std::atomic<int> m_crash_folder{0};
};

} // namespace platform
