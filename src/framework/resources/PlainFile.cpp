/*
 * Reads a loose file through one buffer of raw bytes, doing the text translation itself. PeekRaw
 * refills the buffer and NextByte translates on top of it; the other read operations go through
 * NextByte or copy straight from the buffer where no translation is needed. A single pushed-back
 * character takes precedence over the buffer. Positions are raw file offsets, so a translated CR
 * LF counts as two bytes.
 */
#include "framework/resources/PlainFile.h"

#include <algorithm>
#include <cstring>

namespace Vorn {

namespace {

constexpr size_t kBufferSize = 4096;
constexpr int kCr = 13;
constexpr int kLf = 10;
constexpr int kCtrlZ = 26;

// The file-handle mode of a stdio mode, or 0 when it is none.
int HandleMode(std::string_view mode)
{
    using namespace platform::open_mode;
    if (mode.empty())
        return 0;
    int access = 0;
    switch (mode[0]) {
    case 'r': access = kIn; break;
    case 'w': access = kOut | kTrunc; break;
    case 'a': access = kOut | kApp; break;
    default: return 0;
    }
    int binary = 0;
    for (char c : mode.substr(1)) {
        // '+' adds the missing direction and keeps the rest, so "w+" still truncates and "a+"
        // still appends.
        if (c == '+')
            access |= kIn | kOut;
        else if (c == 'b')
            binary = kBinary;
        else if (c != 't')
            return 0;
    }
    return access | binary;
}

} // namespace

bool PlainFile::Open(std::string_view path, std::string_view mode)
{
    const int handle_mode = HandleMode(mode);
    if (handle_mode == 0)
        return false;
    // Text translation happens here, where raw offsets stay known for Tell.
    if (!m_handle.open(path, handle_mode | platform::open_mode::kBinary))
        return false;
    // Taken from the caller's mode, since the handle itself is opened as binary either way.
    m_text = (handle_mode & platform::open_mode::kBinary) == 0;
    m_buffer.resize(kBufferSize);
    return true;
}

int PlainFile::Close()
{
    return m_handle.close() ? 0 : -1;
}

int PlainFile::PeekRaw(size_t ahead)
{
    // Unread bytes survive a refill so that a CR at the buffer's end can be compared with the byte
    // after it. With m_next 4095, m_end 4096 and ahead 1, the last byte moves to the front,
    // m_buffer_offset grows by 4095 and the read fills in behind it.
    if (m_next + ahead >= m_end) {
        // Keep the unread bytes and fill the rest of the buffer behind them.
        std::memmove(m_buffer.data(), m_buffer.data() + m_next, m_end - m_next);
        m_buffer_offset += static_cast<int64_t>(m_next);
        m_end -= m_next;
        m_next = 0;
        size_t got = 0;
        // A failed read is treated like the end of the data.
        if (!m_handle.read(m_buffer.data() + m_end, m_buffer.size() - m_end, got))
            got = 0;
        m_end += got;
        if (ahead >= m_end)
            return -1;
    }
    return static_cast<unsigned char>(m_buffer[m_next + ahead]);
}

int PlainFile::NextByte()
{
    // A pushed-back character is returned as it is, without translation.
    if (m_pushed >= 0) {
        const int c = m_pushed;
        m_pushed = -1;
        return c;
    }
    int c = PeekRaw(0);
    if (m_text) {
        // Ctrl-Z is not consumed, so later reads keep stopping at it until a seek moves away.
        if (c == kCtrlZ)
            c = -1;
        else if (c == kCr && PeekRaw(1) == kLf)
            c = (++m_next, kLf);
    }
    if (c < 0) {
        m_at_end = true;
        return -1;
    }
    ++m_next;
    return c;
}

int PlainFile::Seek(int64_t offset, int origin)
{
    int64_t target = 0;
    switch (origin) {
    case 0: target = offset; break;
    // Tell allows for buffered and pushed-back bytes, so the offset counts from the caller's
    // position and not from the handle's.
    case 1: target = Tell() + offset; break;
    case 2: target = m_handle.size() + offset; break;
    default: return -1;
    }
    if (target < 0 || m_handle.seek(target, 0) < 0)
        return -1;
    // Buffer, pushed-back character and end flag are reset only once the handle has moved; an
    // earlier failure leaves them as they were.
    m_buffer_offset = target;
    m_next = 0;
    m_end = 0;
    m_pushed = -1;
    m_at_end = false;
    return 0;
}

int64_t PlainFile::Tell() const
{
    return m_buffer_offset + static_cast<int64_t>(m_next) - (m_pushed >= 0 ? 1 : 0);
}

size_t PlainFile::Read(void* buffer, size_t element_size, size_t count)
{
    if (element_size == 0 || count == 0)
        return 0;
    auto* out = static_cast<unsigned char*>(buffer);
    size_t done = 0;
    // A product too large for size_t is capped instead of wrapping to a small request.
    const size_t wanted = count > SIZE_MAX / element_size ? SIZE_MAX : element_size * count;
    while (done < wanted) {
        // Binary data is copied in blocks. When the buffer is empty, NextByte below refills it and
        // delivers one byte, and the next pass copies the rest.
        if (!m_text && m_pushed < 0 && m_next < m_end) {
            const size_t take = std::min(wanted - done, m_end - m_next);
            std::memcpy(out + done, m_buffer.data() + m_next, take);
            m_next += take;
            done += take;
            continue;
        }
        const int c = NextByte();
        if (c < 0)
            break;
        out[done++] = static_cast<unsigned char>(c);
    }
    // Ten bytes read with an element size of 4 give 2, and the two spare bytes stay consumed.
    return done / element_size;
}

int PlainFile::GetChar()
{
    return NextByte();
}

uint16_t PlainFile::GetWideChar()
{
    // Both halves pass through NextByte, so text translation applies to them. Bytes 0x34, 0x12
    // give 0x1234.
    const int low = NextByte();
    if (low < 0)
        return 0xFFFF;
    const int high = NextByte();
    if (high < 0)
        return 0xFFFF;
    return static_cast<uint16_t>(low | (high << 8));
}

int PlainFile::UngetChar(int c)
{
    // There is one slot, so a second push before the next read is refused.
    if (c < 0 || m_pushed >= 0)
        return -1;
    m_pushed = c & 0xFF;
    m_at_end = false;
    return c;
}

char* PlainFile::GetLine(char* buffer, int length)
{
    if (buffer == nullptr || length <= 0)
        return nullptr;
    size_t stored = 0;
    const size_t room = static_cast<size_t>(length) - 1;
    while (stored < room) {
        // Buffered bytes up to the line feed go in whole; in text mode only
        // those before a byte that the translation looks at.
        const char* in = m_buffer.data() + m_next;
        size_t count = m_pushed < 0 && m_next < m_end ? std::min(room - stored, m_end - m_next) : 0;
        if (count > 0) {
            if (const void* lf = std::memchr(in, kLf, count))
                count = static_cast<size_t>(static_cast<const char*>(lf) - in) + 1;
            // The block ends before a CR or Ctrl-Z; if that leaves nothing, NextByte handles the
            // byte. From "ab\r\ncd", "ab" is copied as a block, then NextByte supplies the line
            // feed.
            if (m_text)
                count = static_cast<size_t>(
                    std::find_if(in, in + count, [](char c) { return c == kCr || c == kCtrlZ; }) - in);
        }
        if (count > 0) {
            std::memcpy(buffer + stored, in, count);
            stored += count;
            m_next += count;
            if (buffer[stored - 1] == kLf)
                break;
            continue;
        }
        const int c = NextByte();
        if (c < 0)
            break;
        buffer[stored++] = static_cast<char>(c);
        if (c == kLf)
            break;
    }
    // A length of 1 leaves room for the terminator alone and gives an empty string without
    // reading. Data cut off by the end still comes back as a line.
    if (stored == 0 && length > 1)
        return nullptr;
    buffer[stored] = '\0';
    return buffer;
}

} // namespace Vorn
