#pragma once

#include "Reference.h"

#include <map>
#include <string>
#include <vector>

namespace datacheck {

class DataIndex;

// What the XML files of the built data ask of the data, read with the
// game's XML parser:
// - a value (attribute or text) beginning with the data folder's name
//   ("data\Gui\Scenario\attic") names a file or folder, or the start of
//   file names that the code completes;
// - a bare file name with an extension a loader reads ("cup_red.png") names
//   a file in the folder the code gives it: the names one attribute gives
//   at one place form a group, whose folder is the one holding most of
//   them, and each must be there;
// - a value beginning with a skin root and '/' ("menu/comics/intro") names
//   a text, or an element of a skin or the texts; an "id" names a resource
//   instead (a font of a skin) or gives one its name (a manifest), so the
//   font ids of the skins are resources;
// - the campaign's actions name their level ("game" fname), mini-game
//   ("mini_game" id) and quest dialogue ("dialog" and "scenario_action" id,
//   a dialogue's background_level).
// Every attribute's values are kept by attribute name with the element that
// carried them, for the keys the code completes from the data.
class DataScanner
{
public:
    struct AttributeValue
    {
        std::string element;
        std::string value;
        // The file and the element's path with the numbers of numbered
        // elements dropped: values at one place form a group.
        std::string place;
    };

    static constexpr const char* kCampaign = "logic/levels/campaign.xml";

    DataScanner(const DataIndex& index, const std::vector<std::string>& roots);

    const std::vector<Reference>& references() const noexcept { return m_references; }
    const std::map<std::string, std::vector<AttributeValue>>& attributes() const noexcept { return m_attributes; }
    // Files that did not parse, with the parser's text.
    const std::vector<std::string>& failures() const noexcept { return m_failures; }

private:
    void scan(const DataIndex& index, const std::string& file);
    // `group` gathers the bare file names of one attribute at one place.
    void value(const std::string& text, const std::string& where, const std::string& group, bool skin_path);
    void campaign_action(const std::map<std::string, std::string>& attributes, const std::string& where);

    std::vector<std::string> m_roots;
    std::vector<Reference> m_references;
    std::map<std::string, std::vector<AttributeValue>> m_attributes;
    std::vector<std::string> m_failures;
};

} // namespace datacheck
