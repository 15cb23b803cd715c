/*
 * Turns the bytes of a movie file into its size, frame rate, background colour and the commands of
 * each frame. Parse checks the signature and the length, body_of supplies the plain body, and a
 * Reader walks over the frame's rectangle and then the tags. Commands gather in a pending list
 * until a show-frame tag closes the frame and moves them into the movie. A failing step ends the
 * parse with a message in `error` and no movie.
 */
#include "platform/movie/MovieFile.h"

#include <zlib.h>

namespace platform {

namespace {

constexpr uint32_t kHeaderBytes = 8;
constexpr int kTagEnd = 0;
constexpr int kTagShowFrame = 1;
constexpr int kTagSetBackgroundColor = 9;
constexpr int kTagDoAction = 12;
constexpr uint8_t kActionGetUrl = 0x83;
constexpr std::string_view kCommandPrefix = "FSCommand:";
constexpr int kTwipsPerPixel = 20;

// Reads bytes and bit fields of the body; every read past the end fails.
class Reader
{
public:
    explicit Reader(std::string_view bytes) : m_bytes(bytes) {}

    std::size_t left() const { return m_bytes.size() - m_at; }
    bool u8(uint8_t& value)
    {
        if (left() < 1)
            return false;
        value = static_cast<uint8_t>(m_bytes[m_at++]);
        return true;
    }
    // Low byte first: the bytes 0x34 0x12 give 0x1234. A failed read may already have consumed a
    // byte, so callers give up rather than retry.
    bool u16(uint16_t& value)
    {
        uint8_t low = 0, high = 0;
        if (!u8(low) || !u8(high))
            return false;
        value = static_cast<uint16_t>(low | high << 8);
        return true;
    }
    bool u32(uint32_t& value)
    {
        uint16_t low = 0, high = 0;
        if (!u16(low) || !u16(high))
            return false;
        value = low | static_cast<uint32_t>(high) << 16;
        return true;
    }
    // The part is a view into the reader's bytes, not a copy, and must not outlive them.
    bool take(std::size_t count, std::string_view& part)
    {
        if (left() < count)
            return false;
        part = m_bytes.substr(m_at, count);
        m_at += count;
        return true;
    }
    // A field of `count` bits, most significant bit first.
    bool unsigned_bits(int count, uint32_t& raw)
    {
        raw = 0;
        for (int i = 0; i < count; ++i) {
            // A new byte is fetched only when the last one is used up, so consecutive fields share
            // bytes across calls. A count of 0 reads nothing and gives 0.
            if (m_bit == 0) {
                if (left() < 1)
                    return false;
                m_byte = static_cast<uint8_t>(m_bytes[m_at++]);
                m_bit = 8;
            }
            --m_bit;
            raw = raw << 1 | ((m_byte >> m_bit) & 1u);
        }
        return true;
    }
    // The same, its top bit the sign.
    bool signed_bits(int count, int32_t& value)
    {
        uint32_t raw = 0;
        if (!unsigned_bits(count, raw))
            return false;
        // Fills the bits above the field with its sign: five bits 11110 are 30, and or-ed with
        // 0xFFFFFFF0 they become -2. The test for a count above 0 keeps the shift from going
        // negative.
        value = count > 0 && (raw >> (count - 1)) & 1u ? static_cast<int32_t>(raw | ~0u << (count - 1))
                                                        : static_cast<int32_t>(raw);
        return true;
    }
    // Drops the unused bits of the current byte. The position is already past that byte, so byte
    // reads go on from the next one, and a later bit field starts afresh.
    void align() { m_bit = 0; }

private:
    std::string_view m_bytes;
    std::size_t m_at = 0;
    uint8_t m_byte = 0;
    int m_bit = 0;
};

// The text up to its terminator; false when there is none.
bool text(std::string_view& data, std::string& out)
{
    const std::size_t end = data.find('\0');
    if (end == std::string_view::npos)
        return false;
    out.assign(data.substr(0, end));
    // Moves past the terminator too, so a second call reads the text that follows.
    data.remove_prefix(end + 1);
    return true;
}

// The commands among the actions of a DoAction tag, added to the frame's;
// `total` counts those of the whole file.
bool read_actions(std::string_view data, std::vector<MovieFile::Command>& commands, std::size_t& total,
                  std::string& error)
{
    Reader actions(data);
    for (;;) {
        uint8_t code = 0;
        if (!actions.u8(code)) {
            error = "an action list without its end";
            return false;
        }
        if (code == 0)
            return true;
        // Codes below 0x80 are a single byte; those from 0x80 on carry a 16-bit length and a body.
        if (code < 0x80)
            continue;
        uint16_t length = 0;
        std::string_view body;
        if (!actions.u16(length) || !actions.take(length, body)) {
            error = "an action that runs past its tag";
            return false;
        }
        // The body has been taken by now, so skipping an action still lands on the next code.
        if (code != kActionGetUrl)
            continue;
        MovieFile::Command command;
        std::string address;
        if (!text(body, address) || !text(body, command.arguments)) {
            error = "a GetURL action without its two texts";
            return false;
        }
        // Case counts here, and an address shorter than the prefix simply does not match.
        if (address.compare(0, kCommandPrefix.size(), kCommandPrefix) != 0)
            continue;
        // Checked before adding, so the 64th command passes and the 65th fails. The list may
        // already hold commands from earlier tags of the same frame.
        if (commands.size() == MovieFile::kMaxFrameCommands) {
            error = "a frame with more than " + std::to_string(MovieFile::kMaxFrameCommands) + " commands";
            return false;
        }
        if (total == MovieFile::kMaxCommands) {
            error = "more than " + std::to_string(MovieFile::kMaxCommands) + " commands in the file";
            return false;
        }
        ++total;
        command.command = address.substr(kCommandPrefix.size());
        commands.push_back(std::move(command));
    }
}

// The body after the 8 header bytes, inflated when compressed.
bool body_of(std::string_view bytes, bool compressed, uint32_t length, std::string& body, std::string& error)
{
    // The header's length includes its own 8 bytes and describes the uncompressed file. Parse has
    // refused anything below 8, so this cannot wrap.
    const uint32_t wanted = length - kHeaderBytes;
    if (!compressed) {
        if (bytes.size() - kHeaderBytes < wanted) {
            error = "the file is shorter than its header says";
            return false;
        }
        body.assign(bytes.substr(kHeaderBytes, wanted));
        return true;
    }
    // Sized before inflating, so the output is bounded by the length in the header however far the
    // stream would expand.
    body.assign(wanted, '\0');
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) {
        error = "the decompressor does not start";
        return false;
    }
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data() + kHeaderBytes));
    stream.avail_in = static_cast<uInt>(bytes.size() - kHeaderBytes);
    stream.next_out = reinterpret_cast<Bytef*>(body.data());
    stream.avail_out = wanted;
    const int result = inflate(&stream, Z_FINISH);
    const uLong produced = stream.total_out;
    inflateEnd(&stream);
    // A full output buffer can stop inflate before the stream's end, with Z_BUF_ERROR or Z_OK.
    // That is accepted as long as every wanted byte was produced.
    if ((result != Z_STREAM_END && result != Z_BUF_ERROR && result != Z_OK) || produced < wanted) {
        error = "the compressed body is damaged or shorter than its header says";
        return false;
    }
    return true;
}

} // namespace

