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
// A program may work in another folder than its own (the working folder,
// where names without a folder go); that folder is probed in its turn.
// Paths are windows-1251 text, as everywhere in the file layer.
class ProgramFolderFiles
{
public:
    // The running program's: its folder, and until the program names its
    // own, "<application data>/<program name>" as the user's folder. Made on
    // the first call; the crash reporters call it early, outside any crash.
    static ProgramFolderFiles& process();

    // Probes `program_folder` now; it is the working folder too.
    ProgramFolderFiles(std::string_view program_folder, std::string_view user_folder);
    ProgramFolderFiles(const ProgramFolderFiles&) = delete;
    ProgramFolderFiles& operator=(const ProgramFolderFiles&) = delete;

    bool program_folder_writable() const noexcept { return m_program.writable; }

    // The folder that names without a folder are of, probed now (an empty
    // one stands for the program folder).
    void set_working_folder(std::string_view folder);
    bool working_folder_writable() const;

    // The user's folder that takes the files; it is made at once when the
    // files are to go there. An empty folder leaves every path as it is.
    void set_user_folder(std::string_view folder);
    std::string user_folder() const;

    // Where the file `path` is written: `path` itself where its folder (the
    // program folder, or the working folder for a relative path) can be
    // written, else its place in the user's folder. An absolute path
    // outside both folders stays as it is.
    std::string written_path(std::string_view path) const;
    // Where it is read: its place in the user's folder when a copy is
    // there, else `path`.
    std::string read_path(std::string_view path) const;

    // Whether `path` (a relative one of the working folder), its "." and
    // ".." taken as steps, lies inside the program folder, the working
    // folder or the user's folder.
    bool holds(std::string_view path) const;

    // What goes before a name written during a crash: the user's folder as
    // the system names it, with its separator, or "" (the current folder,
    // where such files always went) where the working folder can be written.
    // Async-signal-safe.
    const char* crash_folder() const noexcept;

private:
    struct Folder
    {
        std::string path;
        bool writable = true;
    };

    // The folder of `path` and the part of it below that folder; null when
    // it lies in neither. Under m_lock.
    const Folder* folder_of(std::string_view path, std::string& below) const;
    // Under m_lock.
    bool all_writable() const { return m_program.writable && m_working.writable; }
    void make_user_folder() const;
    void publish_crash_folder();

    static constexpr std::size_t kCrashFolderCapacity = 4096;

    const Folder m_program;
    mutable std::mutex m_lock;
    Folder m_working;
    std::string m_user_folder;
    // Two copies: a crash reads the one last completed.
    char m_crash_folders[2][kCrashFolderCapacity] = {};
    std::atomic<int> m_crash_folder{0};
};

} // namespace platform
