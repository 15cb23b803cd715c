#pragma once

namespace vantr::game::logic {
class PlacePosition;
}

namespace vantr::game::gui {

// Finds the nearest draw level above or below a reference among visited
// positions, and makes room above the reference.
class ObjLevelManager
{
public:
    ObjLevelManager(int reference, int found) : reference(reference), found(found) {}

    // found := the level when reference < level < found.
    void find_above(const logic::PlacePosition& position);
    // found := the level when found < level < reference.
    void find_below(const logic::PlacePosition& position);
    // One level up for every position above the reference.
    void shift_up(logic::PlacePosition& position) const;

    int reference;
    int found;
};

} // namespace vantr::game::gui
