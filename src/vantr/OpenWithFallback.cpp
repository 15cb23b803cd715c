#include "vantr/OpenWithFallback.h"

#include "vantr/AbstractFile.h"
#include "vantr/File.h"
#include "vantr/FileFolders.h"
#include "vantr/LogChannel.h"
#include "vantr/Paths.h"

#include "platform/files/FileSystem.h"
#include "platform/files/ProgramFolderFiles.h"

#include <cstdio>
#include <ostream>

namespace vantr {

namespace {

// `value` in base 36 with lower-case letters, no padding.
void base36(unsigned value, char (&digits)[34])
{
    char reversed[34];
    int count = 0;
    do {
        unsigned digit = value % 36;
        reversed[count++] = static_cast<char>(digit < 10 ? '0' + digit : 'a' + digit - 10);
        value /= 36;
    } while (value != 0);
    for (int i = 0; i < count; ++i)
        digits[i] = reversed[count - 1 - i];
    digits[count] = '\0';
}

// Opens a numbered name prefix_<n>ext in `folder` that no file holds yet,
// so an unrelated file of that name is never overwritten.
bool open_unique(AbstractFile& file, const PathBuffer& folder, StrRange base, StrRange extension,
                 int mode)
{
    bool tried = false;
    for (unsigned counter = 1; counter <= kNumberedNames; ++counter) {
        PathBuffer candidate;
        if (!numbered_name(candidate, folder, base, extension, counter))
            return false;
        if (File::exists(candidate.c_str()))
            continue;
        if (tried)
            LogChannel::unnamed_info().entry() << "can't create unique file, trying again" << std::endl;
        tried = true;
        if (file.open(candidate.c_str(), mode))
            return true;
    }
    return file.is_open();
}

// Opens base + extension in `folder`, keeping an existing file that is to be
// written as its ".prev" version; falls back to numbered names.
bool open_keeping_previous(AbstractFile& file, PathBuffer folder, StrRange base,
                           StrRange extension, int mode)
{
    if (!folder.empty() && folder.find_last_of(kSeparators) != folder.size() - 1 &&
        !folder.append("/"))
        return false;
    PathBuffer full = folder;
    if (!full.append(base) || !full.append(extension))
        return false;

    // In one step: the previous version stays where the file cannot be
    // moved (another process writes it).
    if ((mode & (AbstractFile::kOut | AbstractFile::kTrunc)) && File::exists(full.c_str())) {
        PathBuffer previous = folder;
        if (previous.append(base) && previous.append(".prev") && previous.append(extension))
            platform::replace_file(full.c_str(), previous.c_str());
    }
    if (file.open(full.c_str(), mode))
        return true;
    if (mode & AbstractFile::kIn)
        return false;
    return open_unique(file, folder, base, extension, mode);
}

} // namespace

bool numbered_name(PathBuffer& name, const PathBuffer& folder, StrRange base, StrRange extension, unsigned counter)
{
    char digits[34];
    base36(counter, digits);
    name = folder;
    return name.append(base) && name.append("_") && name.append(digits) && name.append(extension);
}

bool open_with_fallback(AbstractFile& file, const char* name, int mode)
{
    if (file.is_open() || !name)
        return false;
    const bool reading = (mode & AbstractFile::kIn) != 0;
    StrRange folder_part, base, extension;
    split_path(StrRange(name), folder_part, base, extension);

    PathBuffer candidate;
    if (!folder_part.empty()) {
        if (candidate.assign(folder_part) &&
            open_keeping_previous(file, candidate, base, extension, mode))
            return true;
        if (reading)
            return false;
    }
    // A program folder the user cannot write is not tried for writing at all.
    if ((reading || platform::ProgramFolderFiles::process().program_folder_writable()) &&
        get_module_path(candidate) > 0) {
        candidate.erase(candidate.find_last_of(kSeparators) + 1);
        if (open_keeping_previous(file, candidate, base, extension, mode))
            return true;
        if (reading)
            return false;
    }
    // The user's folder that takes the program's files where its own folder
    // cannot be written: named after the program until the program names
    // its own, where the file then goes beside the others.
    const std::string user_folder = platform::ProgramFolderFiles::process().user_folder();
    if (!user_folder.empty() ? candidate.assign(user_folder.c_str()) : get_app_data_folder(candidate) > 0) {
        bool fits = (candidate.back() == '/' || candidate.back() == '\\' || candidate.append("/")) &&
                    (!user_folder.empty() || (candidate.append(base) && candidate.append("/")));
        // The folder named after the file is made with any missing folder above it.
        if (fits && create_file_folders(candidate.c_str()) &&
            open_keeping_previous(file, candidate, base, extension, mode))
            return true;
    }
    if (get_temp_folder(candidate) > 0 &&
        open_keeping_previous(file, candidate, base, extension, mode))
        return true;
    candidate.assign("./");
    return open_keeping_previous(file, candidate, base, extension, mode);
}

} // namespace vantr
