/*
 * Remembers the log file's size at construction and later returns the bytes past it, flushing
 * before each look at the file.
 */
#include "LogTail.h"

#include "vantr/LogChannel.h"
#include "vantr/LogFileBuf.h"
#include "vantr/LogStream.h"

#include "support/TempDir.h"

#include <filesystem>
#include <ostream>

LogTail::LogTail()
{
    // Makes sure the log exists, so that its growth is what we measure.
    vantr::LogChannel::unnamed_info().entry() << "-- log tail --" << std::endl;
    vantr::LogStream::process()->flush();
    m_path = vantr::LogStream::process()->buffer().opened_path();
    std::error_code error;
    const auto size = std::filesystem::file_size(m_path, error);
    // If the size cannot be read, the whole file counts as new.
    m_size = error ? 0 : static_cast<std::size_t>(size);
}

std::string LogTail::text() const
{
    vantr::LogStream::process()->flush();
    const std::string all = testsupport::read_file(m_path);
    // A file that has not grown gives an empty string.
    return all.size() > m_size ? all.substr(m_size) : std::string();
}
