#include "framework/resources/ImageFileReader.h"
#include "framework/resources/ImageLib.h"
#include "framework/resources/ImageLibReport.h"

#include <cstring>
#include <span>
#include <string>
#include <vector>

namespace Vorn::ImageLib {

namespace {

constexpr int kTableSize = 4096;
constexpr int kMaxMinimumCodeSize = 11;  // larger would not fit the tables
constexpr int kImageSeparator = 0x2C;
constexpr int kExtension = 0x21;
constexpr int kTrailer = 0x3B;
constexpr int kGraphicControl = 0xF9;

enum class Step
{
    Ok,
    Stopped, // decoding ends here; the rest stays transparent black
    Cut,     // the file ends inside the image data
};

// A colour table of 2^((flags & 7) + 1) entries, each made opaque ARGB.
bool ReadColorTable(ImageFileReader& file, int flags, std::vector<uint32_t>& table)
{
    const size_t count = size_t{2} << (flags & 7);
    std::vector<unsigned char> rgb(count * 3);
    if (!file.ReadExact(rgb.data(), rgb.size()))
        return false;
    table.resize(count);
    for (size_t i = 0; i < count; ++i)
        table[i] = 0xFF000000u | rgb[i * 3] << 16 | rgb[i * 3 + 1] << 8 | rgb[i * 3 + 2];
    return true;
}

// Reads an extension after its introducer; a graphic control extension with
// its transparency bit set gives the transparent index. False when cut short.
bool ReadExtension(ImageFileReader& file, int& transparentIndex)
{
    const int label = file.ReadByte();
    if (label < 0)
        return false;
    unsigned char block[256];
    for (;;) {
        const int length = file.ReadByte();
        if (length < 0 || !file.ReadExact(block, static_cast<size_t>(length)))
            return false;
        if (length == 0)
            return true;
        // flags, delay (2 bytes), transparent index
        if (label == kGraphicControl && length >= 4 && (block[0] & 1) != 0)
            transparentIndex = block[3];
    }
}

// The codes of the image data, least significant bit first, taken from the
// data sub-blocks as they are needed.
class CodeReader
{
public:
    explicit CodeReader(ImageFileReader& file) : m_file(file) {}

    Step Next(int size, int& code)
    {
        while (m_bitCount < size) {
            if (m_at == m_length) {
                const Step step = NextBlock();
                if (step != Step::Ok)
                    return step;
            }
            m_bits |= static_cast<uint32_t>(m_block[m_at++]) << m_bitCount;
            m_bitCount += 8;
        }
        code = static_cast<int>(m_bits & ((1u << size) - 1));
        m_bits >>= size;
        m_bitCount -= size;
        return Step::Ok;
    }

private:
    Step NextBlock()
    {
        if (m_ended)
            return Step::Stopped;
        const int length = m_file.ReadByte();
        if (length < 0)
            return Step::Cut;
        if (length == 0) {
            m_ended = true;
            return Step::Stopped;
        }
        if (!m_file.ReadExact(m_block, static_cast<size_t>(length)))
            return Step::Cut;
        m_length = static_cast<size_t>(length);
        m_at = 0;
        return Step::Ok;
    }

    ImageFileReader& m_file;
    unsigned char m_block[256];
    size_t m_length = 0;
    size_t m_at = 0;
    uint32_t m_bits = 0;
    int m_bitCount = 0;
    bool m_ended = false; // the empty sub-block was read
};

// The variable-length LZW decoder of GIF image data, one pixel byte at a
// time. A string is decoded onto a stack and handed out from its top.
class LzwDecoder
{
public:
    LzwDecoder(CodeReader& codes, int minimumCodeSize)
        : m_codes(codes), m_minimumCodeSize(minimumCodeSize), m_clear(1 << minimumCodeSize), m_end(m_clear + 1)
    {
        Reset();
    }

    Step NextByte(uint8_t& byte)
    {
        if (m_top == 0) {
            const Step step = DecodeCode();
            if (step != Step::Ok)
                return step;
        }
        byte = m_stack[--m_top];
        return Step::Ok;
    }

private:
    void Reset()
    {
        m_codeSize = m_minimumCodeSize + 1;
        m_nextFree = m_clear + 2;
        m_previous = -1;
    }

    bool Push(int byte)
    {
        if (m_top == sizeof m_stack)
            return false;
        m_stack[m_top++] = static_cast<uint8_t>(byte);
        return true;
    }

