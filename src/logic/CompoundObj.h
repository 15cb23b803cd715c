#pragma once

#include "logic/MaterialObj.h"

namespace vantr::game::logic {

// A placed catalogue object made of parts; it shows the presentation it
// stores, taken from its catalogue record. The catalogue issue adds its parts.
class CompoundObj : public MaterialObj
{
public:
    void write(io::OStream& stream) const override;
    void read(io::IStream& stream) override;

    std::vector<PlacePosition> positions() const override { return {m_position}; }
    std::string type_presentation_name() const override { return m_presentation_name; }
    void set_presentation_name(std::string name) { m_presentation_name = std::move(name); }

private:
    std::string m_presentation_name;
};

} // namespace vantr::game::logic
