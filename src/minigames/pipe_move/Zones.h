#pragma once

#include "minigames/common/BasicZoneBox.h"
#include "minigames/common/BasicZoneCompound.h"

namespace vantr::pipe_move {

// The pipe-move game's zones: the shared zone templates under this game's tag.
struct ZoneTag;
using Zone = minigames::BasicZone<ZoneTag>;
using ZoneBox = minigames::BasicZoneBox<ZoneTag>;
using ZoneCompound = minigames::BasicZoneCompound<ZoneTag>;

} // namespace vantr::pipe_move

namespace vantr::minigames {

// Made once, in the templates' own sources.
extern template class BasicZone<pipe_move::ZoneTag>;
extern template class BasicZoneBox<pipe_move::ZoneTag>;
extern template class BasicZoneCompound<pipe_move::ZoneTag>;

} // namespace vantr::minigames
