#pragma once

#include "logic/ObjData.h"

namespace vantr::game::logic {

// The catalogue record of a dynamic object: a level object whose states the
// level description gives, one presentation per state.
struct DynamicObjData : ObjData
{
    DynamicObjData() : ObjData(type_dynamic) {}

    // Dynamic objects stand on no place: logs the record and the keys asked
    // for and answers false.
    bool contain_keys(const ObjsDataManager& catalogue, const KeysHolder& keys) const override;
    // The last state presentation; empty (with a soft check) when there is none.
    std::string presentation_name() const override;
    std::vector<std::string> presentation_names() const override;
    void save_xml(lumora::xml::Document& document, const std::string& path) const override;
    void load_xml(const lumora::XmlAttributesReader& xml, const std::string& path,
                  const ReadPresentation& read_presentation) override;

    void add_state_presentation(std::string presentation) { state_presentations.push_back(std::move(presentation)); }

    std::vector<std::string> state_presentations;  // filled by the level reader
    std::string change_state_sound;
    bool states_cyclic = true;                   // after the last state the cycle starts again
    bool change_state_only_if_no_child = false;  // nothing may ride on it while it is worked
};

} // namespace vantr::game::logic
