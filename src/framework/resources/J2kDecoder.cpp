/*
 * Decodes a JPEG-2000 picture held in memory through OpenJPEG. Open picks the format from the
 * leading bytes, ties the library's stream to callbacks over the byte vector and parses the
 * header. The first successful Decode runs the decompression, and later calls reuse its
 * components. Output pixels are built one by one through Sample, which evens out subsampling, sign
 * and bit depth.
 */
#include "framework/resources/J2kDecoder.h"

#include <openjpeg.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace Vorn {

namespace {

constexpr unsigned char kCodeStreamMagic[] = {0xFF, 0x4F, 0xFF, 0x51};
constexpr unsigned char kJp2Magic[] = {0x00, 0x00, 0x00, 0x0C, 0x6A, 0x50, 0x20, 0x20, 0x0D, 0x0A, 0x87, 0x0A};
constexpr size_t kStreamChunk = 64 * 1024;

template <size_t N>
bool StartsWith(const std::vector<unsigned char>& bytes, const unsigned char (&magic)[N])
{
    return bytes.size() >= N && std::memcmp(bytes.data(), magic, N) == 0;
}

} // namespace

size_t J2kDecoder::ReadBytes(void* buffer, size_t count, void* self)
{
    auto& decoder = *static_cast<J2kDecoder*>(self);
    const size_t left = decoder.m_bytes.size() - decoder.m_at;
    // OpenJPEG takes -1, not 0, as the end of the stream.
    if (left == 0)
        return static_cast<size_t>(-1);
    count = std::min(count, left);
    std::memcpy(buffer, decoder.m_bytes.data() + decoder.m_at, count);
    decoder.m_at += count;
    return count;
}

int64_t J2kDecoder::SkipBytes(int64_t count, void* self)
{
    auto& decoder = *static_cast<J2kDecoder*>(self);
    const int64_t left = static_cast<int64_t>(decoder.m_bytes.size() - decoder.m_at);
    const int64_t at = static_cast<int64_t>(decoder.m_at);
    // A skip past either end stops there, and the distance really moved is returned. At position
    // 10 of 100 bytes, 200 becomes 90 and -20 becomes -10.
    count = std::clamp(count, -at, left);
    decoder.m_at = static_cast<size_t>(at + count);
    return count;
}

int J2kDecoder::SeekTo(int64_t offset, void* self)
{
    auto& decoder = *static_cast<J2kDecoder*>(self);
    // An offset equal to the size is allowed and makes the next read report the end. Keeping m_at
    // at or below the size is what stops the subtraction in ReadBytes from wrapping.
    if (offset < 0 || static_cast<uint64_t>(offset) > decoder.m_bytes.size())
        return OPJ_FALSE;
    decoder.m_at = static_cast<size_t>(offset);
    return OPJ_TRUE;
}

std::unique_ptr<J2kDecoder> J2kDecoder::Open(std::vector<unsigned char> bytes)
{
    // The stream keeps this object's address for its callbacks, so the decoder lives on the heap
    // and must not be relocated.
    std::unique_ptr<J2kDecoder> decoder(new J2kDecoder);
    decoder->m_bytes = std::move(bytes);
    if (!decoder->ReadHeader())
        return nullptr;
    return decoder;
}

bool J2kDecoder::ReadHeader()
{
    OPJ_CODEC_FORMAT format;
    if (StartsWith(m_bytes, kCodeStreamMagic))
        format = OPJ_CODEC_J2K;
    else if (StartsWith(m_bytes, kJp2Magic))
        format = OPJ_CODEC_JP2;
    else
        return false;
    opj_codec_t* codec = opj_create_decompress(format);
    // Stored before the check, as the stream and image are, so that the destructor frees whatever
    // exists when a later step fails.
    m_codec = codec;
    if (!codec)
        return false;
    opj_dparameters_t parameters;
    opj_set_default_decoder_parameters(&parameters);
    if (!opj_setup_decoder(codec, &parameters))
        return false;
    opj_stream_t* stream = opj_stream_create(kStreamChunk, OPJ_TRUE);
    m_stream = stream;
    if (!stream)
        return false;
    // The null free function leaves ownership alone: the decoder owns the stream, not the other
    // way round.
    opj_stream_set_user_data(stream, this, nullptr);
    opj_stream_set_user_data_length(stream, m_bytes.size());
    opj_stream_set_read_function(stream, &ReadBytes);
    opj_stream_set_skip_function(stream, &SkipBytes);
    opj_stream_set_seek_function(stream, &SeekTo);
    if (!opj_read_header(stream, codec, &m_image) || !m_image || m_image->numcomps == 0)
        return false;
    // The corners are unsigned 32-bit values; widening them first makes a reversed pair negative,
    // and so refused, instead of wrapping to a large size. Decode relies on both sides being at
    // least 1.
    const int64_t width = static_cast<int64_t>(m_image->x1) - m_image->x0;
    const int64_t height = static_cast<int64_t>(m_image->y1) - m_image->y0;
    if (width <= 0 || height <= 0 || width > INT32_MAX || height > INT32_MAX)
        return false;
    m_width = static_cast<int>(width);
    m_height = static_cast<int>(height);
    m_components = static_cast<int>(m_image->numcomps);
    return true;
}

