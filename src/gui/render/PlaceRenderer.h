#pragma once

#include "gui/render/ObjDrawer.h"
#include "gui/render/BasicGameRenderer.h"

#include <memory>
#include <string>

namespace vantr::game::logic {
class Place;
class Shape;
}

namespace vantr::game::gui {

// Draws a place of the level in place editing: the catalogue object its
// creation data names, at the place's current position, with its shadow;
// outlined while the editor has it selected.
class PlaceRenderer : public BasicGameRenderer
{
public:
    PlaceRenderer(GameDesktop* desktop, logic::Place* place);

    // Out of edit mode, or once the place is cleared.
    bool finished() const override;
    void draw(Vorn::Graphics& graphics) override;
    // The shadow.
    void draw_underlay(Vorn::Graphics& graphics) override;
    void update(float seconds) override;
    bool drawn_while_paused() const override { return true; }

    // Before the place is deleted.
    void clear_place() { m_place = nullptr; }
    logic::Place* place() const { return m_place; }
    ObjDrawer& drawer() { return m_drawer; }
    // Whether the editor has this place selected.
    void set_selected(bool selected) { m_selected = selected; }

    // The catalogue name of the place's object.
    std::string obj_name() const;
    // Null when the place has no object drawn yet.
    std::shared_ptr<logic::Shape> shape() const;

private:
    logic::Place* m_place;
    ObjDrawer m_drawer;
    std::shared_ptr<logic::Shape> m_shape;
    bool m_selected = false;
};

} // namespace vantr::game::gui
