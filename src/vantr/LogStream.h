#pragma once

#include <mutex>
#include <ostream>
#include <string>

namespace vantr {

class LogFileBuf;

// An output stream over a log buffer.
class LogStream : public std::ostream
{
public:
    // The buffer gets the name and the mode, with the output bit added.
    LogStream(LogFileBuf& buffer, const std::string& file_name, int mode);
    // The buffer gets no name and writes nowhere.
    explicit LogStream(LogFileBuf& buffer);

    LogFileBuf& buffer() const noexcept { return *m_buffer; }

    // Held for one open entry: the buffer's lock and the stream's own sentry.
    class Sentry
    {
    public:
        explicit Sentry(LogStream& stream);
        Sentry(const Sentry&) = delete;
        Sentry& operator=(const Sentry&) = delete;

    private:
        std::unique_lock<std::recursive_mutex> m_lock;
        std::ostream::sentry m_sentry;
    };

    // The process's log stream on the log file; created on first use and
    // kept to the very end of the process (what it still holds is written
    // at exit).
    static LogStream* process();

    // The process-wide log lock: guards the opening of entries, the rules
    // test of named entries and the creation of the process stream.
    static std::recursive_mutex& process_lock();

    // The executable's base name followed by `suffix` ("game" + ".log");
    // "_vantr" + suffix when the executable's name cannot be had.
    static std::string log_file_name(const char* suffix);

private:
    LogFileBuf* m_buffer;
};

} // namespace vantr
