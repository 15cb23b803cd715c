/*
 * Narrows a level range one visited position at a time; when no level lies inside it, the starting
 * value of found remains.
 */
#include "gui/editor/ObjLevelManager.h"

#include "logic/PlacePosition.h"

namespace vantr::game::gui {

void ObjLevelManager::find_above(const logic::PlacePosition& position)
{
    // With reference 3 and found 100, visiting levels 7, 5 and 9 leaves 5.
    if (reference < position.level() && position.level() < found)
        found = position.level();
}

void ObjLevelManager::find_below(const logic::PlacePosition& position)
{
    if (found < position.level() && position.level() < reference)
        found = position.level();
}

void ObjLevelManager::shift_up(logic::PlacePosition& position) const
{
    // With reference 3, levels 3, 4 and 5 become 3, 5 and 6, which frees 4.
    if (position.level() > reference)
        position.set_level(position.level() + 1);
}

} // namespace vantr::game::gui
