#pragma once

#include "logic/ObjData.h"

namespace vantr::game::logic {

// A catalogue object assembled from parts, each needing a carried item.
struct CompoundObjData : ObjData
{
    struct Part
    {
        std::string item_obj_name;
        std::string presentation;
    };

    CompoundObjData() : ObjData(type_compound) {}

    // Whether its own presentation, or else some part's, holds the keys.
    bool contain_keys(const ObjsDataManager& catalogue, const KeysHolder& keys) const override;
    // The finished object's look: the last part's presentation; empty (with
    // a soft check) without parts.
    std::string presentation_name() const override;
    std::vector<std::string> presentation_names() const override;
    void save_xml(lumora::xml::Document& document, const std::string& path) const override;
    void load_xml(const lumora::XmlAttributesReader& xml, const std::string& path,
                  const ReadPresentation& read_presentation) override;

    std::string presentation;  // the look before any part is added
    std::vector<Part> parts;
};

} // namespace vantr::game::logic