    // Puts the string of the next code on the stack.
    Step DecodeCode()
    {
        int code = 0;
        for (;;) {
            const Step step = m_codes.Next(m_codeSize, code);
            if (step != Step::Ok)
                return step;
            if (code != m_clear)
                break;
            Reset();
        }
        if (code == m_end || code > m_nextFree)
            return Step::Stopped;
        if (m_previous < 0) {
            if (code > m_clear)  // no string to refer to yet
                return Step::Stopped;
            m_first = code;
            m_previous = code;
            Push(code);
            return Step::Ok;
        }
        const int read = code;
        if (code == m_nextFree) {
            Push(m_first);
            code = m_previous;
        }
        // Each entry's prefix is an older code, so the chain ends.
        while (code > m_clear) {
            if (!Push(m_suffix[code]))
                return Step::Stopped;
            code = m_prefix[code];
        }
        m_first = code;
        if (!Push(m_first))
            return Step::Stopped;
        // A full table takes no more entries; codes stay 12 bits wide until
        // the encoder sends a clear code.
        if (m_nextFree < kTableSize) {
            m_prefix[m_nextFree] = static_cast<uint16_t>(m_previous);
            m_suffix[m_nextFree] = static_cast<uint8_t>(m_first);
            ++m_nextFree;
            if (m_nextFree == 1 << m_codeSize && m_nextFree < kTableSize)
                ++m_codeSize;
        }
        m_previous = read;
        return Step::Ok;
    }

    CodeReader& m_codes;
    const int m_minimumCodeSize;
    const int m_clear;
    const int m_end;
    int m_codeSize = 0;
    int m_nextFree = 0;
    int m_previous = -1;
    int m_first = 0;
    uint16_t m_prefix[kTableSize] = {};
    uint8_t m_suffix[kTableSize] = {};
    uint8_t m_stack[kTableSize + 1] = {};
    size_t m_top = 0;
};

struct Pass
{
    int first;
    int step;
};

constexpr Pass kPlain[] = {{0, 1}};
constexpr Pass kInterlaced[] = {{0, 8}, {4, 8}, {2, 4}, {1, 2}};

} // namespace

// The first image of a GIF87a or GIF89a file, at its own size, in opaque
// palette colours or transparent black for the transparent index.
std::unique_ptr<Image> ReadGifFile(const std::string& fileName)
{
    ImageFileReader file(fileName);
    if (!file.Open())
        return nullptr;
    const auto cut = [&] {
        ReportFailure(fileName, "the GIF file is cut short");
        return nullptr;
    };
    unsigned char signature[6];
    if (!file.ReadExact(signature, sizeof signature) ||
        (std::memcmp(signature, "GIF87", 5) != 0 && std::memcmp(signature, "GIF89", 5) != 0)) {
        ReportFailure(fileName, "not a GIF file");
        return nullptr;
    }
    unsigned char screen[7];  // width, height, flags, background, pixel ratio
    if (!file.ReadExact(screen, sizeof screen))
        return cut();
    std::vector<uint32_t> palette;
    if ((screen[4] & 0x80) != 0 && !ReadColorTable(file, screen[4], palette))
        return cut();

    int transparentIndex = -1;
    for (int block = file.ReadByte(); block != kImageSeparator; block = file.ReadByte()) {
        if (block < 0)
            return cut();
        if (block == kTrailer) {
            ReportFailure(fileName, "the GIF file holds no image");
            return nullptr;
        }
        if (block == kExtension && !ReadExtension(file, transparentIndex))
            return cut();
    }

    unsigned char descriptor[9];  // left, top, width, height, flags
    if (!file.ReadExact(descriptor, sizeof descriptor))
        return cut();
    const int width = descriptor[4] | descriptor[5] << 8;
    const int height = descriptor[6] | descriptor[7] << 8;
    const int flags = descriptor[8];
    if ((flags & 0x80) != 0 && !ReadColorTable(file, flags, palette))
        return cut();
    auto image = std::make_unique<Image>();
    if (!image->Allocate(width, height)) {
        ReportFailure(fileName, "GIF image size " + std::to_string(width) + " x " + std::to_string(height) +
                                    " is empty or too large");
        return nullptr;
    }
    const int minimumCodeSize = file.ReadByte();
    if (minimumCodeSize < 0)
        return cut();
    if (minimumCodeSize > kMaxMinimumCodeSize) {
        ReportFailure(fileName, "GIF code size " + std::to_string(minimumCodeSize) + " is out of range");
        return nullptr;
    }

    CodeReader codes(file);
    auto decoder = std::make_unique<LzwDecoder>(codes, minimumCodeSize);
    const bool interlaced = (flags & 0x40) != 0;
    for (const Pass& pass : interlaced ? std::span<const Pass>(kInterlaced) : std::span<const Pass>(kPlain)) {
        for (int y = pass.first; y < height; y += pass.step) {
            uint32_t* row = &image->mBits[static_cast<size_t>(y) * static_cast<size_t>(width)];
            for (int x = 0; x < width; ++x) {
                uint8_t index = 0;
                const Step step = decoder->NextByte(index);
                if (step == Step::Stopped)
                    return image;
                if (step == Step::Cut)
                    return cut();
                row[x] = index == transparentIndex || index >= palette.size() ? 0 : palette[index];
            }
        }
    }
    return image;
}

} // namespace Vorn::ImageLib
