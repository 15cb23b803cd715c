/*
 * Loads the lookup tables once, in the constructor, and afterwards answers questions from memory.
 * The languages come first, from the names of the skin files; they decide which skins, texts and
 * manifests are read and which files supply the root names. The mini-game and dialogue ids are
 * then taken from the element names of their two files. Files found missing while start tags are
 * read become failures, and the manifests' own failures are joined to them on request. Lookups by
 * language expect a name from the list of languages found here.
 */
#include "DataTables.h"

#include "DataIndex.h"

#include "framework/app/xml/XMLParser.h"
#include "vantr/TextConversion.h"
#include "lumora/gui/Skin.h"

#include <algorithm>

namespace datacheck {

namespace {

constexpr const char* kMiniGames = "logic/levels/mini_games.xml";
constexpr const char* kDialogs = "logic/levels/dialogs.xml";

// Calls `visit(name, path)` for each start tag; a file that does not open
// adds the reason to `failures` (a parse error is the data scanner's).
template <class Visit>
void each_element(const DataIndex& index, const std::string& file, std::vector<std::string>& failures,
                  Visit visit)
{
    Vorn::XMLParser parser;
    if (!parser.OpenFile((index.root() / file).string()))
    {
        failures.push_back(file + ": the game reads it, and it is missing");
        return;
    }
    Vorn::XmlElement element;
    while (parser.ParseXml(element))
    {
        // The path handed on is that of the enclosing elements, without the element itself, so it
        // is empty for the root.
        if (element.type == Vorn::XmlElement::Start)
            visit(vantr::wide_to_ansi(element.value), vantr::wide_to_ansi(element.path));
    }
}

bool has_key_below(const std::map<std::string, std::wstring>& table, const std::string& path)
{
    const std::string below = path + "/";
    // The map is sorted, so if any key starts with "menu/comics/", the first key not less than
    // that text does too, and one look is enough. The trailing slash keeps "menu/comics2" from
    // counting as below "menu/comics".
    const auto at = table.lower_bound(below);
    return table.count(path) || (at != table.end() && at->first.starts_with(below));
}

} // namespace

// Kept out of the header, which needs no more than a declaration of Skin for it.
struct DataTables::Language
{
    std::unique_ptr<vantr::lumora::Skin> skin; // values and texts
    // The texts read as a skin's values: the table of every text key.
    std::unique_ptr<vantr::lumora::Skin> texts;
    std::unique_ptr<ManifestEntries> manifest;
};

DataTables::DataTables(const DataIndex& index)
{
    const auto path = [&](const std::string& file) { return (index.root() / file).string(); };
    for (const std::string& file : index.xml_files())
    {
        // Takes off "skin_" (5 characters) and ".xml" (4): "skin_en.xml" has 11, so 11 - 9 = 2 are
        // kept from position 5, giving "en".
        if (file.starts_with("skin_") && file.find('/') == std::string::npos)
            m_languages.push_back(file.substr(5, file.size() - 9));
    }
    if (m_languages.empty())
        m_failures.push_back("skin_<language>.xml: the game reads a skin, and there is none");
    for (const std::string& name : m_languages)
    {
        auto language = std::make_unique<Language>();
        language->skin = std::make_unique<vantr::lumora::Skin>(nullptr, path("skin_" + name + ".xml"), name,
                                                               path(name + ".xml"), true);
        language->texts = std::make_unique<vantr::lumora::Skin>(nullptr, path(name + ".xml"), name, "", true);
        // One reader takes both manifests in this order, so a language's ids are those of the
        // shared manifest and its own together.
        language->manifest = std::make_unique<ManifestEntries>(
            index, std::vector<std::string>{"resources.xml", "resources_" + name + ".xml"});
        m_by_language[name] = std::move(language);
    }
    m_common = std::make_unique<vantr::lumora::Skin>(nullptr, path("common_skin.xml"), "", "", true);

    // Keys begin with the root element of the skins and the texts.
    std::set<std::string> roots;
    std::vector<std::string> skin_files = {"common_skin.xml"};
    for (const std::string& name : m_languages)
        skin_files.insert(skin_files.end(), {"skin_" + name + ".xml", name + ".xml"});
    // A listed file that is missing, such as the texts of a language that has a skin, is reported
    // here.
    for (const std::string& file : skin_files)
        each_element(index, file, m_failures, [&](const std::string& element, const std::string& at) {
            if (at.empty())
                roots.insert(element);
        });
    // The set has merged equal root names, so a root shared by several files appears once, in
    // sorted order.
    m_roots.assign(roots.begin(), roots.end());

    std::string catalogue_root;
    each_element(index, kMiniGames, m_failures, [&](const std::string& name, const std::string& at) {
        // The root's start tag comes first in the document, so its name is known before its
        // children arrive. An element whose path is exactly that name is a direct child and counts
        // as an id; deeper ones are passed over.
        if (at.empty())
            catalogue_root = name;
        else if (at == catalogue_root)
            m_mini_games.insert(name);
    });
    each_element(index, kDialogs, m_failures, [&](const std::string& name, const std::string& at) {
        // Takes the direct children of a "sub_quests" element that itself lies below another
        // element; their names are the ids.
        if (at.ends_with("/sub_quests"))
            m_dialogs.insert(name);
    });
}

// Defined here because destroying the map's unique_ptrs needs the complete Language and Skin
// types, which the header only declares.
DataTables::~DataTables() = default;

const DataTables::Language& DataTables::language(const std::string& name) const
{
    // at() throws std::out_of_range for a name that is not among the languages.
    return *m_by_language.at(name);
}

bool DataTables::has_skin_value(const std::string& key, Reference::Skin skin, const std::string& name) const
{
    const bool main = language(name).skin->values().count(key) != 0;
    const bool common = m_common->values().count(key) != 0;
    switch (skin)
    {
    case Reference::Skin::Main: return main;
    case Reference::Skin::Common: return common;
    case Reference::Skin::Either: break;
    }
    return main || common;
}

bool DataTables::has_text(const std::string& key, const std::string& name) const
{
    return language(name).skin->text_exist(key);
}

bool DataTables::has_skin_path(const std::string& path, const std::string& name) const
{
    const vantr::lumora::Skin& skin = *language(name).skin;
    // An exact text is tried first, then a key at or below the path in the texts, the language's
    // skin and the common skin.
    return skin.text_exist(path) || has_key_below(language(name).texts->values(), path) ||
           has_key_below(skin.values(), path) || has_key_below(m_common->values(), path);
}

bool DataTables::has_resource(const std::string& id, const std::string& name) const
{
    return language(name).manifest->has_id(id);
}

std::vector<Reference> DataTables::manifest_files() const
{
    std::vector<Reference> files;
    // The shared manifest is read again for each language, so its files come back once per
    // language and a caller has to expect repeats.
    for (const auto& [name, language] : m_by_language)
        files.insert(files.end(), language->manifest->files().begin(), language->manifest->files().end());
    return files;
}

std::vector<std::string> DataTables::failures() const
{
    std::vector<std::string> all = m_failures;
    for (const auto& [name, language] : m_by_language)
        all.insert(all.end(), language->manifest->failures().begin(), language->manifest->failures().end());
    return all;
}

} // namespace datacheck
