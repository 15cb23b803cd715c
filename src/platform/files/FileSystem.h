#pragma once

// The file layer every file access of the program goes through. Names are
// windows-1251 text with '\' or '/' separators, looked up ignoring case
// (PathLookup.h); they cross to the operating system as UTF-8. Failures
// return false (or the invalid value) and leave errno describing them.

#include "platform/files/FileHandle.h"
#include "platform/files/PathLookup.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// File attribute bits with the original system's values.
namespace attribute {
constexpr uint32_t kReadOnly = 0x1;
constexpr uint32_t kHidden = 0x2;    // a name that begins with '.'
constexpr uint32_t kSystem = 0x4;    // neither a file nor a folder
constexpr uint32_t kDirectory = 0x10;
constexpr uint32_t kArchive = 0x20;  // every ordinary file
constexpr uint32_t kReparsePoint = 0x400;  // a symbolic link; the rest describes its target
constexpr uint32_t kInvalid = 0xFFFFFFFFu;
} // namespace attribute

// The attributes of a file or folder; attribute::kInvalid when it does not exist.
uint32_t file_attributes(std::string_view path);
// Only the read-only bit has an effect: it clears or restores write permission.
bool set_file_attributes(std::string_view path, uint32_t attributes);

// Deletes a file; refuses folders, read-only files (EACCES) and files open
// for writing (EBUSY).
bool delete_file(std::string_view path);
// Moves a file or folder; fails (EEXIST) when `to` exists, and (EBUSY) when
// `from` is a file open for writing. A file moves across file systems by copy.
bool move_file(std::string_view from, std::string_view to);
// Renames `from` over `to` in one step, whether `to` exists or not; fails
// (EBUSY) when either is a file open for writing.
bool replace_file(std::string_view from, std::string_view to);
// Gives the file open for writing behind `native` (FileHandle::native(),
// where it holds the writers' lock) the name `to`, in one step, the file
// staying open: the file's own writer may rename it, where no one else may.
// Fails (EEXIST) when `to` exists, (ENOENT) when the file has lost the name
// it was opened by, and (EXDEV) for another file system.
bool rename_open_file(int native, std::string_view to);
// Copies a file; with `fail_if_exists` an existing `to` makes it fail
// (EEXIST), else `to` is replaced in one step (not while it is open for
// writing: EBUSY).
bool copy_file(std::string_view from, std::string_view to, bool fail_if_exists);
// Replaces the content of `path` with `bytes` in one step: a temporary file
// in the same folder is written and renamed over it, so a failure at any
// moment leaves either the old or the new content. A file open for writing
// is not replaced (EBUSY).
bool write_file_atomic(std::string_view path, std::string_view bytes);

bool create_directory(std::string_view path);
// Removes an empty folder (ENOTEMPTY otherwise); a symbolic link to a
// folder is removed itself, its target untouched.
bool remove_directory(std::string_view path);

struct DirectoryEntry
{
    std::string name;        // windows-1251; unmappable characters as '?'
    uint32_t attributes = 0;
    uint64_t size = 0;
    int64_t write_time = 0;  // seconds since 1970-01-01 UTC
};

// Whether `name` matches `pattern` ('*' any run, '?' one character),
// ignoring case; a pattern ending in ".*" also matches names without that
// ending, so "*.*" matches every name.
bool wildcard_match(std::string_view pattern, std::string_view name);

// The entries of the pattern's folder whose names match its last component,
// "." and ".." included, in byte order of their names. False (and ENOENT)
// when the folder cannot be listed or nothing matches.
bool find_files(std::string_view pattern, std::vector<DirectoryEntry>& entries);

// The system's memory page size; 4096 when the system reports none.
size_t page_size();

} // namespace platform
