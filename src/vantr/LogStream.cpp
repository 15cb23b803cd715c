#include "vantr/LogStream.h"

#include "vantr/AbstractFile.h"
#include "vantr/LogFileBuf.h"
#include "vantr/Paths.h"

#include <cstdlib>

namespace vantr {

LogStream::LogStream(LogFileBuf& buffer, const std::string& file_name, int mode)
    : std::ostream(&buffer), m_buffer(&buffer)
{
    buffer.set_name(file_name, mode | AbstractFile::kOut);
}

LogStream::LogStream(LogFileBuf& buffer)
    : std::ostream(&buffer), m_buffer(&buffer)
{
    buffer.set_name(std::string(), 0);
}

namespace {

std::unique_lock<std::recursive_mutex> lock_for_entry(LogStream& stream)
{
    std::unique_lock lock(stream.buffer().lock());
    // A line the buffer could not write does not silence the entries after it.
    stream.clear();
    return lock;
}

} // namespace

LogStream::Sentry::Sentry(LogStream& stream)
    : m_lock(lock_for_entry(stream)), m_sentry(stream)
{
}

std::recursive_mutex& LogStream::process_lock()
{
    // Never destroyed: channels may log while the program's globals go.
    static auto* lock = new std::recursive_mutex;
    return *lock;
}

std::string LogStream::log_file_name(const char* suffix)
{
    static const std::string base = [] {
        PathBuffer module;
        if (get_module_path(module) == 0)
            return std::string("_vantr");
        StrRange folder, name, extension;
        split_path(module.range(), folder, name, extension);
        return std::string(name.view());
    }();
    return base + suffix;
}

namespace {

LogStream* g_process_stream = nullptr;

void flush_process_stream()
{
    const LogStream::Sentry entry(*g_process_stream);
    g_process_stream->flush();
}

} // namespace

LogStream* LogStream::process()
{
    std::lock_guard guard(process_lock());
    if (g_process_stream == nullptr) {
        // Kept to the very end: globals may still log while they are destroyed.
        auto* buffer = new LogFileBuf;
        buffer->receive_crash_reports();
        g_process_stream = new LogStream(*buffer, log_file_name(".log"),
                                         AbstractFile::kOut | AbstractFile::kTrunc);
        std::atexit(flush_process_stream);
    }
    return g_process_stream;
}

} // namespace vantr
