/*
 * Feeds standard stream readers from the file layer, one block at a time. underflow refills the
 * buffer through PakRead, so the layer's position runs ahead of the reader by whatever is still
 * buffered. seekoff corrects for that lead, and seekpos is the same seek measured from the start.
 */
#include "framework/resources/PakStreamBuf.h"

#include "framework/resources/PakFileLayer.h"

namespace Vorn {

namespace {

constexpr size_t kBufferSize = 4096;

} // namespace

std::unique_ptr<PakStreamBuf> PakStreamBuf::Open(const std::string& path)
{
    PakFile* file = PakOpen(path, "rb");
    if (file == nullptr)
        return nullptr;
    return std::make_unique<PakStreamBuf>(file, path);
}

PakStreamBuf::PakStreamBuf(PakFile* file, std::string name)
    : m_file(file), m_name(std::move(name)), m_buffer(kBufferSize)
{
}

PakStreamBuf::~PakStreamBuf()
{
    PakClose(m_file);
}

PakStreamBuf::int_type PakStreamBuf::underflow()
{
    if (gptr() < egptr())
        return traits_type::to_int_type(*gptr());
    const size_t got = PakRead(m_buffer.data(), 1, m_buffer.size(), m_file);
    if (got == 0)
        return traits_type::eof();
    setg(m_buffer.data(), m_buffer.data(), m_buffer.data() + got);
    return traits_type::to_int_type(*gptr());
}

PakStreamBuf::pos_type PakStreamBuf::seekoff(off_type offset, std::ios_base::seekdir whence,
                                             std::ios_base::openmode which)
{
    if (!(which & std::ios_base::in))
        return pos_type(off_type(-1));
    // The file stands behind what is still buffered.
    const off_type here = PakTell(m_file) - (egptr() - gptr());
    // A pure position query leaves the buffer alone. With 4096 bytes read and 100 consumed, the
    // answer is 4096 - 3996 = 100.
    if (whence == std::ios_base::cur && offset == 0)
        return pos_type(here);
    off_type base = 0;
    if (whence == std::ios_base::cur)
        base = here;
    else if (whence == std::ios_base::end)
        base = PakSeek(m_file, 0, 2) == 0 ? PakTell(m_file) : -1;
    // Bytes buffered for the old position must go, or the next read would return them instead of
    // calling underflow.
    setg(nullptr, nullptr, nullptr);
    if (base < 0 || base + offset < 0 || PakSeek(m_file, base + offset, 0) != 0) {
        // The buffer is already dropped, so the file goes back to where the reader stood.
        PakSeek(m_file, here, 0);
        return pos_type(off_type(-1));
    }
    return pos_type(PakTell(m_file));
}

PakStreamBuf::pos_type PakStreamBuf::seekpos(pos_type position, std::ios_base::openmode which)
{
    return seekoff(off_type(position), std::ios_base::beg, which);
}

} // namespace Vorn
