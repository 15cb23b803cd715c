#pragma once

#include "lumora/LumoraPropertyHolder.h"

#include "vantr/Dimensions2.h"
#include "vantr/Point2.h"

#include <string>

namespace vantr::lumora {

class LumoraVisualHoldersManager;

// A holder of something with a place on the screen, which the developer
// overlay can pick, move and resize: it registers with the published visual
// holders manager, if any, for its whole life.
class RectanglePropertyHolderBase : public LumoraPropertyHolder
{
public:
    // In the language manager.
    explicit RectanglePropertyHolderBase(const std::string& set_name);
    RectanglePropertyHolderBase(const std::string& set_name, bool common);
    RectanglePropertyHolderBase(const std::string& set_name, const std::string& manager_id);
    // Leaves the visual holders manager it registered with.
    ~RectanglePropertyHolderBase() override;

    virtual math::Point2<int> position() = 0;
    virtual math::Dimensions2<int> dimensions() = 0;
    // Write the property "position", or "dimensions", in its text form.
    virtual void set_position(const math::Point2<int>& position) = 0;
    virtual void set_dimensions(const math::Dimensions2<int>& size) = 0;
    // The top-left corner in window coordinates.
    virtual math::Point2<int> absolute_position() = 0;
    // Whether the overlay may pick and show it now.
    virtual bool is_editable() = 0;

protected:
    // Sets the property of this holder's set to the text (created when missing).
    void set_property(const std::string& name, const std::string& text);

private:
    void register_visually();

    // The manager registered with: a later one may have been published.
    LumoraVisualHoldersManager* m_visual_holders = nullptr;
};

} // namespace vantr::lumora
