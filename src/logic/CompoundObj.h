#pragma once

#include "logic/CompoundObjData.h"
#include "logic/MaterialObj.h"

namespace vantr::game::logic {

// A placed catalogue object assembled part by part: each click with the
// first remaining part's item carried uses the item up and shows that
// part's presentation.
class CompoundObj : public MaterialObj
{
public:
    // The record's parts still to come and its look before any of them.
    void init(const CompoundObjData& record);

    void write(io::OStream& stream) const override;
    void read(io::IStream& stream) override;

    bool click() override;
    void update(float dt) override;

    std::vector<PlacePosition> positions() const override { return placed_positions(); }
    std::string type_presentation_name() const override { return m_presentation_name; }

    const std::vector<CompoundObjData::Part>& parts() const { return m_parts; }

private:
    std::string m_presentation_name;
    std::vector<CompoundObjData::Part> m_parts;
};

} // namespace vantr::game::logic
