/*
 * Builds a stream's failure text in the caller's buffer from up to three parts: the text of the
 * code, what the stream's file-backed buffer can tell, and the base record's part. Each part
 * begins at the offset where the one before it ended.
 */
#include "vantr/StreamError.h"

#include "vantr/StreamBufEx.h"

namespace vantr::io {

const char* Stream::Error::code_text(int code) noexcept
{
    switch (code) {
    case 1: return "reading rw1 header failed";
    case 2: return "g1rw streams packed with dkpack are not supported";
    case 3: return "Encrypted g1rw streams are not supported";
    case 4: return "Unknown g1rw stream packer type";
    case 5: return "z_uncompress() failed while opening g1rw stream";
    default: return "";
    }
}

int Stream::Error::format(char* buffer, int size) const
{
    if (!begin(buffer, size))
        return 0;
    int used = 0;
    if (code != 0) {
        used = append(buffer, size, used, " ");
        used = append(buffer, size, used, code_text(code));
    }
    const StreamBufEx* extended = stream.extended_buffer();
    const ErrorInfo* buffer_info = extended != nullptr ? extended->error_info() : nullptr;
    // Asked only while more than one character of room is left: with size 10, up to a used of 8.
    if (buffer_info != nullptr && used < size - 1)
        used += buffer_info->format(buffer + used, size - used);
    return append_base(buffer, size, used);
}

} // namespace vantr::io
