/*
 * Saves and restores a position field by field, in the same order on both sides, with the mask
 * source as the last field, present from version 1 on.
 */
#include "logic/PlacePosition.h"

#include "vantr/IStream.h"
#include "vantr/OStream.h"

namespace vantr::game::logic {

void PlacePosition::write(io::OStream& stream) const
{
    stream.write_pod1(std::uint8_t{1});
    stream.write_pod4(std::int32_t(m_window_index)).write_pod4(std::int32_t(m_plane_index));
    stream.write_pod8(m_position);
    stream.write_pod4(std::int32_t(m_level));
    stream.write_pod1(m_visible);
    m_image_quad.write(stream);
    m_shadow_quad.write(stream);
    io::write_string(stream, m_mask_source);
}

void PlacePosition::read(io::IStream& stream)
{
    std::uint8_t version = 0;
    stream.read_pod1(version);
    stream.read_pod4(m_window_index).read_pod4(m_plane_index);
    stream.read_pod8(m_position);
    stream.read_pod4(m_level);
    stream.read_pod1(m_visible);
    m_image_quad.read(stream);
    m_shadow_quad.read(stream);
    // Version 0 data ends before this field. Clearing it keeps a name from surviving when an
    // object already in use is read again.
    if (version >= 1)
        io::read_string(stream, m_mask_source);
    else
        m_mask_source.clear();
}

} // namespace vantr::game::logic
