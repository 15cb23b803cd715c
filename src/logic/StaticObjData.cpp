/*
 * Adds a single presentation name to what ObjData does: each override runs the base part first
 * where there is one, then handles the name. Key checks go through the catalogue, because the
 * record holds the name and not the presentation's data.
 */
#include "logic/StaticObjData.h"

#include "logic/ObjsDataManager.h"
#include "vantr/TextConversion.h"
#include "lumora/XmlAttributesReader.h"
#include "lumora/xml/Document.h"

namespace vantr::game::logic {

bool StaticObjData::contain_keys(const ObjsDataManager& catalogue, const KeysHolder& keys) const
{
    return catalogue.presentation_holds(presentation, keys);
}

std::vector<std::string> StaticObjData::presentation_names() const
{
    std::vector<std::string> names = ObjData::presentation_names();
    // The base's names come first, and a name already among them is not repeated.
    add_once(names, presentation);
    return names;
}

void StaticObjData::save_xml(lumora::xml::Document& document, const std::string& path) const
{
    ObjData::save_xml(document, path);
    // load_xml reads this same element and attribute, so the two must change together.
    document.set_attribute(path + "/presentation", "file_name", ansi_to_wide(presentation));
}

void StaticObjData::load_xml(const lumora::XmlAttributesReader& xml, const std::string& path,
                             const ReadPresentation& read_presentation)
{
    ObjData::load_xml(xml, path, read_presentation);
    presentation = xml.get(path + "/presentation/@file_name");
}

void StaticObjData::set_name_and_presentation(std::string new_name, std::string new_presentation)
{
    name = std::move(new_name);
    presentation = std::move(new_presentation);
}

} // namespace vantr::game::logic
