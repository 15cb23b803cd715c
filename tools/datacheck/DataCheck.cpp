/*
 * Gathers references from the tables, the data files, the source code, the quest dialogues and the
 * playlists into one list, then looks each up in the index or the tables and writes a finding for
 * what is missing. Everything happens in the constructor: the index comes first because the tables
 * and scanners are built on it, and the lookups come last because folder choice and group answers
 * depend on the complete list. Only the finished lines outlive the constructor.
 */
#include "DataCheck.h"

#include "BonusGroups.h"
#include "DataIndex.h"
#include "DataScanner.h"
#include "DataTables.h"
#include "QuestTextPlaces.h"
#include "SourceScanner.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <set>

namespace datacheck {

namespace {

// The quest dialogues, whose texts are the language's under "<root>/dialogs".
constexpr const char* kQuests = "logic/levels/dialogs.xml";

// The three file kinds share one word, since they differ in how a name is matched and not in what
// is missing.
const char* kind_name(Reference::Kind kind)
{
    switch (kind)
    {
    case Reference::Kind::File: return "file";
    case Reference::Kind::FileStart: return "file";
    case Reference::Kind::FileName: return "file";
    case Reference::Kind::Folder: return "folder";
    case Reference::Kind::SkinValue: return "skin value";
    case Reference::Kind::Text: return "text";
    case Reference::Kind::SkinPath: return "text or skin path";
    case Reference::Kind::Resource: return "resource";
    case Reference::Kind::Level: return "level";
    case Reference::Kind::MiniGame: return "mini-game";
    case Reference::Kind::Dialog: return "quest dialogue";
    }
    return "";
}

const char* skin_name(Reference::Skin skin)
{
    switch (skin)
    {
    case Reference::Skin::Main: return " in the language's skin";
    case Reference::Skin::Common: return " in the common skin";
    case Reference::Skin::Either: break;
    }
    return "";
}

// Whether the reference is met for the language (languages matter only to
// skins, texts and resources).
bool met(const Reference& reference, const DataIndex& index, const DataTables& tables, const std::string& language)
{
    // Kinds that ignore the language may be asked with an empty one. A bare file name always comes
    // out as unmet here, because a single reference cannot tell which folder its group uses.
    switch (reference.kind)
    {
    case Reference::Kind::File: return index.has_loadable(reference.key);
    case Reference::Kind::FileStart: return index.has_name_start(reference.key);
    case Reference::Kind::FileName: break; // by its group's folder
    case Reference::Kind::Folder: return index.has_folder(reference.key);
    case Reference::Kind::SkinValue: return tables.has_skin_value(reference.key, reference.skin, language);
    case Reference::Kind::Text: return tables.has_text(reference.key, language);
    case Reference::Kind::SkinPath: return tables.has_skin_path(reference.key, language);
    case Reference::Kind::Resource: return tables.has_resource(reference.key, language);
    case Reference::Kind::Level: return index.has_file("logic/levels/" + reference.key + ".xml");
    case Reference::Kind::MiniGame: return tables.has_mini_game(reference.key);
    case Reference::Kind::Dialog: return tables.has_dialog(reference.key);
    }
    return false;
}

// The folder of each group of bare file names: the one holding most of
// them; none when no folder holds any.
std::map<std::string, std::string> name_folders(const DataIndex& index, const std::vector<Reference>& references)
{
    std::map<std::string, std::map<std::string, int>> counts;
    // Each name votes once per group, so a file named in twenty places weighs no more than one
    // named once.
    std::set<std::pair<std::string, std::string>> counted;
    for (const Reference& reference : references)
    {
        if (reference.kind != Reference::Kind::FileName || !counted.emplace(reference.group, reference.key).second)
            continue;
        auto& group = counts[reference.group];
        // A name present in several folders votes for each. If a.png lies in x and y, and b.png
        // only in y, then y wins by 2 to 1.
        for (const std::string& folder : index.folders_with(reference.key))
            ++group[folder];
    }
    std::map<std::string, std::string> folders;
    for (const auto& [group, by_folder] : counts)
    {
        // On a tie the first folder in alphabetical order wins, which keeps the result the same
        // from run to run. The range is empty when none of the group's names was found anywhere,
        // and the group then gets no entry.
        const auto most = std::max_element(by_folder.begin(), by_folder.end(),
                                           [](const auto& a, const auto& b) { return a.second < b.second; });
        if (most != by_folder.end())
            folders[group] = most->first;
    }
    return folders;
}

// The tracks of the playlists among the references: a text file of the
// music folder names one music file per line.
std::vector<Reference> playlist_tracks(const DataIndex& index, const std::vector<Reference>& references)
{
    std::vector<Reference> tracks;
    std::set<std::string> read;
    for (const Reference& reference : references)
    {
        const std::string path = DataIndex::normal(reference.key);
        // The path must exist as written, since a playlist has to be opened to be read. The insert
        // stands last so that only real playlists are remembered, and each is read once however
        // often it is named.
        if ((reference.kind != Reference::Kind::File && reference.kind != Reference::Kind::FileStart) ||
            !path.starts_with("music/") || !path.ends_with(".txt") || !index.has_file(path) || !read.insert(path).second)
            continue;
        std::ifstream in(index.root() / path);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number)
        {
            // Stripping the end also removes the carriage return of files with Windows line ends,
            // which would otherwise become part of the track's name.
            while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back())))
                line.pop_back();
            // Blank lines give no track but still advance the number, so the place shown matches
            // the line in an editor.
            if (!line.empty())
                tracks.push_back({Reference::Kind::File, line, path + ":" + std::to_string(number)});
        }
    }
    return tracks;
}

} // namespace

