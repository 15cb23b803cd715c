/*
 * Walks the XML files of the index once, in the constructor, and turns what they hold into
 * references and a table of attribute values. Each value passes through one chain of tests that
 * decides what kind of reference it is, if any; the campaign file's start tags are then read a
 * second time as whole actions. A file that does not open or parse adds a failure and the walk
 * goes on, so the results are complete once the constructor returns.
 */
#include "DataScanner.h"

#include "DataIndex.h"

#include "framework/app/xml/XMLParser.h"

#include "vantr/TextConversion.h"

#include <algorithm>
#include <cctype>

namespace datacheck {

DataScanner::DataScanner(const DataIndex& index, const std::vector<std::string>& roots) : m_roots(roots)
{
    for (const std::string& file : index.xml_files())
        scan(index, file);
}

void DataScanner::scan(const DataIndex& index, const std::string& file)
{
    const std::string normal = DataIndex::normal(file);
    const bool campaign = normal == kCampaign;
    // Skins count at the top of the data folder alone: "skin_en.xml" passes, "gui/skin_en.xml"
    // does not. The test runs on the normal form, so letter case on disk plays no part.
    const bool skin = normal == "common_skin.xml" || (normal.starts_with("skin_") && normal.find('/') == std::string::npos);
    Vorn::XMLParser parser;
    if (!parser.OpenFile((index.root() / file).string()))
    {
        m_failures.push_back(file + ": cannot be opened");
        return;
    }
    Vorn::XmlElement element;
    while (parser.ParseXml(element))
    {
        const std::string where = file + ":" + std::to_string(parser.LineNumber());
        if (element.type == Vorn::XmlElement::Text)
            value(vantr::wide_to_ansi(element.value), where, file + ":" + vantr::wide_to_ansi(element.path), true);
        if (element.type != Vorn::XmlElement::Start)
            continue;
        const std::string name = vantr::wide_to_ansi(element.value);
        std::string place = file + ":" + vantr::wide_to_ansi(element.path) + "/" + name;
        // Digits go from the whole place, file name included, so "list/item1" and "list/item2"
        // both become "list/item" and their values fall into one group.
        place.erase(std::remove_if(place.begin(), place.end(), [](unsigned char c) { return std::isdigit(c); }),
                    place.end());
        std::map<std::string, std::string> attributes;
        for (const auto& [wide_attribute, wide_value] : element.attributes)
        {
            const std::string attribute = vantr::wide_to_ansi(wide_attribute);
            const std::string text = vantr::wide_to_ansi(wide_value);
            // An "id" is never taken as a skin path, but it can still name a data path or a bare
            // file.
            value(text, where + " @" + attribute, place + "/@" + attribute, attribute != "id");
            if (skin && name == "font" && attribute == "id")
                m_references.push_back({Reference::Kind::Resource, text, where + " @id"});
            m_attributes[attribute].push_back({name, text, place});
            attributes[attribute] = text;
        }
        // Runs after the attribute loop because an action's "type" decides how its other
        // attributes are read, and they may come in any order.
        if (campaign)
            campaign_action(attributes, where);
    }
    // References gathered before the parse error stay in the results.
    if (parser.Failed())
        m_failures.push_back(file + ":" + std::to_string(parser.LineNumber()) + ": " +
                             vantr::wide_to_ansi(parser.ErrorText()));
}

void DataScanner::value(const std::string& text, const std::string& where, const std::string& group, bool skin_path)
{
    // Placeholders and wildcards are filled in at run time.
    if (text.find_first_of("%*") != std::string::npos)
        return;
    if (DataIndex::names_data(text))
    {
        m_references.push_back({Reference::Kind::FileStart, text, where});
        return;
    }
    // A space or separator rules a bare name out, so a sentence that happens to end in "cup.png"
    // is no file name.
    if (DataIndex::has_loader_extension(text) && text.find_first_of(" /\\") == std::string::npos)
    {
        m_references.push_back({Reference::Kind::FileName, text, where, Reference::Skin::Either, group});
        return;
    }
    for (const std::string& root : m_roots)
    {
        // Something must follow the slash: with the root "menu", "menu/intro" is a reference and
        // "menu/" is not.
        if (skin_path && text.size() > root.size() + 1 && text.starts_with(root + "/"))
            m_references.push_back({Reference::Kind::SkinPath, text, where});
    }
}

void DataScanner::campaign_action(const std::map<std::string, std::string>& attributes, const std::string& where)
{
    const auto type = attributes.find("type");
    if (type == attributes.end())
        return;
    // An absent attribute adds nothing. The prefix goes before the value, so a background_level of
    // "attic" becomes the level "dialogs/attic".
    const auto add = [&](const char* attribute, Reference::Kind kind, const std::string& prefix = "") {
        const auto found = attributes.find(attribute);
        if (found != attributes.end())
            m_references.push_back({kind, prefix + found->second, where + " @" + attribute});
    };
    if (type->second == "game")
        add("fname", Reference::Kind::Level);
    else if (type->second == "mini_game")
        add("id", Reference::Kind::MiniGame);
    else if (type->second == "dialog" || type->second == "scenario_action")
        add("id", Reference::Kind::Dialog);
    if (type->second == "dialog")
        add("background_level", Reference::Kind::Level, "dialogs/"); // a dialogue's scene, marked like a level
}

} // namespace datacheck
