/*
 * Holds a position as a plain value: the setters check nothing and keep no rule between the
 * fields. A copy takes the quads and the mask name along, which lets Place spread one position
 * over all the states of its owner.
 */
#pragma once

#include "logic/TextureQuad.h"
#include "vantr/Point2.h"

#include <cstdint>
#include <string>

namespace vantr::game::logic {

// Where an object stands: its window, plane, position in plane coordinates
// and drawing level, whether it is shown there, and how its image and its
// shadow are drawn.
class PlacePosition
{
public:
    PlacePosition() = default;
    // The quads and the mask source stay at their defaults here and are filled in afterwards
    // through the accessors.
    PlacePosition(int window_index, int plane_index, const math::Point2<float>& position, int level, bool visible)
        : m_window_index(window_index), m_plane_index(plane_index), m_position(position), m_level(level),
          m_visible(visible)
    {
    }

    int window_index() const { return m_window_index; }
    void set_window(int index) { m_window_index = index; }
    int plane_index() const { return m_plane_index; }
    void set_plane_index(int index) { m_plane_index = index; }
    const math::Point2<float>& position() const { return m_position; }
    void set_position(const math::Point2<float>& position) { m_position = position; }
    int level() const { return m_level; }
    void set_level(int level) { m_level = level; }
    bool visible() const { return m_visible; }
    void set_visible(bool visible) { m_visible = visible; }
    // Gives access for editing in place; the reference is good only as long as this position, so
    // growing a vector of positions can leave it dangling.
    TextureQuad& image_quad() { return m_image_quad; }
    const TextureQuad& image_quad() const { return m_image_quad; }
    TextureQuad& shadow_quad() { return m_shadow_quad; }
    const TextureQuad& shadow_quad() const { return m_shadow_quad; }
    const std::string& mask_source() const { return m_mask_source; }
    void set_mask_source(std::string name) { m_mask_source = std::move(name); }

    void write(io::OStream& stream) const;
    void read(io::IStream& stream);

    // Compares every member, floats exactly, so a tiny difference in position makes two unequal.
    // Place's own comparison builds on this.
    friend bool operator==(const PlacePosition& a, const PlacePosition& b) = default;

private:
    int m_window_index = 0;
    int m_plane_index = -1;  // none
    math::Point2<float> m_position;
    int m_level = 0;
    // A default position is hidden, as is the one Place adds when it has none.
    bool m_visible = false;
    TextureQuad m_image_quad;
    TextureQuad m_shadow_quad;
    std::string m_mask_source;  // empty: the presentation's own lighting mask
};

} // namespace vantr::game::logic
