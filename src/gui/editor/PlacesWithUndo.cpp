/*
 * Copies places in and out of the editor's list and turns the list into a byte snapshot and back.
 * The reader must take the fields in the order the writer puts them.
 */
#include "gui/editor/PlacesWithUndo.h"

#include "logic/ListCount.h"
#include "vantr/IStream.h"
#include "vantr/OStream.h"

#include <cstdint>

namespace vantr::game {

namespace {

// The smallest stored place, for checking a count against the snapshot.
constexpr std::size_t kMinPlaceSize = 30;

} // namespace

void PlacesWithUndo::set_places(const std::vector<logic::Place>& source)
{
    // The whole content is replaced, so an address taken before this call must not be used for a
    // place afterwards.
    places.assign(source.begin(), source.end());
}

std::vector<logic::Place> PlacesWithUndo::places_vector() const
{
    return {places.begin(), places.end()};
}

void PlacesWithUndo::write_state(io::OStream& stream) const
{
    stream.write_pod1(std::uint8_t(0));
    logic::write_list_count(stream, places.size());
    for (const logic::Place& place : places)
        place.write(stream);
}

void PlacesWithUndo::read_state(io::IStream& stream)
{
    std::uint8_t version = 0;
    stream.read_pod1(version);
    // Cleared before the count is read, so a rejected count leaves an empty list and not the old
    // places.
    places.clear();
    std::uint32_t count = 0;
    if (!logic::read_list_count(stream, count, kMinPlaceSize))
        return;
    for (std::uint32_t i = 0; i < count && stream; ++i) {
        logic::Place place;
        place.read(stream);
        // A place cut short by the stream is dropped here, before it can join the list.
        if (!stream)
            break;
        places.push_back(std::move(place));
    }
}

} // namespace vantr::game
