#pragma once

#include "minigames/common/BasicZoneBox.h"
#include "minigames/common/BasicZoneCompound.h"

namespace vantr::puzzle {

// The jigsaw's zones: the shared zone templates under this game's tag.
struct ZoneTag;
using Zone = minigames::BasicZone<ZoneTag>;
using ZoneBox = minigames::BasicZoneBox<ZoneTag>;
using ZoneCompound = minigames::BasicZoneCompound<ZoneTag>;

} // namespace vantr::puzzle

namespace vantr::minigames {

// Made once, in the templates' own sources.
extern template class BasicZone<puzzle::ZoneTag>;
extern template class BasicZoneBox<puzzle::ZoneTag>;
extern template class BasicZoneCompound<puzzle::ZoneTag>;

} // namespace vantr::minigames
