#pragma once

#include "vantr/LogStream.h"

#include <memory>
#include <ostream>

namespace vantr {

// The handle of one open log entry. Copies share it; the log buffer stays
// locked until the last copy is gone, so one entry's text is never mixed
// with another thread's. An entry that is switched off drops what is
// written to it without formatting anything. Copies stay on the thread that
// opened the entry (its lock belongs to that thread).
class LogEntry
{
public:
    LogEntry() = default;                  // switched off
    explicit LogEntry(LogStream& stream);  // opens the entry on the stream

    bool is_on() const noexcept { return m_stream != nullptr; }
    explicit operator bool() const noexcept { return is_on(); }

    // The entry's stream, or null when the entry is switched off.
    std::ostream* stream() const noexcept { return m_stream; }

    template <class T>
    const LogEntry& operator<<(const T& value) const
    {
        if (m_stream)
            *m_stream << value;
        return *this;
    }
    const LogEntry& operator<<(std::ostream& (*manipulator)(std::ostream&)) const
    {
        if (m_stream)
            manipulator(*m_stream);
        return *this;
    }

private:
    LogStream* m_stream = nullptr;
    std::shared_ptr<LogStream::Sentry> m_sentry;
};

} // namespace vantr