std::optional<MovieFile> MovieFile::Parse(std::string_view bytes, std::string& error)
{
    error.clear();
    if (bytes.size() < kHeaderBytes || (bytes[0] != 'F' && bytes[0] != 'C') || bytes[1] != 'W' || bytes[2] != 'S') {
        error = "no movie file (no FWS or CWS signature)";
        return std::nullopt;
    }
    MovieFile movie;
    movie.version = static_cast<uint8_t>(bytes[3]);
    uint32_t length = 0;
    Reader header(bytes.substr(4, 4));
    // Cannot fail, as the size check above guarantees these four bytes.
    header.u32(length);
    if (length < kHeaderBytes || length > kMaxLength) {
        error = "a file length of " + std::to_string(length) + " bytes in the header";
        return std::nullopt;
    }
    std::string body;
    if (!body_of(bytes, bytes[0] == 'C', length, body, error))
        return std::nullopt;

    Reader reader(body);
    uint32_t bits = 0;
    int32_t x_min = 0, x_max = 0, y_min = 0, y_max = 0;
    uint16_t rate = 0, count = 0;
    // Five bits give the width of each of the four fields that follow. With 15 that makes 5 + 4 *
    // 15 = 65 bits, so nine bytes are used, the last for one bit only. The width is at most 31,
    // which keeps the shifts in signed_bits in range.
    if (!reader.unsigned_bits(5, bits) || !reader.signed_bits(static_cast<int>(bits), x_min) ||
        !reader.signed_bits(static_cast<int>(bits), x_max) || !reader.signed_bits(static_cast<int>(bits), y_min) ||
        !reader.signed_bits(static_cast<int>(bits), y_max)) {
        error = "the frame's rectangle is cut short";
        return std::nullopt;
    }
    reader.align();
    if (!reader.u16(rate) || !reader.u16(count)) {
        error = "the frame rate and count are cut short";
        return std::nullopt;
    }
    // An x range of 0 to 11000 twips gives 550 pixels; a remainder is cut off.
    movie.width = static_cast<int>((int64_t{x_max} - x_min) / kTwipsPerPixel);
    movie.height = static_cast<int>((int64_t{y_max} - y_min) / kTwipsPerPixel);
    // The high byte holds whole frames and the low byte 256ths: 0x0C80 is 3200, or 12.5 frames per
    // second.
    movie.frame_rate = rate / 256.0;
    movie.frame_count = count;

    std::vector<Command> pending;
    std::size_t commands = 0;
    // Running out of bytes between two tags ends the loop as an end tag does, without an error.
    for (int index = 0; reader.left() > 0; ++index) {
        uint16_t code_and_length = 0;
        uint32_t tag_length = 0;
        if (!reader.u16(code_and_length)) {
            error = "tag " + std::to_string(index) + " is cut short";
            return std::nullopt;
        }
        // The upper ten bits are the code and the lower six the length: 0x0243 is code 9 with 3
        // bytes of data.
        const int code = code_and_length >> 6;
        tag_length = code_and_length & 0x3F;
        std::string_view data;
        // A short length of 0x3F means that the real one follows in 32 bits. The data is taken
        // whatever the code, which is what skips unknown tags.
        if ((tag_length == 0x3F && !reader.u32(tag_length)) || !reader.take(tag_length, data)) {
            error = "tag " + std::to_string(index) + " runs past the end of the file";
            return std::nullopt;
        }
        if (code == kTagEnd)
            break;
        if (code == kTagShowFrame) {
            // Only an excess is refused; a file may show fewer frames than its header counts.
            if (movie.frames.size() == static_cast<std::size_t>(movie.frame_count)) {
                error = "tag " + std::to_string(index) + " shows a frame past the " + std::to_string(movie.frame_count) +
                        " of the header";
                return std::nullopt;
            }
            movie.frames.push_back(std::move(pending));
            // The next frame starts with an empty list, while `commands` runs on as the count for
            // the whole file.
            pending.clear();
        } else if (code == kTagSetBackgroundColor && data.size() >= 3) {
            // The bytes FF 80 00 give 0xFF8000. Going through uint8_t keeps a signed char from
            // spreading its sign over the higher bits. A later tag replaces the colour of an
            // earlier one.
            movie.background = static_cast<uint32_t>(static_cast<uint8_t>(data[0])) << 16 |
                               static_cast<uint32_t>(static_cast<uint8_t>(data[1])) << 8 |
                               static_cast<uint8_t>(data[2]);
        } else if (code == kTagDoAction && !read_actions(data, pending, commands, error)) {
            error = "tag " + std::to_string(index) + ": " + error;
            return std::nullopt;
        }
    }
    // Commands still pending after the last shown frame are dropped, as no frame would run them.
    return movie;
}

} // namespace platform
