#include "LogTail.h"

#include "vantr/LogChannel.h"
#include "vantr/LogStream.h"

#include "platform/files/Folders.h"
#include "support/TempDir.h"

#include <filesystem>
#include <ostream>

namespace {

std::vector<std::string> candidates()
{
    const std::string name = vantr::LogStream::log_file_name(".log");
    return {platform::program_folder() + "/" + name, name};
}

} // namespace

LogTail::LogTail()
{
    // Makes sure the log exists, so that its growth is what we measure.
    vantr::LogChannel::unnamed_info().entry() << "-- log tail --" << std::endl;
    for (const auto& path : candidates()) {
        std::error_code error;
        auto size = std::filesystem::file_size(path, error);
        m_marks.emplace_back(path, error ? 0 : static_cast<std::size_t>(size));
    }
}

std::string LogTail::text() const
{
    vantr::LogStream::process()->flush();
    std::string result;
    for (const auto& [path, size] : m_marks) {
        std::string all = testsupport::read_file(path);
        if (all.size() > size)
            result += all.substr(size);
    }
    return result;
}
