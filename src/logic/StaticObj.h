#pragma once

#include "logic/MaterialObj.h"

namespace vantr::game::logic {

// A placed catalogue object that shows its record's presentation. The
// catalogue issue adds its own behaviour.
class StaticObj : public MaterialObj
{
public:
    void write(io::OStream& stream) const override;
    void read(io::IStream& stream) override;

    std::vector<PlacePosition> positions() const override { return {m_position}; }
    std::string type_presentation_name() const override;
};

} // namespace vantr::game::logic
