#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

struct opj_image;

namespace Vorn {

// One JPEG-2000 picture (a raw code stream or a JP2 file) held in memory and
// decoded through OpenJPEG: the work behind the built-in codec library.
class J2kDecoder
{
public:
    // Reads the header of `bytes`; null when they are not a sound
    // JPEG-2000 stream.
    static std::unique_ptr<J2kDecoder> Open(std::vector<unsigned char> bytes);
    ~J2kDecoder();
    J2kDecoder(const J2kDecoder&) = delete;
    J2kDecoder& operator=(const J2kDecoder&) = delete;

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int Components() const { return m_components; }

    // Decodes the full picture into `buffer` as opaque pixels of bytes B, G,
    // R, A, rows `pitch` bytes apart; false when the buffer is too small or
    // the data is damaged.
    bool Decode(unsigned char* buffer, size_t size, size_t pitch);

private:
    J2kDecoder() = default;
    bool ReadHeader();
    // The stream's read, skip and seek over m_bytes.
    static size_t ReadBytes(void* buffer, size_t count, void* self);
    static int64_t SkipBytes(int64_t count, void* self);
    static int SeekTo(int64_t offset, void* self);
    // The component's sample that covers picture pixel (x, y), as 0..255.
    int Sample(int component, int x, int y) const;

    std::vector<unsigned char> m_bytes;
    size_t m_at = 0;  // the stream's position in m_bytes
    void* m_codec = nullptr;   // opj_codec_t
    void* m_stream = nullptr;  // opj_stream_t
    opj_image* m_image = nullptr;
    int m_width = 0;
    int m_height = 0;
    int m_components = 0;
    bool m_decoded = false;
};

} // namespace Vorn
