/*
 * Moves characters between an AbstractFile and the stream's get and put areas, converting them
 * with the locale's codecvt facet. The first read or write enters input or output mode through
 * switch_to_input or switch_to_output, which refuse while the other mode or the error state holds.
 * Reading fills the external buffer and converts into the internal one, and writing goes the
 * opposite way. A successful seek ends in reset_modes, after which either direction can start
 * again. Characters put back before the start of the get area live in a small separate area while
 * the real one is saved.
 */
#include "vantr/BasicFileBuf.h"

#include "vantr/AbstractFile.h"

#include <algorithm>
#include <cstring>

namespace vantr::io {

namespace {

constexpr std::size_t kMinimumBuffer = 4096;

using traits = std::char_traits<char>;

} // namespace

BasicFileBuf::BasicFileBuf()
{
    take_facet(getloc());
}

BasicFileBuf::BasicFileBuf(AbstractFile& file, std::string name)
    : m_file(&file), m_name(std::move(name))
{
    take_facet(getloc());
}

BasicFileBuf::~BasicFileBuf() = default;

const ErrorInfo* BasicFileBuf::error_info() const
{
    return m_file ? &m_file->error_info() : nullptr;
}

void BasicFileBuf::take_facet(const std::locale& locale)
{
    m_facet = &std::use_facet<Codecvt>(locale);
    m_max_width = std::max(1, m_facet->max_length());
    m_always_noconv = m_facet->always_noconv();
    const int encoding = m_facet->encoding();
    // encoding() gives the bytes per character when that is fixed, and zero or a negative value
    // otherwise. Width 1 then just stands in, and m_constant_width tells the two cases apart.
    m_width = encoding > 0 ? encoding : 1;
    m_constant_width = encoding > 0;
}

void BasicFileBuf::imbue(const std::locale& locale)
{
    // The conversion is exchanged only between modes, since buffered bytes and m_state belong to
    // the facet in use.
    if (!m_in_input && !m_in_output && !m_in_error)
        take_facet(locale);
}

std::streambuf* BasicFileBuf::setbuf(char* buffer, std::streamsize size)
{
    // A buffer already chosen or in use is kept, and the request is ignored without an error.
    if (m_internal || m_in_input || m_in_output)
        return this;
    if (buffer && size > 0) {
        m_internal = buffer;
        m_internal_size = static_cast<std::size_t>(size);
    } else if (!buffer && size == 0) {
        // A null buffer of size 0 asks for unbuffered work. With one character the put area is
        // empty, because its end is kept one short, so each character goes straight to overflow
        // and is written.
        m_owned_internal = std::make_unique<char[]>(1);
        m_internal = m_owned_internal.get();
        m_internal_size = 1;
    }
    return this;
}

void BasicFileBuf::allocate_buffers()
{
    if (!m_internal) {
        const std::size_t page = AbstractFile::page_size();
        // Rounds the minimum up to whole pages: a page of 4096 gives 8191 / 4096 * 4096 = 4096,
        // and a page of 16384 gives 20479 / 16384 * 16384 = 16384.
        m_internal_size = (kMinimumBuffer + page - 1) / page * page;
        m_owned_internal = std::make_unique<char[]>(m_internal_size);
        m_internal = m_owned_internal.get();
    }
    if (!m_external) {
        // Sized to take a full internal buffer at the fixed width, and at least one character of
        // the greatest width, so that a conversion can make progress.
        m_external_size = std::max(m_internal_size * static_cast<std::size_t>(m_width),
                                   static_cast<std::size_t>(m_max_width));
        m_external = std::make_unique<char[]>(m_external_size);
        m_external_next = m_external_end = m_external.get();
    }
}

bool BasicFileBuf::switch_to_input()
{
    if (m_in_input)
        return true;
    if (!m_file || !(m_file->mode() & AbstractFile::kIn) || m_in_output || m_in_error)
        return false;
    allocate_buffers();
    m_in_input = true;
    // An empty get area makes the next read go to underflow, which does the actual reading.
    setg(m_internal, m_internal, m_internal);
    m_external_next = m_external_end = m_external.get();
    return true;
}

bool BasicFileBuf::switch_to_output()
{
    if (m_in_output)
        return true;
    if (!m_file || !(m_file->mode() & AbstractFile::kOut) || m_in_input || m_in_error)
        return false;
    allocate_buffers();
    if (m_file->mode() & AbstractFile::kApp)
        m_state = std::mbstate_t{};
    // The last character stays free for the one handed to overflow.
    setp(m_internal, m_internal + m_internal_size - 1);
    m_in_output = true;
    return true;
}

void BasicFileBuf::enter_error()
{
    m_in_input = false;
    m_in_output = false;
    m_in_putback = false;
    m_in_error = true;
    // With both areas empty, further reads and writes arrive at underflow and overflow, where the
    // switch functions refuse as long as m_in_error is set.
    setp(nullptr, nullptr);
    setg(nullptr, nullptr, nullptr);
}

void BasicFileBuf::leave_putback()
{
    if (!m_in_putback)
        return;
    // Goes back to the real get area at the point where the first character was put back. Any
    // put-back characters not yet read are dropped.
    setg(m_saved_begin, m_saved_next, m_saved_end);
    m_in_putback = false;
}

void BasicFileBuf::reset_modes()
{
    m_in_input = false;
    m_in_output = false;
    m_in_error = false;
    m_in_putback = false;
    setg(nullptr, nullptr, nullptr);
    setp(nullptr, nullptr);
    m_external_next = m_external_end = m_external.get();
    m_state = std::mbstate_t{};
}

// Writes what lies between pbase and pptr and then empties the put area. Outside output mode there
// is nothing to write, which counts as success, so the seek functions can call it in any mode.
bool BasicFileBuf::write_pending()
{
    if (!m_in_output)
        return true;
    const char* from = pbase();
    const char* const from_end = pptr();
    auto put = [this](const char* bytes, std::size_t count) {
        return m_file->write(bytes, count) == count;
    };
    bool ok = true;
    if (from != from_end && m_always_noconv) {
        ok = put(from, static_cast<std::size_t>(from_end - from));
    } else {
        char* const external = m_external.get();
        // Each pass converts as much as the external buffer holds, writes it and goes on from
        // next, which matters for variable-width text that may need several passes.
        while (ok && from != from_end) {
            const char* next = from;
            char* to_next = external;
            const auto result = m_facet->out(m_state, from, from_end, next, external,
                                             external + m_external_size, to_next);
            if (result == std::codecvt_base::noconv) {
                ok = put(from, static_cast<std::size_t>(from_end - from));
                break;
            }
            // At a fixed width one pass must take everything: 100 characters of width 2 have to
            // give exactly 200 bytes. Anything else is a failure, as is a pass that neither takes
            // nor gives anything, which would otherwise repeat forever.
            const bool whole = next == from_end &&
                               to_next - external == (from_end - from) * m_width;
            if (result == std::codecvt_base::error || (m_constant_width && !whole) ||
                (next == from && to_next == external)) {
                ok = false;
                break;
            }
            ok = put(external, static_cast<std::size_t>(to_next - external));
            from = next;
        }
    }
    if (!ok) {
        enter_error();
        return false;
    }
    setp(m_internal, m_internal + m_internal_size - 1);
    return true;
}

BasicFileBuf::int_type BasicFileBuf::overflow(int_type c)
{
    if (!m_in_output && !switch_to_output())
        return traits::eof();
    // pptr may stand at the end of the put area here, and the slot kept free by setp takes the
    // character. The bump then places it inside the range that write_pending writes. An
    // end-of-file argument stores nothing and just writes out what is pending.
    if (!traits::eq_int_type(c, traits::eof())) {
        *pptr() = traits::to_char_type(c);
        pbump(1);
    }
    if (!write_pending())
        return traits::eof();
    return traits::not_eof(c);
}

BasicFileBuf::int_type BasicFileBuf::underflow()
{
    // The put-back characters have been read, so reading goes on in the saved get area before the
    // file is touched.
    if (m_in_putback) {
        leave_putback();
        if (gptr() < egptr())
            return traits::to_int_type(*gptr());
    }
    if (!m_in_input && !switch_to_input())
        return traits::eof();
    if (gptr() < egptr())
        return traits::to_int_type(*gptr());

    char* const external = m_external.get();
    const std::size_t left = static_cast<std::size_t>(m_external_end - m_external_next);
    // Bytes left from the last conversion, such as the first half of a character, move to the
    // front so that the next read continues right behind them. The regions can overlap, hence
    // memmove.
    std::memmove(external, m_external_next, left);
    m_external_next = external;
    m_external_end = external + left;
    setg(m_internal, m_internal, m_internal);
    for (;;) {
        const std::size_t got =
            m_file->read(m_external_end, static_cast<std::size_t>(external + m_external_size - m_external_end));
        m_external_end += got;
        // At the end of the file, leftover bytes still get one more attempt at conversion. Without
        // leftovers or without a conversion, nothing can follow.
        if (got == 0 && (m_always_noconv || m_external_end == external))
            return traits::eof();
        auto result = std::codecvt_base::noconv;
        const char* next = external;
        char* to_next = m_internal;
        if (!m_always_noconv)
            result = m_facet->in(m_state, external, m_external_end, next, m_internal,
                                 m_internal + m_internal_size, to_next);
        if (result == std::codecvt_base::noconv) {
            // The bytes are the characters: the external buffer is the get area.
            setg(external, external, m_external_end);
            m_external_next = m_external_end;
            return traits::to_int_type(*gptr());
        }
        if (result == std::codecvt_base::error) {
            enter_error();
            return traits::eof();
        }
        // Characters were produced, so they are handed out now. Bytes from next on stay in the
        // external buffer for the next call.
        if (to_next != m_internal) {
            m_external_next = const_cast<char*>(next);
            setg(m_internal, m_internal, to_next);
            return traits::to_int_type(*gptr());
        }
        if (got == 0)
            return traits::eof();  // an incomplete character at the end of the file
        // Enough bytes for the widest character gave no character, or there is no room to read
        // more, so another pass could not help.
        if (m_external_end - external >= m_max_width ||
            m_external_end == external + m_external_size) {
            enter_error();
            return traits::eof();
        }
    }
}

BasicFileBuf::int_type BasicFileBuf::pbackfail(int_type c)
{
    if (!m_in_input)
        return traits::eof();
    const bool is_eof = traits::eq_int_type(c, traits::eof());
    // There is room in the current area, real or putback. A differing character overwrites the one
    // in the buffer, and the file is left unchanged.
    if (gptr() > eback()) {
        gbump(-1);
        if (is_eof || traits::eq(*gptr(), traits::to_char_type(c)))
            return traits::to_int_type(*gptr());
        *gptr() = traits::to_char_type(c);
        return c;
    }
    if (is_eof || m_in_putback)
        return traits::eof();  // nothing to put back, or the putback buffer is full
    m_saved_begin = eback();
    m_saved_next = gptr();
    m_saved_end = egptr();
    // The putback area fills from its last slot towards its first. The first character goes to
    // index 7, and further calls step back through the branch above until index 0 is taken, so 8
    // characters fit.
    m_putback[kPutbackSize - 1] = traits::to_char_type(c);
    setg(m_putback, m_putback + kPutbackSize - 1, m_putback + kPutbackSize);
    m_in_putback = true;
    return c;
}

std::streamsize BasicFileBuf::showmanyc()
{
    if (!m_file || !m_file->is_open() || m_in_output || m_in_error)
        return -1;
    if (m_in_putback)
        return egptr() - gptr();
    // Without a fixed width, a number of bytes does not tell how many characters are to come.
    if (!m_constant_width)
        return 0;
    const std::int64_t size = m_file->size();
    const std::int64_t position = m_file->seek(0, 1);
    return position >= 0 && position < size ? static_cast<std::streamsize>(size - position) : 0;
}

int BasicFileBuf::sync()
{
    if (m_in_output)
        return write_pending() ? 0 : -1;
    return 0;
}

BasicFileBuf::pos_type BasicFileBuf::seek_file(off_type offset, int whence)
{
    const std::int64_t position = m_file->seek(offset, whence);
    if (position < 0)
        return pos_type(off_type(-1));
    // Done only after the file has moved, so a failed seek leaves the buffers and modes as they
    // were.
    reset_modes();
    return pos_type(position);
}

BasicFileBuf::pos_type BasicFileBuf::seekoff(off_type offset, std::ios_base::seekdir whence,
                                             std::ios_base::openmode)
{
    const pos_type failed(off_type(-1));
    if (!m_file || !m_file->is_open())
        return failed;
    const bool binary = (m_file->mode() & AbstractFile::kBinary) != 0;
    // An offset counts characters, which can be turned into file bytes only at a fixed width and
    // without text translation. An offset of 0 needs no such sum and passes.
    if (offset != 0 && !(m_constant_width && binary))
        return failed;
    // Pending output has to reach the file before it moves, or it would be written at the new
    // position.
    if (!write_pending())
        return failed;
    leave_putback();

    if (whence == std::ios_base::cur && m_in_input) {
        if (!m_constant_width)
            return failed;  // positions of variable-width text are not tracked
        const std::int64_t file_position = m_file->seek(0, 1);
        if (file_position < 0)
            return failed;
        // The file bytes of the characters not yet handed out.
        auto unread = [this] {
            // The file stands behind everything buffered, so the stream's own position is the file
            // position less the unread part. With 4096 bytes read at width 1 and 100 handed out,
            // first points at byte 100.
            const char* first = m_external.get() + (gptr() - eback()) * m_width;
            return m_file->text_length(first, m_external_end);
        };
        if (offset == 0)
            return pos_type(file_position - unread());
        // A target inside the get area moves only gptr and keeps the buffered data.
        if (offset >= eback() - gptr() && offset <= egptr() - gptr()) {
            gbump(static_cast<int>(offset));
            return pos_type(file_position - unread());
        }
        // The file is already ahead by the unread bytes. With 3996 unread, an offset of 5000 moves
        // the file by 1004, from 4096 to 5100, which is 100 + 5000.
        return seek_file(offset - unread(), 1);
    }
    const int file_whence = whence == std::ios_base::beg ? 0 : whence == std::ios_base::cur ? 1 : 2;
    return seek_file(offset * m_width, file_whence);
}

BasicFileBuf::pos_type BasicFileBuf::seekpos(pos_type position, std::ios_base::openmode)
{
    if (!m_file || !m_file->is_open() || !write_pending())
        return pos_type(off_type(-1));
    leave_putback();
    const pos_type moved = seek_file(off_type(position), 0);
    // Comes after seek_file, because reset_modes clears m_state. The position carries the
    // conversion state that belongs to that place.
    if (moved != pos_type(off_type(-1)))
        m_state = position.state();
    return moved;
}

} // namespace vantr::io
