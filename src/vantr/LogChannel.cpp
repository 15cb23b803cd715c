/*
 * Decides whether a log line is written and, if so, opens it on the channel's stream. An entry
 * call first makes sure the rules file has been read, then asks the rules about the kind, level
 * and rule, and only then goes to open, which resolves the stream and begins the line under the
 * process lock. A refused line comes back as a switched-off entry, so callers may write to it
 * regardless.
 */
#include "vantr/LogChannel.h"

#include "vantr/File.h"
#include "vantr/LogFileBuf.h"
#include "vantr/LogRules.h"
#include "vantr/OpenWithFallback.h"

#include <atomic>
#include <cstdio>
#include <sstream>
#include <thread>

namespace vantr {

namespace {

// Error wins over warning when both bits are set: flags 3 give kLogError, while flags 0 give
// kLogInfo.
int kind_of(int flags)
{
    if (flags & LogChannel::kError)
        return kLogError;
    if (flags & LogChannel::kWarning)
        return kLogWarning;
    return kLogInfo;
}

// The rules file is read once, by the first entry of the process, on that
// entry's thread and without the log lock. The file layer may log while it
// reads: those lines are dropped (the reading thread's output is
// suspended). Entries of other threads wait until the rules are read.
void read_rules_once()
{
    enum { kUnread, kReading, kDone };
    static std::atomic<int> state{kUnread};
    static thread_local bool reading = false;
    int expected = kUnread;
    // Exactly one thread moves the state from kUnread to kReading; the others fall through to the
    // wait below.
    if (state.compare_exchange_strong(expected, kReading)) {
        reading = true;
        LogRules::suspend();
        const std::string name = LogStream::log_file_name(".log.ini");
        File file;
        if (open_with_fallback(file, name.c_str(), AbstractFile::kIn)) {
            std::string text;
            char chunk[4096];
            while (const std::size_t count = file.read(chunk, sizeof chunk))
                text.append(chunk, count);
            std::istringstream rules(text);
            for (const std::string& problem : LogRules::process().read(rules))
                std::fprintf(stderr, "%s: %s\n", name.c_str(), problem.c_str());
        }
        LogRules::resume();
        reading = false;
        state = kDone;
        return;
    }
    // The reading thread passes straight through when the file layer logs during the read; without
    // its flag it would wait for itself forever.
    while (!reading && state.load() != kDone)
        std::this_thread::yield();
}

} // namespace

// The rule is looked up by m_name, so m_name must stay declared before m_rule.
LogChannel::LogChannel(std::string name, int flags, int level)
    : m_stream(nullptr), m_source(&LogStream::process), m_name(std::move(name)),
      m_rule(&LogRules::process().find_or_create(m_name)), m_kind(kind_of(flags)), m_level(level)
{
}

LogChannel::LogChannel(LogStream& stream, int flags, int level)
    : m_stream(&stream), m_source(nullptr), m_rule(nullptr), m_kind(kind_of(flags)), m_level(level)
{
}

LogChannel::LogChannel(Unnamed, int flags)
    : m_stream(nullptr), m_source(&LogStream::process), m_rule(nullptr), m_kind(kind_of(flags)), m_level(0)
{
}

const LogChannel& LogChannel::unnamed_error()
{
    // Never destroyed, so that globals may log while they are destroyed.
    static const auto* channel = new LogChannel(Unnamed{}, kError);
    return *channel;
}

const LogChannel& LogChannel::unnamed_warning()
{
    static const auto* channel = new LogChannel(Unnamed{}, kWarning);
    return *channel;
}

const LogChannel& LogChannel::unnamed_info()
{
    static const auto* channel = new LogChannel(Unnamed{}, kInfo);
    return *channel;
}

LogEntry LogChannel::entry() const
{
    return entry(m_level);
}

LogEntry LogChannel::entry(int level) const
{
    read_rules_once();
    if (!LogRules::process().passes(m_kind, level, m_rule))
        return {};
    return open(m_name.c_str(), level);
}

LogEntry LogChannel::named_entry(const char* name, int level) const
{
    read_rules_once();
    LogRules& rules = LogRules::process();
    // A null name is ruled as the empty one, yet open still receives the null.
    if (!rules.passes(m_kind, level, rules.find(name != nullptr ? name : "")))
        return {};
    return open(name, level);
}

LogEntry LogChannel::open(const char* name, int level) const
{
    std::lock_guard guard(LogStream::process_lock());
    LogStream* stream = m_stream.load();
    // The stream is fetched for the first line that passes the rules and then kept; a null result
    // is asked for again next time.
    if (stream == nullptr && m_source != nullptr) {
        stream = m_source();
        m_stream.store(stream);
    }
    if (stream == nullptr)
        return {};
    // The handle comes first so that the entry's sentry already exists when the line begins.
    LogEntry handle(*stream);
    stream->buffer().begin_line(name, m_kind, level);
    return handle;
}

LogEntry LogChannel::start_line(const LogChannel& channel, const char* text)
{
    LogEntry handle = channel.entry();
    handle << (text != nullptr ? text : "");
    return handle;
}

// Does not call m_source, so a channel on the process stream answers null until one of its lines
// has passed the rules.
const char* LogChannel::file_name() const
{
    const LogStream* stream = m_stream.load();
    return stream != nullptr ? stream->buffer().file_name().c_str() : nullptr;
}

LogEntry log_text(const LogChannel& channel, const std::string& text)
{
    LogEntry handle = channel.entry();
    handle << text;
    return handle;
}

LogEntry log_text(const LogChannel& channel, char c)
{
    LogEntry handle = channel.entry();
    handle << c;
    return handle;
}

} // namespace vantr
