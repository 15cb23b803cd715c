/*
 * Stores a patrol path in a binary stream and reads it back. The stream holds a version byte, the
 * list of points, each with its own nested list of rotations, and last the circular flag. write
 * and read must keep the same field order, since nothing in the data names the fields.
 */
#include "minigames/walk/WalkEnemyPath.h"

#include "logic/ListCount.h"
#include "platform/system/CodePage.h"

#include "vantr/Expect.h"
#include "vantr/Factory.h"
#include "vantr/IStream.h"
#include "vantr/OStream.h"
#include "lumora/ConfigValueReadOnly.h"

namespace vantr::walk {

namespace {

const Factory<WalkEnemyPath, 3> g_factory("vantr::walk::WalkEnemyPath");

const lumora::ConfigValueReadOnly<int> g_screen_lx("screen/@lx", 1024);
const lumora::ConfigValueReadOnly<int> g_screen_ly("screen/@ly", 768);

constexpr std::uint8_t kVersion = 2;
// A version byte and two floats; a version byte, a point and a turn count.
constexpr std::size_t kRotationSize = 9;
constexpr std::size_t kPointSize = 13;

int cfg_screen_lx()
{
    return g_screen_lx.value();
}

int cfg_screen_ly()
{
    return g_screen_ly.value();
}

} // namespace

void WalkEnemyPath::write(io::OStream& stream) const
{
    using game::logic::write_list;
    stream.write_pod1(kVersion);
    write_list(stream, points, [](io::OStream& out, const Point& point) {
        // Points and rotations carry their own version byte, written as 0; read takes it in to
        // stay aligned but does not act on it.
        out.write_pod1(std::uint8_t{0});
        out.write_pod8(point.pos);
        write_list(out, point.rotations, [](io::OStream& o, const Rotation& rotation) {
            o.write_pod1(std::uint8_t{0});
            o.write_pod4(rotation.dangle).write_pod4(rotation.dtime);
        });
    });
    stream.write_pod1(circular);
}

void WalkEnemyPath::read(io::IStream& stream)
{
    using game::logic::read_list;
    // Cleared before the version check, so the early return leaves an empty, open path instead of
    // the old contents.
    points.clear();
    circular = false;
    std::uint8_t version = 0;
    stream.read_pod1(version);
    if (version < kVersion) {
        expect_failed(platform::utf8_to_ansi("Не загрузился WalkEnemyPath из-за старой версии").c_str());
        return;
    }
    read_list(stream, points, kPointSize, [](io::IStream& in, Point& p) {
        std::uint8_t point_version = 0;
        in.read_pod1(point_version).read_pod8(p.pos);
        read_list(in, p.rotations, kRotationSize, [](io::IStream& i, Rotation& rotation) {
            std::uint8_t rotation_version = 0;
            i.read_pod1(rotation_version).read_pod4(rotation.dangle).read_pod4(rotation.dtime);
        });
        // The limits are exclusive: with the default width of 1024, x = 1023.5 passes and 1024 is
        // reported. The negated test also reports a NaN coordinate.
        if (!(p.pos.x < cfg_screen_lx() && p.pos.y < cfg_screen_ly()))
            expect_failed("p.pos.x() < cfg_screen_lx() && p.pos.y() < cfg_screen_ly()");
    });
    stream.read_pod1(circular);
}

} // namespace vantr::walk