DataCheck::DataCheck(const std::filesystem::path& data, const std::filesystem::path& sources,
                     const std::filesystem::path& shown_from)
{
    const DataIndex index(data);
    const DataTables tables(index);
    const DataScanner scanner(index, tables.roots());
    m_findings = tables.failures();
    m_findings.insert(m_findings.end(), scanner.failures().begin(), scanner.failures().end());
    const BonusGroups bonus_groups(index);
    m_findings.insert(m_findings.end(), bonus_groups.failures().begin(), bonus_groups.failures().end());

    std::vector<Reference> references = tables.manifest_files();
    references.insert(references.end(), scanner.references().begin(), scanner.references().end());
    // The code scanner takes the attributes found in the data, so the data scan has to be finished
    // before it.
    SourceScanner code(tables.roots(), scanner.attributes());
    if (!sources.empty())
        code.scan_tree(sources, shown_from);
    references.insert(references.end(), code.references().begin(), code.references().end());
    // The quest keys are collected once per text root, each time under that root's own dialogs
    // path.
    for (const std::string& root : tables.roots())
        for (const std::string& key : QuestTextPlaces::keys(data / kQuests, root + "/dialogs"))
            references.push_back({Reference::Kind::Text, key, kQuests});
    // Runs after all other sources are merged, so playlists named by code count too. The tracks
    // are returned in their own list because the references must not grow while they are being
    // walked.
    const std::vector<Reference> tracks = playlist_tracks(index, references);
    references.insert(references.end(), tracks.begin(), tracks.end());

    const std::map<std::string, std::string> folders = name_folders(index, references);
    std::set<std::string> seen;
    const auto report = [&](const Reference& reference, const std::string& language) {
        const std::string line = reference.where + ": " + kind_name(reference.kind) + " \"" + reference.key +
                                 "\" is missing" +
                                 (reference.kind == Reference::Kind::SkinValue ? skin_name(reference.skin) : "") +
                                 (tables.languages().size() > 1 ? " (language " + language + ")" : "");
        // The same place can ask for the same thing more than once; comparing the finished lines
        // reports it a single time.
        if (seen.insert(line).second)
            m_findings.push_back(line);
    };
    // Groups of completions the data answers at least once, per language.
    std::set<std::pair<std::string, std::string>> answered;
    // A full pass of its own, because a group's later member may be the one that answers it, and
    // the reporting below needs to know that from the start.
    for (const Reference& reference : references)
        for (const std::string& language : tables.languages())
            if (!reference.group.empty() && met(reference, index, tables, language))
                answered.emplace(reference.group, language);

    for (const Reference& reference : references)
    {
        const bool per_language = reference.kind == Reference::Kind::SkinValue ||
                                  reference.kind == Reference::Kind::Text ||
                                  reference.kind == Reference::Kind::SkinPath ||
                                  reference.kind == Reference::Kind::Resource;
        if (reference.kind == Reference::Kind::FileName)
        {
            // The name must lie in the folder its group settled on; a copy elsewhere does not
            // count. A group without a folder has all its names reported.
            const auto folder = folders.find(reference.group);
            if (folder == folders.end() || !index.has_file(folder->second + "/" + reference.key))
                report(reference, "");
            continue;
        }
        // Files, folders, levels, mini-games and dialogues are the same for all languages, so one
        // lookup is enough.
        if (!per_language)
        {
            if (!met(reference, index, tables, ""))
                report(reference, "");
            continue;
        }
        // A grouped key is reported only where its group has an answer. If a group's keys a and b
        // are both absent in one language, nothing is said; if a is there, b is reported for that
        // language.
        for (const std::string& language : tables.languages())
            if ((reference.group.empty() || answered.count({reference.group, language})) &&
                !met(reference, index, tables, language))
                report(reference, language);
    }
}

} // namespace datacheck
