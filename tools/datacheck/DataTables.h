#pragma once

#include "ManifestEntries.h"
#include "Reference.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace vantr::lumora {
class Skin;
}

namespace datacheck {

class DataIndex;

// The tables of the built data that keys are looked up in, read by the
// game's own readers from the files the game's start-up opens: per
// language (each "skin_<language>.xml" present) the skin, the texts
// ("<language>.xml") and the resource manifests ("resources.xml" and
// "resources_<language>.xml"); the common skin; the mini-game catalogue's
// ids and the quest dialogues' sub quests.
class DataTables
{
public:
    explicit DataTables(const DataIndex& index);
    ~DataTables();

    // The root element names of the skins and texts: a key begins with one.
    const std::vector<std::string>& roots() const noexcept { return m_roots; }
    const std::vector<std::string>& languages() const noexcept { return m_languages; }

    // "path/@attribute" in the language's skin, the common skin, or either.
    bool has_skin_value(const std::string& key, Reference::Skin skin, const std::string& language) const;
    bool has_text(const std::string& key, const std::string& language) const;
    // A text, or a key below the path in a skin or the texts.
    bool has_skin_path(const std::string& path, const std::string& language) const;
    bool has_resource(const std::string& id, const std::string& language) const;
    bool has_mini_game(const std::string& id) const { return m_mini_games.count(id) != 0; }
    bool has_dialog(const std::string& id) const { return m_dialogs.count(id) != 0; }

    // The files the manifests name, and what failed to read.
    std::vector<Reference> manifest_files() const;
    std::vector<std::string> failures() const;

private:
    struct Language;

    const Language& language(const std::string& name) const;

    std::vector<std::string> m_roots;
    std::vector<std::string> m_languages;
    std::map<std::string, std::unique_ptr<Language>> m_by_language;
    std::unique_ptr<vantr::lumora::Skin> m_common;
    std::set<std::string> m_mini_games;
    std::set<std::string> m_dialogs;
    std::vector<std::string> m_failures;
};

} // namespace datacheck
