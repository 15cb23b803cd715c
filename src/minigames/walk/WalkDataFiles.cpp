/*
 * Reads and writes the wall list and the patrol paths as binary streams, each a leading byte
 * followed by a list. Loading goes through read_file(), which tells a missing file from a damaged
 * one, and fills a local list that replaces the caller's only after the whole read went well.
 * Saving writes the fields in the order in which the readers take them, so a change on one side
 * needs the same change on the other.
 */
#include "minigames/walk/WalkDataFiles.h"

#include "minigames/walk/WalkEnemyPath.h"

#include "core/PlayerFile.h"
#include "logic/ListCount.h"

#include "vantr/AbstractFile.h"
#include "vantr/Failure.h"
#include "vantr/IArcStream.h"
#include "vantr/StreamHandles.h"
#include "vantr/TextualErrorInfo.h"

#include <exception>
#include <functional>

namespace vantr::walk {

namespace {

using game::logic::read_list;
using game::logic::write_list;

// A version byte, two points and the flag; the older layout's two points.
constexpr std::size_t kSegmentSize = 18;
// Two points of 8 bytes each. The newer element adds a byte in front and one behind: 1 + 8 + 8 + 1
// = 18.
constexpr std::size_t kPlainSegmentSize = 16;
// An object record and its count record at the least.
constexpr std::size_t kMinHandleSize = 8;

// Reads the file through the archive layer (a loose file or a member of the
// game's archive); false when there is none.
bool read_file(const std::string& path, const std::function<void(io::IStream&)>& read)
{
    try {
        io::IArcStream in;
        // Exceptions stay off while opening, so that a file that is not there shows as a missing
        // buffer and gives false instead of a throw. They are switched on before `read` runs, so
        // that a short or broken file ends the load.
        in.exceptions(0);
        in.open(path, AbstractFile::kIn | AbstractFile::kBinary, 0);
        if (!in.buffer())
            return false;
        if (!in)
            in.setstate(io::Stream::failbit, TextualErrorInfo("The stream header cannot be read."));
        in.exceptions(io::Stream::kDefaultExceptions);
        read(in);
        return true;
    } catch (const std::exception& error) {
        // Whatever went wrong inside, the caller gets one kind of exception with the path in its
        // text.
        throw io::Failure(("'" + path + "' is damaged: " + error.what()).c_str());
    }
}

void read_segment(io::IStream& in, WallSegment& segment)
{
    // The version is read to step over its byte; its value changes nothing.
    std::uint8_t version = 0;
    in.read_pod1(version).read_pod8(segment.a).read_pod8(segment.b).read_pod1(segment.opaque);
}

void read_plain_segment(io::IStream& in, WallSegment& segment)
{
    in.read_pod8(segment.a).read_pod8(segment.b);
    // The older layout stores no flag, so it has to be set here.
    segment.opaque = true;
}

} // namespace

bool WalkDataFiles::load_obstacles(const std::string& path, std::vector<WallSegment>& segments)
{
    std::vector<WallSegment> read;
    if (!read_file(path, [&](io::IStream& in) {
            std::uint8_t layout = 0;
            in.read_pod1(layout);
            // The first byte chooses the element reader for the whole list: 0 takes 16 bytes per
            // wall, any other value 18.
            if (layout != 0)
                read_list(in, read, kSegmentSize, read_segment);
            else
                read_list(in, read, kPlainSegmentSize, read_plain_segment);
        }))
        return false;
    segments = std::move(read);
    return true;
}

void WalkDataFiles::save_obstacles(const std::string& path, const std::vector<WallSegment>& segments)
{
    game::core::PlayerFile::save(path, [&](io::OStream& out) {
        // A nonzero byte, so that load_obstacles() picks the layout with the flag. Walls read from
        // the older layout are thus saved in the newer one.
        out.write_pod1(std::uint8_t{1});
        write_list(out, segments, [](io::OStream& o, const WallSegment& segment) {
            o.write_pod1(std::uint8_t{0});
            o.write_pod8(segment.a).write_pod8(segment.b);
            o.write_pod1(segment.opaque);
        });
    });
}

bool WalkDataFiles::load_enemies(const std::string& path, Paths& paths)
{
    Paths read;
    if (!read_file(path, [&](io::IStream& in) {
            std::uint8_t leading = 0;
            // Read only to reach the list behind it; save_enemies() writes a 0 there.
            in.read_pod1(leading);
            read_list(in, read, kMinHandleSize,
                      [](io::IStream& i, std::shared_ptr<WalkEnemyPath>& p) { io::read_handle(i, p); });
        }))
        return false;
    // Empty handles are dropped because users of the list, such as the editor's search for the
    // nearest point, follow each pointer without a test.
    std::erase(read, nullptr);
    paths = std::move(read);
    return true;
}

void WalkDataFiles::save_enemies(const std::string& path, const Paths& paths)
{
    game::core::PlayerFile::save(path, [&](io::OStream& out) {
        out.write_pod1(std::uint8_t{0});
        write_list(out, paths,
                   [](io::OStream& o, const std::shared_ptr<WalkEnemyPath>& p) { io::write_handle(o, p); });
    });
}

} // namespace vantr::walk
