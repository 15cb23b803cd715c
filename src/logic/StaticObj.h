#pragma once

#include "logic/MaterialObj.h"

namespace vantr::game::logic {

// A placed catalogue object that only shows its static record's presentation.
class StaticObj : public MaterialObj
{
public:
    void write(io::OStream& stream) const override;
    void read(io::IStream& stream) override;

    std::vector<PlacePosition> positions() const override { return placed_positions(); }
    // The presentation of its catalogue record; empty without one.
    std::string type_presentation_name() const override;
};

} // namespace vantr::game::logic
