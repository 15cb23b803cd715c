#include "minigames/common/BasicZone.h"

#include "minigames/pipe_move/Zones.h"
#include "minigames/puzzle/Zones.h"

#include "vantr/IStream.h"
#include "vantr/OStream.h"

#include <cstdint>

namespace vantr::minigames {

template <class Tag>
BasicZone<Tag>::~BasicZone() = default;

template <class Tag>
void BasicZone<Tag>::write(io::OStream& stream) const
{
    stream.write_pod1(std::uint8_t{0});
}

// The version is read for its place only: there has been one.
template <class Tag>
void BasicZone<Tag>::read(io::IStream& stream)
{
    std::uint8_t version = 0;
    stream.read_pod1(version);
}

template class BasicZone<pipe_move::ZoneTag>;
template class BasicZone<puzzle::ZoneTag>;

} // namespace vantr::minigames
