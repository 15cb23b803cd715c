#pragma once

#include "platform/files/FileHandle.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace Vorn {

// A loose file read with the runtime's stdio semantics, for the file layer
// when a path is not packed. Modes are the stdio ones ("r", "rb", "w+",
// ...); without 'b' reads turn CR LF into LF and stop at Ctrl-Z. The end
// flag is set only when a read hits the end, as feof's is.
class PlainFile
{
public:
    PlainFile() = default;
    PlainFile(const PlainFile&) = delete;
    PlainFile& operator=(const PlainFile&) = delete;

    // False when the mode is not a stdio mode or the file cannot be opened.
    bool Open(std::string_view path, std::string_view mode);
    // 0, or -1 when closing failed.
    int Close();

    // origin: 0 start, 1 current, 2 end. 0, or -1 (a negative target, a
    // bad origin) leaving the position.
    int Seek(int64_t offset, int origin);
    int64_t Tell() const;
    // Whole elements read; a partly read element is consumed.
    size_t Read(void* buffer, size_t element_size, size_t count);
    // 0..255, or -1 at the end.
    int GetChar();
    // Two bytes, the first the low one; 0xFFFF when fewer are left.
    uint16_t GetWideChar();
    // Pushes one character back for the next read; -1 is refused.
    int UngetChar(int c);
    // At most length - 1 bytes up to and with a line feed, then a zero;
    // null when nothing could be read.
    char* GetLine(char* buffer, int length);
    bool AtEnd() const { return m_at_end; }

private:
    // The next byte after text translation, or -1 at the end of the data.
    int NextByte();
    // The raw byte `ahead` places behind the next one, or -1; refills.
    int PeekRaw(size_t ahead);

    platform::FileHandle m_handle;
    bool m_text = false;
    std::vector<char> m_buffer;
    size_t m_next = 0;           // the next unread byte of m_buffer
    size_t m_end = 0;            // bytes filled in m_buffer
    int64_t m_buffer_offset = 0; // file offset of m_buffer[0]
    int m_pushed = -1;           // a character given back, or -1
    bool m_at_end = false;
};

} // namespace Vorn
