/*
 * Streams one state of a dynamic object behind a version byte, so that records stored without a
 * place id still load.
 */
#include "logic/DynObjStateInfo.h"

#include "vantr/IStream.h"
#include "vantr/OStream.h"

namespace vantr::game::logic {

void DynObjStateInfo::write(io::OStream& stream) const
{
    stream.write_pod1(std::uint8_t{1});
    io::write_string(stream, presentation);
    position.write(stream);
    stream.write_pod1(separate_window);
    movement.write(stream);
    stream.write_pod4(std::int32_t(place_id));
}

void DynObjStateInfo::read(io::IStream& stream)
{
    std::uint8_t version = 0;
    stream.read_pod1(version);
    io::read_string(stream, presentation);
    position.read(stream);
    stream.read_pod1(separate_window);
    movement.read(stream);
    // Version 0 ends before the place id. Resetting it first keeps a reused object from holding on
    // to its former value.
    place_id = -1;
    if (version >= 1)
        stream.read_pod4(place_id);
}

} // namespace vantr::game::logic
