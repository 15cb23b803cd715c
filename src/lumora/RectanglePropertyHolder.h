#pragma once

#include "lumora/RectanglePropertyHolderBase.h"

namespace vantr::lumora {

// A free rectangle kept entirely in the properties "position" and
// "dimensions", which exist from construction on.
class RectanglePropertyHolder : public RectanglePropertyHolderBase
{
public:
    // At (0, 0), 50 by 50.
    RectanglePropertyHolder(const std::string& set_name, bool common);
    RectanglePropertyHolder(const std::string& set_name, const std::string& manager_id);
    // A width or height below 1 becomes 50: a rectangle the overlay can
    // still be picked at.
    RectanglePropertyHolder(const std::string& set_name, const math::Point2<int>& position,
                            const math::Dimensions2<int>& size, bool common);
    RectanglePropertyHolder(const std::string& set_name, const math::Point2<int>& position,
                            const math::Dimensions2<int>& size, const std::string& manager_id);

    math::Point2<int> position() override;
    math::Dimensions2<int> dimensions() override;
    void set_position(const math::Point2<int>& position) override;
    void set_dimensions(const math::Dimensions2<int>& size) override;
    math::Point2<int> absolute_position() override;
    bool is_editable() override;

private:
    void register_defaults(const math::Point2<int>& position, const math::Dimensions2<int>& size);

    math::Point2<int> m_default_position;
    math::Dimensions2<int> m_default_size;
};

} // namespace vantr::lumora
