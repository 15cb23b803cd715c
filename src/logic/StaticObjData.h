/*
 * Describes a catalogue record whose whole appearance is one presentation, referred to by name.
 * Key queries therefore need the catalogue as an argument, while name queries are answered from
 * the record itself.
 */
#pragma once

#include "logic/ObjData.h"

namespace vantr::game::logic {

// A catalogue object of one presentation.
struct StaticObjData : ObjData
{
    // The type tag is fixed here, so a record of this struct starts out as type_static.
    StaticObjData() : ObjData(type_static) {}

    bool contain_keys(const ObjsDataManager& catalogue, const KeysHolder& keys) const override;
    std::string presentation_name() const override { return presentation; }
    std::vector<std::string> presentation_names() const override;
    void save_xml(lumora::xml::Document& document, const std::string& path) const override;
    void load_xml(const lumora::XmlAttributesReader& xml, const std::string& path,
                  const ReadPresentation& read_presentation) override;

    void set_name_and_presentation(std::string new_name, std::string new_presentation);

    std::string presentation;
};

} // namespace vantr::game::logic
