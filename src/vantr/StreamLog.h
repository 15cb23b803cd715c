#pragma once

namespace vantr {
class LogChannel;
}

namespace vantr::io {

// The "vantr.io" channels the object streams and registries write to.
const LogChannel& io_error_channel();
const LogChannel& io_warning_channel();

// The trace of written objects: an info channel on a stream without a
// file, so its entries are built and dropped.
const LogChannel& stream_trace_channel();

} // namespace vantr::io
