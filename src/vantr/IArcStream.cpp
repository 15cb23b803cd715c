/*
 * Opens an object stream on the buffer that the archive formats manager finds for a path.
 */
#include "vantr/IArcStream.h"

#include "vantr/ArcFormatsManager.h"
#include "vantr/TextualErrorInfo.h"

namespace vantr::io {

void IArcStream::open(const std::string& path, int, std::uint32_t exception_mask)
{
    const std::uint32_t old_mask = exceptions();
    const std::uint32_t raw = flags() & kRaw;
    std::unique_ptr<StreamBufEx> opened = ArcFormatsManager::instance().open(path);
    // A stream read before keeps none of its identities.
    reset_input();
    // The stream moves to the new buffer before the old one is replaced below.
    IStream::init(opened.get());
    m_arc_buffer = std::move(opened);
    set_flags(flags() | raw);
    set_name(path);

    // The old mask decides whether a missing buffer throws here; the new one applies only
    // afterwards.
    if (!buffer() && (old_mask & badbit)) {
        const TextualErrorInfo named("cannot open", path.c_str());
        throw_failure_(&named);
    }
    exceptions(exception_mask);
    if (!buffer()) {
        setstate(failbit);
        return;
    }
    if (!raw)
        read_header();
}

} // namespace vantr::io
