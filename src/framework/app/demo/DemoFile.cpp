/*
 * Turns a demo into one byte string and back, and moves that string to and from disk. Save hands
 * the result of Serialize to the file system; Load gathers a file's bytes for Parse, which checks
 * the fields in the order Serialize wrote them and fills the event buffer last. The two must
 * change together: a new field needs the same place in both, and a version test so that older
 * files still load.
 */
#include "framework/app/demo/DemoFile.h"

#include "platform/files/FileHandle.h"
#include "platform/files/FileSystem.h"

#include <algorithm>
#include <string>

namespace Vorn {

namespace {

// Lowest byte first whatever the machine's own order: 0x01020304 goes out as 04 03 02 01, as
// ByteReader::Long expects.
void PutLong(std::string& out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Reads little-endian fields from the front of the file's bytes.
class ByteReader
{
public:
    // Keeps a view, not a copy, so the bytes must outlive the reader and whatever Take hands out.
    explicit ByteReader(std::string_view bytes) : m_bytes(bytes) {}

    // Cannot wrap below zero, because m_at moves only after a check against this value.
    size_t Left() const { return m_bytes.size() - m_at; }
    bool Long(uint32_t& value)
    {
        if (Left() < 4)
            return false;
        value = 0;
        // The cast to uint8_t matters where char is signed: a byte 0xFF would otherwise widen to
        // 0xFFFFFFFF and spoil the higher bytes.
        for (int i = 0; i < 4; ++i)
            value |= static_cast<uint32_t>(static_cast<uint8_t>(m_bytes[m_at + i])) << (8 * i);
        m_at += 4;
        return true;
    }
    bool Word(uint16_t& value)
    {
        if (Left() < 2)
            return false;
        value = static_cast<uint16_t>(static_cast<uint8_t>(m_bytes[m_at]) |
                                      (static_cast<uint8_t>(m_bytes[m_at + 1]) << 8));
        m_at += 2;
        return true;
    }
    bool Take(size_t count, std::string_view& out)
    {
        if (Left() < count)
            return false;
        out = m_bytes.substr(m_at, count);
        m_at += count;
        return true;
    }

private:
    std::string_view m_bytes;
    size_t m_at = 0;
};

// Gives false in every case so that Parse can return it directly. Load looks for the first line of
// this text, so the two must stay the same.
bool Invalid(std::string& error, const std::string& what)
{
    error = "Invalid demo file.\n" + what;
    return false;
}

} // namespace

std::string DemoFile::Serialize(const Buffer& stream) const
{
    const std::string_view version =
        std::string_view(mProductVersion).substr(0, std::min(mProductVersion.size(), kMaxProductVersionLength));

    // Built apart from `out` because the section's byte length has to stand before it.
    Buffer markers;
    markers.WriteLong(static_cast<uint32_t>(mMarkers.size()));
    for (const Marker& marker : mMarkers) {
        // A name too long for its 16-bit length field is cut (readers take
        // the length as signed).
        markers.WriteText(std::string_view(marker.mName).substr(0, 0x7FFF));
        markers.WriteLong(static_cast<uint32_t>(marker.mUpdate));
    }

    std::string out;
    PutLong(out, kSignature);
    PutLong(out, kVersion);
    PutLong(out, mRandSeed);
    out.push_back(static_cast<char>(version.size() & 0xFF));
    out.push_back(static_cast<char>(version.size() >> 8));
    out.append(version);
    PutLong(out, static_cast<uint32_t>(markers.ByteLength()));
    if (markers.ByteLength() > 0)
        out.append(reinterpret_cast<const char*>(markers.DataPointer()), markers.ByteLength());
    PutLong(out, static_cast<uint32_t>(mEndUpdateCount));
    if (stream.ByteLength() > 0)
        out.append(reinterpret_cast<const char*>(stream.DataPointer()), stream.ByteLength());
    return out;
}

// A failure can leave members already overwritten, since they are set as the fields are read;
// `stream` is left alone until every check has passed.
bool DemoFile::Parse(std::string_view bytes, const std::string& productVersion, Buffer& stream, std::string& error)
{
    ByteReader in(bytes);
    uint32_t signature = 0;
    if (!in.Long(signature) || signature != kSignature)
        return Invalid(error, "The file does not begin with the demo signature.");
    uint16_t length = 0;
    if (!in.Long(mVersion) || !in.Long(mRandSeed) || !in.Word(length))
        return Invalid(error, "The header is cut short.");
    // A later version may code its events differently: played as a known
    // one it would drive the run with misread input.
    if (mVersion < 1 || mVersion > kVersion)
        return Invalid(error, "Its version " + std::to_string(mVersion) + " is not one this program plays (1 to " +
                                  std::to_string(kVersion) + ").");
    std::string_view version;
    if (!in.Take(std::min<size_t>(length, kMaxProductVersionLength), version))
        return Invalid(error, "The header is cut short.");
    mProductVersion.assign(version);
    if (mProductVersion != productVersion) {
        error = "This demo file appears to be for '" + mProductVersion + "'";
        return false;
    }

    mMarkers.clear();
    // Version 1 files have no marker section; their end update count follows the product version
    // at once.
    if (mVersion > 1) {
        uint32_t sectionLength = 0;
        if (!in.Long(sectionLength))
            return Invalid(error, "The marker section is missing.");
        // The end update count (4 bytes) follows; a file that ends there
        // holds no events, which is said below.
        if (in.Left() < 4 || sectionLength > in.Left() - 4)
            return Invalid(error, "The marker section is longer than the file.");
        std::string_view section;
        // Cannot fail after the test above: with 10 bytes left, the section may take 6 at most.
        in.Take(sectionLength, section);
        Buffer markers;
        markers.WriteBytes(section.data(), section.size());
        markers.RewindRead();
        const uint32_t count = markers.ReadLong();
        // The count comes from the file, so the section's end also stops the loop: a count of 1000
        // over two markers ends after two and fails the test below.
        while (mMarkers.size() < count && !markers.AllRead()) {
            Marker marker;
            marker.mName = markers.ReadText();
            marker.mUpdate = static_cast<int>(markers.ReadLong());
            mMarkers.push_back(std::move(marker));
        }
        if (mMarkers.size() < count)
            return Invalid(error, "The marker section holds fewer markers than it counts.");
    }

    uint32_t endUpdateCount = 0;
    if (!in.Long(endUpdateCount))
        return Invalid(error, "The end update count is missing.");
    mEndUpdateCount = static_cast<int>(endUpdateCount);
    if (in.Left() < 1)
        return Invalid(error, "The file holds no events.");

    std::string_view events;
    in.Take(in.Left(), events);
    stream.Reset();
    stream.WriteBytes(events.data(), events.size());
    stream.RewindRead();
    return true;
}

bool DemoFile::Load(const std::string& path, const std::string& productVersion, Buffer& stream, std::string& error)
{
    platform::FileHandle file;
    if (!file.open(path, platform::open_mode::kIn | platform::open_mode::kBinary)) {
        error = "Demo file not found: " + path;
        return false;
    }
    std::string bytes;
    char chunk[65536];
    size_t done = 0;
    // `done` tells how much of the chunk was filled, so a last piece of 10 bytes adds 10, not
    // 65536.
    while (file.read(chunk, sizeof chunk, done) && done > 0)
        bytes.append(chunk, done);
    if (!Parse(bytes, productVersion, stream, error)) {
        // Matches the prefix at position 0 only. The message about another product lacks it and
        // goes out without the path.
        if (error.rfind("Invalid demo file.\n", 0) == 0)
            error += " (" + path + ")";
        return false;
    }
    return true;
}

bool DemoFile::Save(const std::string& path, const Buffer& stream) const
{
    // The whole file is put together in memory before the write begins.
    return platform::write_file_atomic(path, Serialize(stream));
}

} // namespace Vorn
