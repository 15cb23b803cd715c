#pragma once

#include "logic/Place.h"
#include "vantr/Box2.h"

#include <functional>
#include <optional>
#include <list>
#include <string>
#include <vector>

namespace vantr::game::gui {

class GameDesktop;

// The draw levels of one plane in the place editor: the dynamic objects'
// states and the working places standing on it, and lifting or lowering a
// position past those whose images it overlaps.
class EditorDrawLevels
{
public:
    using Visit = std::function<void(logic::PlacePosition&)>;
    using Names = std::vector<std::string>;

    EditorDrawLevels(GameDesktop& desktop, std::list<logic::Place>& places, int plane);

    // The presentation's image box at the position, in plane coordinates;
    // empty when the catalogue or the image is missing.
    std::optional<math::Box2<float>> obj_image_box(const std::string& presentation,
                                                   logic::PlacePosition& position) const;
    // Touching boxes do not overlap.
    static bool boxes_overlap(const math::Box2<float>& a, const math::Box2<float>& b);
    bool image_boxes_overlap(const std::string& a, logic::PlacePosition& pa, const std::string& b,
                             logic::PlacePosition& pb) const;
    bool any_box_overlaps(const Names& names, logic::PlacePosition& p, const std::string& name,
                          logic::PlacePosition& q) const;
    bool any_of_lists_overlaps(const Names& names, logic::PlacePosition& p, const Names& others,
                               logic::PlacePosition& q) const;

    void visit_overlapping_positions(const Names& names, logic::PlacePosition& position, const Visit& visit);
    void visit_plane_positions(const Visit& visit);
    // Both send action 44 whether or not a level changed.
    void raise_above_overlapping(const Names& names, logic::PlacePosition& position);
    void lower_below_overlapping(const Names& names, logic::PlacePosition& position);

private:
    bool on_plane(const logic::PlacePosition& position) const { return position.plane_index() == m_plane; }
    void levels_changed();

    GameDesktop& m_desktop;
    std::list<logic::Place>& m_places;
    int m_plane;
};

} // namespace vantr::game::gui
