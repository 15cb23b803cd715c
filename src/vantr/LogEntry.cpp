/*
 * Opening an entry makes one sentry, which the handle's copies share.
 */
#include "vantr/LogEntry.h"

namespace vantr {

LogEntry::LogEntry(LogStream& stream)
    : m_stream(&stream), m_sentry(std::make_shared<LogStream::Sentry>(stream))
{
}

} // namespace vantr
