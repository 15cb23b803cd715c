/*
 * Loads an assembled object's starting look and its ordered parts from the catalogue XML, and
 * answers queries about the looks involved. The order of the parts matters: the last one supplies
 * the finished look, and the key search goes through the starting look first and then the parts.
 */
#include "logic/CompoundObjData.h"

#include "logic/ObjsDataManager.h"
#include "vantr/Expect.h"
#include "vantr/Throw.h"
#include "lumora/XmlAttributesReader.h"

namespace vantr::game::logic {

bool CompoundObjData::contain_keys(const ObjsDataManager& catalogue, const KeysHolder& keys) const
{
    if (catalogue.presentation_holds(presentation, keys))
        return true;
    for (const Part& part : parts)
        if (catalogue.presentation_holds(part.presentation, keys))
            return true;
    return false;
}

std::string CompoundObjData::presentation_name() const
{
    if (!VANTR_EXPECT(!parts.empty()))
        return {};
    return parts.back().presentation;
}

std::vector<std::string> CompoundObjData::presentation_names() const
{
    std::vector<std::string> names = ObjData::presentation_names();
    // The names gathered by the base class come first, then the look before assembly, then the
    // parts in order.
    names.push_back(presentation);
    for (const Part& part : parts)
        add_once(names, part.presentation);
    return names;
}

void CompoundObjData::save_xml(lumora::xml::Document& document, const std::string& path) const
{
    ObjData::save_xml(document, path);
    throw_exception("NOT IMPLEMENTED");
}

void CompoundObjData::load_xml(const lumora::XmlAttributesReader& xml, const std::string& path,
                               const ReadPresentation& read_presentation)
{
    ObjData::load_xml(xml, path, read_presentation);
    presentation = xml.get(path + "/CompoundObj/presentation/@file_name");
    // Cleared first so that loading again replaces the parts rather than appending to them.
    parts.clear();
    for (int k = 0;; ++k) {
        const std::string part_path = path + "/CompoundObj/state" + std::to_string(k);
        const std::string item_key = part_path + "/@item_obj_name";
        const std::string presentation_key = part_path + "/presentation/@file_name";
        // The numbering must have no gaps, and a state lacking either attribute ends the list:
        // with state0, state1 and state3 present, two parts are loaded.
        if (!xml.exists(item_key) || !xml.exists(presentation_key))
            return;
        parts.push_back({xml.get(item_key), xml.get(presentation_key)});
    }
}

} // namespace vantr::game::logic
