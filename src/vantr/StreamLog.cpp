/*
 * Makes the log channels as function-local statics, so each is built at its first use and shared
 * by later callers.
 */
#include "vantr/StreamLog.h"

#include "vantr/LogChannel.h"
#include "vantr/LogFileBuf.h"
#include "vantr/LogStream.h"

namespace vantr::io {

const LogChannel& io_error_channel()
{
    static const LogChannel channel("vantr.io", LogChannel::kError);
    return channel;
}

const LogChannel& io_warning_channel()
{
    static const LogChannel channel("vantr.io", LogChannel::kWarning);
    return channel;
}

const LogChannel& stream_trace_channel()
{
    struct Trace
    {
        // The stream is built from the buffer and the channel from the stream, so this member
        // order must stay.
        LogFileBuf buffer;
        LogStream stream{buffer};
        LogChannel channel{stream, LogChannel::kInfo};
    };
    static Trace trace;
    return trace.channel;
}

} // namespace vantr::io
