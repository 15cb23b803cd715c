#include "core/PlayerFile.h"

#include "vantr/AbstractFile.h"
#include "vantr/Failure.h"
#include "vantr/File.h"
#include "vantr/LogChannel.h"
#include "vantr/OFStream.h"

#include <exception>
#include <ostream>

namespace vantr::game::core {

void PlayerFile::save(const std::string& path, const std::function<void(io::OStream&)>& write)
{
    // Without a file name the temporary file would land in the working
    // folder, over whatever is there.
    if (path.empty())
        throw io::Failure("no file is named for the save; nothing is written");
    const std::string temporary = path + ".tmp";
    try {
        io::OFStream out;
        io::open_for_writing(out, temporary, AbstractFile::kOut | AbstractFile::kTrunc | AbstractFile::kBinary,
                             io::Stream::kDefaultExceptions);
        if (!out.is_open())
            throw io::Failure("cannot create the file");
        write(out);
        out.close();
        if (!File::replace(temporary, path))
            throw io::Failure("cannot put the new version in place");
    } catch (const std::exception& error) {
        File::remove(temporary);
        throw io::Failure(("'" + path + "' cannot be saved (" + error.what() + "); the previous file is kept").c_str());
    }
}

std::string PlayerFile::keep_damaged(const std::string& path, const std::string& fault, const char* suffix)
{
    return keep_damaged_as(path, fault, path + suffix);
}

std::string PlayerFile::keep_damaged_as(const std::string& path, const std::string& fault, const std::string& kept)
{
    // A file that cannot even be read cannot be copied: it is moved aside
    // instead, so that the next save does not replace the only copy.
    const bool copied = File::copy(path, kept, true) || File::replace(path, kept);
    LogChannel::unnamed_error().entry() << "damaged file '" << path << "': " << fault
                                        << (copied ? "; kept as '" + kept + "'" : std::string("; no copy kept"))
                                        << std::endl;
    return copied ? kept : std::string();
}

} // namespace vantr::game::core
