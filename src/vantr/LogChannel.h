#pragma once

#include "vantr/LogEntry.h"

#include <atomic>
#include <string>

namespace vantr {

struct LogRule;

// A named source of log lines with a kind and a detail level. Channels are
// global objects of the components that write through them; whether a line
// is written is decided by the log rules when it is opened.
class LogChannel
{
public:
    // Flags of a channel: error, else warning, else info.
    static constexpr int kError = 1;
    static constexpr int kWarning = 2;
    static constexpr int kInfo = 4;

    // A channel on the process's log stream, ruled by the entry of its name.
    LogChannel(std::string name, int flags, int level = 0);
    // An unnamed channel on a stream of its own, ruled by the default rule.
    LogChannel(LogStream& stream, int flags, int level = 0);
    LogChannel(const LogChannel&) = delete;
    LogChannel& operator=(const LogChannel&) = delete;

    // An entry at the channel's own level, or at another level.
    LogEntry entry() const;
    LogEntry entry(int level) const;
    // An entry that carries a name of its own, ruled by that name's entry.
    LogEntry named_entry(const char* name, int level) const;

    // Opens an entry at the channel's level and writes the text into it.
    static LogEntry start_line(const LogChannel& channel, const char* text);

    // The file name of the channel's stream; null while the stream is not
    // yet resolved.
    const char* file_name() const;

    const std::string& name() const noexcept { return m_name; }
    int kind() const noexcept { return m_kind; }
    int level() const noexcept { return m_level; }

    // The three unnamed channels of the process (error, warning, info);
    // usable at any time, static initialisation included.
    static const LogChannel& unnamed_error();
    static const LogChannel& unnamed_warning();
    static const LogChannel& unnamed_info();

private:
    struct Unnamed {};
    LogChannel(Unnamed, int flags);
    LogEntry open(const char* name, int level) const;

    mutable std::atomic<LogStream*> m_stream;
    LogStream* (*m_source)();
    std::string m_name;
    LogRule* m_rule;
    int m_kind;
    int m_level;
};

// Opens an entry at the channel's level and writes the value into it.
LogEntry log_text(const LogChannel& channel, const std::string& text);
LogEntry log_text(const LogChannel& channel, char c);

} // namespace vantr
