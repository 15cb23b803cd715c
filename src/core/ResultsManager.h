#pragma once

#include "core/LevelResultBase.h"
#include "core/ResultEntry.h"
#include "core/ScoreLevelResult.h"
#include "lumora/DamagedFile.h"
#include "vantr/InternedString.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace vantr::game::core {

// The best-results tables and every level's play results, kept in one file
// that is written again after every change.
class ResultsManager
{
public:
    // Rows that rank the same stay in the order they were added.
    struct Ranking
    {
        bool operator()(const ResultEntry& a, const ResultEntry& b) const { return b.result->worse_than(*a.result); }
    };
    using Table = std::multiset<ResultEntry, Ranking>;

    // Level ids by their text, byte-wise.
    struct LevelOrder
    {
        bool operator()(const InternedString& a, const InternedString& b) const;
    };

    // Makes the folders of `path`, then reads it.
    ResultsManager(std::string path, int max_rows);
    virtual ~ResultsManager();

    // Reads the file; true when it was read in full. No file: false and
    // nothing changes. A damaged file is logged and kept aside, and an empty
    // file replaces it.
    bool load(const std::string& path);
    bool reload() { return load(m_path); }
    // The file a load found damaged and replaced (of the kind
    // kDamagedKind), handed over once to be told to the player.
    std::optional<lumora::DamagedFile> take_damage();
    static constexpr const char* kDamagedKind = "results";
    // Replaces the file in one step; false, with the error logged and the
    // previous file kept, when that fails.
    bool save(const std::string& path) const;
    bool save() const { return save(m_path); }
    const std::string& path() const { return m_path; }
    bool clear();

    // Adds the row under `key` and saves; answers the 1-based place of the
    // first row ranked the same as it, 0 when none is kept.
    int add(const std::string& key, const ResultEntry& entry);
    // At most `count` rows of the key's table, best first.
    std::vector<ResultEntry> best(const std::string& key, unsigned count) const;

    // Puts back one player's rows, best results and level results, as the
    // results file at `path` holds them (a restart snapshot's copy), and
    // saves: of the player's rows, those that differ between that file and
    // here are taken back, and every other row stays as it is. False, with
    // nothing changed and the fault logged naming the file, when that file
    // cannot be opened; throws, with nothing changed, when it is damaged.
    bool put_back_rows_of(const std::string& player_name, const std::string& path);

    // Appends the result to its level's list and saves.
    bool add_level_result(const std::shared_ptr<LevelResultBase>& result);
    // The level's score results, highest first (ties in the order added),
    // at most `max` of them.
    std::vector<std::shared_ptr<ScoreLevelResult>> level_results(const InternedString& level_id, unsigned max) const;
    // The 0-based place of that very result among its level's results; the
    // largest unsigned value when it is not there.
    unsigned level_place(const std::shared_ptr<LevelResultBase>& result) const;

private:
    using Tables = std::map<std::string, Table>;
    using LevelResults = std::map<InternedString, std::vector<std::shared_ptr<LevelResultBase>>, LevelOrder>;

    // False when the file cannot be opened; throws when it is damaged.
    static bool read_content(const std::string& path, Tables& tables, LevelResults& level_results);

    std::string m_path;
    int m_max_rows;
    Tables m_tables;
    LevelResults m_level_results;
    std::optional<lumora::DamagedFile> m_damage;
};

} // namespace vantr::game::core