J2kDecoder::~J2kDecoder()
{
    if (m_image)
        opj_image_destroy(m_image);
    if (m_stream)
        opj_stream_destroy(static_cast<opj_stream_t*>(m_stream));
    if (m_codec)
        opj_destroy_codec(static_cast<opj_codec_t*>(m_codec));
}

int J2kDecoder::Sample(int component, int x, int y) const
{
    const opj_image_comp_t& comp = m_image->comps[component];
    // A component without samples reads as 0 instead of being indexed.
    if (!comp.data || comp.w == 0 || comp.h == 0 || comp.dx == 0 || comp.dy == 0)
        return 0;
    // Maps the pixel to the component's own grid. With both origins 0 and dx = 2, pixels 6 and 7
    // share column 3. The clamp keeps positions at the edges inside the sample array.
    const int64_t cx = std::clamp<int64_t>((int64_t{m_image->x0} + x) / comp.dx - comp.x0, 0, comp.w - 1);
    const int64_t cy = std::clamp<int64_t>((int64_t{m_image->y0} + y) / comp.dy - comp.y0, 0, comp.h - 1);
    int64_t value = comp.data[cy * comp.w + cx];
    const int precision = std::clamp<int>(static_cast<int>(comp.prec), 1, 31);
    // Moves signed samples to start at 0: 8-bit -128..127 becomes 0..255.
    if (comp.sgnd)
        value += int64_t{1} << (precision - 1);
    // Deeper samples lose their low bits, so 12-bit 4095 >> 4 = 255; shallower ones are stretched,
    // so 4-bit 7 gives 7 * 255 / 15 = 119.
    if (precision > 8)
        value >>= precision - 8;
    else if (precision < 8)
        value = value * 255 / ((int64_t{1} << precision) - 1);
    return static_cast<int>(std::clamp<int64_t>(value, 0, 255));
}

bool J2kDecoder::Decode(unsigned char* buffer, size_t size, size_t pitch)
{
    const size_t rowBytes = static_cast<size_t>(m_width) * 4;
    // The last row needs only rowBytes, not a full pitch: 10 by 3 pixels at pitch 64 need 2 * 64 +
    // 40 = 168 bytes. Dividing avoids an overflowing product, and the earlier tests keep the
    // subtraction from wrapping and the pitch above zero.
    if (!buffer || pitch < rowBytes || size < rowBytes ||
        (size - rowBytes) / pitch < static_cast<size_t>(m_height - 1))
        return false;
    // Decompression consumes the stream, so it runs once; m_image then serves later calls with
    // other buffers or pitches.
    if (!m_decoded) {
        auto* codec = static_cast<opj_codec_t*>(m_codec);
        auto* stream = static_cast<opj_stream_t*>(m_stream);
        if (!opj_decode(codec, stream, m_image) || !opj_end_decompress(codec, stream))
            return false;
        m_decoded = true;
    }
    // With one or two components the first is used as grey for all three colours. Components after
    // the third are not read, and alpha is constant.
    const bool color = m_components >= 3;
    for (int y = 0; y < m_height; ++y) {
        unsigned char* out = buffer + static_cast<size_t>(y) * pitch;
        for (int x = 0; x < m_width; ++x, out += 4) {
            const int red = Sample(0, x, y);
            out[0] = static_cast<unsigned char>(color ? Sample(2, x, y) : red);
            out[1] = static_cast<unsigned char>(color ? Sample(1, x, y) : red);
            out[2] = static_cast<unsigned char>(red);
            out[3] = 0xFF;
        }
    }
    return true;
}

} // namespace Vorn
