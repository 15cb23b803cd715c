#pragma once

#include "gui/editor/DocWithUndo.h"
#include "logic/Place.h"

#include <list>
#include <vector>

namespace vantr::game {

// The place editor's working copy of a level's places with its undo
// history. A list, so that a place keeps its address while others are added
// or erased: the editor's renderers hold places by address.
class PlacesWithUndo : public DocWithUndo
{
public:
    // A copy of `places`; records nothing.
    void set_places(const std::vector<logic::Place>& places);
    std::vector<logic::Place> places_vector() const;

    std::list<logic::Place> places;

protected:
    // A byte 0, the count, then each place as the level data file stores it.
    void write_state(io::OStream& stream) const override;
    // Stops at the first place the stream fails on, keeping those before.
    void read_state(io::IStream& stream) override;
};

} // namespace vantr::game
