/*
 * Assembles two tiny SWF movies byte by byte and writes them to disk. Movie builds the body from
 * the frame rectangle, rate, frame count and tags, then puts the file header before it, with the
 * body either plain or packed by zlib. The movies draw nothing but a background colour; what they
 * offer a player is the addresses their frames request, at known frames.
 */
#include "DemoMovies.h"

#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kTwips = 20;

// Low byte first, as SWF stores its whole-byte numbers; bits above the sixteenth are dropped.
void Put16(std::string& out, unsigned value)
{
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

void Put32(std::string& out, uint32_t value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// A tag in its long form when it does not fit the short one.
void Tag(std::string& out, unsigned code, const std::string& data)
{
    // A size field of 0x3F announces the long form, so data of exactly 63 bytes must take it too.
    if (data.size() < 0x3F) {
        Put16(out, code << 6 | static_cast<unsigned>(data.size()));
    } else {
        Put16(out, code << 6 | 0x3F);
        Put32(out, static_cast<uint32_t>(data.size()));
    }
    out += data;
}

// The frame's rectangle: 5 bits of field width, then four 16-bit fields.
std::string Rect(int width, int height)
{
    std::vector<bool> bits;
    const auto field = [&](uint32_t value, int count) {
        for (int i = count - 1; i >= 0; --i)
            bits.push_back((value >> i) & 1u);
    };
    // The fields are signed and hold twips, so a side may be at most 1638 pixels (32760 twips).
    field(16, 5);
    for (int value : {0, width * kTwips, 0, height * kTwips})
        field(static_cast<uint32_t>(value), 16);
    // 5 + 4 * 16 = 69 bits round up to 9 bytes; the unused low bits of the last stay zero.
    std::string out((bits.size() + 7) / 8, '\0');
    for (std::size_t i = 0; i < bits.size(); ++i)
        if (bits[i])
            out[i / 8] = static_cast<char>(out[i / 8] | 0x80 >> (i % 8));
    return out;
}

// A DoAction tag's actions: a GetURL per (address, target), then the end.
std::string Actions(const std::vector<std::pair<std::string, std::string>>& urls)
{
    std::string actions;
    for (const auto& [address, target] : urls) {
        // Both strings keep their closing zero, which the length counts: "FSCommand:step" with
        // "one" gives 14 + 1 + 3 + 1 = 19.
        const std::string body = address + '\0' + target + '\0';
        actions += static_cast<char>(0x83);
        Put16(actions, static_cast<unsigned>(body.size()));
        actions += body;
    }
    return actions + '\0';
}

struct Frame
{
    std::vector<std::pair<std::string, std::string>> urls;
};

std::string Movie(bool compressed, unsigned rate, int width, int height, uint32_t background,
                  const std::vector<Frame>& frames)
{
    std::string body = Rect(width, height);
    // The rate is 8.8 fixed point, with whole frames per second in the high byte.
    Put16(body, rate << 8);
    Put16(body, static_cast<unsigned>(frames.size()));
    Tag(body, 9, std::string{static_cast<char>(background >> 16), static_cast<char>(background >> 8 & 0xFF),
                             static_cast<char>(background & 0xFF)});
    for (const Frame& frame : frames) {
        // Actions must precede the tag that shows their frame; a frame without any still gets that
        // tag, to match the count above.
        if (!frame.urls.empty())
            Tag(body, 12, Actions(frame.urls));
        Tag(body, 1, "");
    }
    Tag(body, 0, "");

    std::string file = compressed ? "CWS" : "FWS";
    file += static_cast<char>(8);
    // The length counts the 8 header bytes and the unpacked body, even when the body is stored
    // compressed.
    Put32(file, static_cast<uint32_t>(8 + body.size()));
    if (!compressed)
        return file + body;
    uLongf packed = compressBound(static_cast<uLong>(body.size()));
    std::string out(packed, '\0');
    if (compress(reinterpret_cast<Bytef*>(out.data()), &packed, reinterpret_cast<const Bytef*>(body.data()),
                 static_cast<uLong>(body.size())) != Z_OK)
        throw std::runtime_error("cannot compress a demo movie");
    // compressBound gave only an upper limit; compress has set `packed` to the real size.
    out.resize(packed);
    return file + out;
}

void Write(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    // Binary mode keeps bytes such as the frame rate 10 from being expanded as line ends on
    // Windows.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

} // namespace

void MakeDemoMovies(const fs::path& folder)
{
    // Five frames at 10 per second last half a second, with requests in the third and the last.
    Write(folder / "logo.movie", Movie(false, 10, 320, 240, 0x14283C,
                                       {{}, {}, {{{"FSCommand:logo_shown", "1"}}}, {}, {{{"FSCommand:logo_done", ""}}}}));
    // Covers the compressed form, two requests within one frame, and an ordinary web address
    // instead of a command.
    Write(folder / "intro.movie",
          Movie(true, 20, 160, 120, 0x000000,
                {{}, {{{"FSCommand:step", "one"}, {"FSCommand:step", "two"}}}, {}, {{{"http://localhost/", "_blank"}}}}));
}
