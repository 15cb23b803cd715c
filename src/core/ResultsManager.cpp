#include "core/ResultsManager.h"

#include "core/AutosaveFolders.h"
#include "core/PlayerFile.h"
#include "logic/ListCount.h"
#include "vantr/AbstractFile.h"
#include "vantr/Expect.h"
#include "vantr/File.h"
#include "vantr/FileFolders.h"
#include "vantr/IArcStream.h"
#include "vantr/LogChannel.h"
#include "vantr/StreamHandles.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <iterator>
#include <limits>
#include <typeinfo>
#include <ostream>
#include <utility>

namespace vantr::game::core {

namespace {

// The least each record takes in the stream, so that a damaged count
// cannot make the reader allocate beyond the file.
constexpr std::size_t kTableBytes = 8;   // key length, row count
constexpr std::size_t kRowBytes = 16;    // version, name length, handle
constexpr std::size_t kLevelBytes = 8;   // id length, result count
constexpr std::size_t kHandleBytes = 8;  // object identity, count identity

// A skipped object of an unknown class leaves a row without result: the
// soft failure of the skip is not raised, and the row is dropped.
constexpr std::uint32_t kReadFailures = io::Stream::badbit | io::Stream::failbit;

const char* text_of(const InternedString& text)
{
    return text.c_str() ? text.c_str() : "";
}

bool ranked_same(const ResultEntry& a, const ResultEntry& b)
{
    return !a.result->worse_than(*b.result) && !b.result->worse_than(*a.result);
}

const PlayResultI& result_of(const ResultEntry& row)
{
    return *row.result;
}

const PlayResultI& result_of(const std::shared_ptr<LevelResultBase>& result)
{
    return *result;
}

// Takes a row of `rows` holding the same result as `result` (of its class,
// ranked the same) out of them; false when none does.
template <class Row>
bool take_same(std::vector<Row>& rows, const PlayResultI& result)
{
    const auto same = std::find_if(rows.begin(), rows.end(), [&](const Row& row) {
        const PlayResultI& other = result_of(row);
        return typeid(other) == typeid(result) && other.equals(result);
    });
    if (same == rows.end())
        return false;
    rows.erase(same);
    return true;
}

} // namespace

bool ResultsManager::LevelOrder::operator()(const InternedString& a, const InternedString& b) const
{
    return std::strcmp(text_of(a), text_of(b)) < 0;
}

ResultsManager::ResultsManager(std::string path, int max_rows) : m_path(std::move(path)), m_max_rows(max_rows)
{
    create_file_folders(m_path);
    load(m_path);
}

ResultsManager::~ResultsManager() = default;

bool ResultsManager::load(const std::string& path)
{
    if (!File::exists(path))
        return false;
    try {
        return read_content(path, m_tables, m_level_results);
    } catch (const std::exception& error) {
        m_damage = lumora::DamagedFile{kDamagedKind, path, PlayerFile::keep_damaged(path, error.what())};
        clear();
        return false;
    }
}

std::optional<lumora::DamagedFile> ResultsManager::take_damage()
{
    return std::exchange(m_damage, std::nullopt);
}

bool ResultsManager::read_content(const std::string& path, Tables& tables, LevelResults& level_results)
{
    io::IArcStream in;
    in.open(path, AbstractFile::kIn | AbstractFile::kBinary, 0);
    if (!in.buffer())
        return false;  // not readable now, which does not make it damaged
    in.exceptions(kReadFailures);  // raises a header that could not be read
    std::int32_t version = 0;
    in.read_pod4(version);

    tables.clear();
    std::uint32_t table_count = 0;
    logic::read_list_count(in, table_count, kTableBytes);
    for (std::uint32_t t = 0; t < table_count; ++t) {
        std::string key;
        io::read_string(in, key);
        Table table;
        std::uint32_t rows = 0;
        logic::read_list_count(in, rows, kRowBytes);
        for (std::uint32_t r = 0; r < rows; ++r) {
            std::int32_t row_version = 0;
            in.read_pod4(row_version);
            ResultEntry row;
            io::read_string(in, row.name);
            io::read_handle(in, row.result);
            if (row.result)
                table.insert(std::move(row));
        }
        tables[key] = std::move(table);
    }

    level_results.clear();
    std::uint32_t levels = 0;
    logic::read_list_count(in, levels, kLevelBytes);
    for (std::uint32_t l = 0; l < levels; ++l) {
        InternedString level_id;
        io::read_interned(in, level_id);
        std::vector<std::shared_ptr<LevelResultBase>> list;
        std::uint32_t count = 0;
        logic::read_list_count(in, count, kHandleBytes);
        for (std::uint32_t i = 0; i < count; ++i) {
            std::shared_ptr<LevelResultBase> result;
            io::read_handle(in, result);
            if (result)
                list.push_back(std::move(result));
        }
        // Any level's id, whatever its campaign names it ("1;2", "l_3"); one
        // that could name no level's folder is dropped with its results.
        if (AutosaveFolders::valid_level_id(level_id))
            level_results[level_id] = std::move(list);
    }
    return true;
}

bool ResultsManager::save(const std::string& path) const
{
    try {
        PlayerFile::save(path, [this](io::OStream& out) {
            out.write_pod4(std::int32_t{0});
            logic::write_list_count(out, m_tables.size());
            for (const auto& [key, table] : m_tables) {
                io::write_string(out, key);
                logic::write_list_count(out, table.size());
                for (const ResultEntry& row : table) {
                    out.write_pod4(std::int32_t{0});
                    io::write_string(out, row.name);
                    io::write_handle(out, row.result);
                }
            }
            logic::write_list_count(out, m_level_results.size());
            for (const auto& [level_id, list] : m_level_results) {
                io::write_interned(out, level_id);
                logic::write_list_count(out, list.size());
                for (const auto& result : list)
                    io::write_handle(out, result);
            }
        });
        return true;
    } catch (const std::exception& error) {
        LogChannel::unnamed_error().entry() << error.what() << std::endl;
        return false;
    }
}

bool ResultsManager::clear()
{
    m_tables.clear();
    m_level_results.clear();
    return save();
}

int ResultsManager::add(const std::string& key, const ResultEntry& entry)
{
    if (!VANTR_EXPECT(entry.result))
        return 0;
    Table& table = m_tables[key];
    const bool fresh = table.empty();
    table.insert(entry);
    if (!fresh)
        while (table.size() > static_cast<std::size_t>(std::max(m_max_rows, 0)))
            table.erase(std::prev(table.end()));
    save();
    int place = 1;
    for (const ResultEntry& row : table) {
        if (ranked_same(row, entry))
            return place;
        ++place;
    }
    return 0;
}

std::vector<ResultEntry> ResultsManager::best(const std::string& key, unsigned count) const
{
    std::vector<ResultEntry> rows;
    const auto found = m_tables.find(key);
    if (found == m_tables.end())
        return rows;
    for (const ResultEntry& row : found->second) {
        if (rows.size() >= count)
            break;
        rows.push_back(row);
    }
    return rows;
}

bool ResultsManager::put_back_rows_of(const std::string& player_name, const std::string& path)
{
    Tables tables;
    LevelResults level_results;
    if (!read_content(path, tables, level_results)) {
        LogChannel::unnamed_error().entry() << "results file '" << path << "' cannot be read" << std::endl;
        return false;
    }
    const auto own_row = [&](const ResultEntry& row) { return row.name == player_name; };
    const auto own_result = [&](const std::shared_ptr<LevelResultBase>& result) {
        return player_name == text_of(result->player_name());
    };

    // A table or a level the copy holds no rows of was filled since, with
    // the default rows first, which are nobody's play, though a player may
    // be named like one: it stays as it is. Elsewhere the player's rows
    // that differ between the copy and now are taken back: those only now
    // go, those only in the copy come back (ranked after the rows ranked
    // the same, as rows added again are; a table that grows beyond its size
    // drops the player's last rows, never another player's).
    for (const auto& [key, table] : tables) {
        if (table.empty())
            continue;
        std::vector<ResultEntry> back;
        std::copy_if(table.begin(), table.end(), std::back_inserter(back), own_row);
        Table& here = m_tables[key];
        std::erase_if(here, [&](const ResultEntry& row) { return own_row(row) && !take_same(back, *row.result); });
        here.insert(back.begin(), back.end());
        while (here.size() > static_cast<std::size_t>(std::max(m_max_rows, 0)) && own_row(*std::prev(here.end())))
            here.erase(std::prev(here.end()));
        if (here.empty())
            m_tables.erase(key);
    }
    for (const auto& [level_id, list] : level_results) {
        if (list.empty())
            continue;
        std::vector<std::shared_ptr<LevelResultBase>> back;
        std::copy_if(list.begin(), list.end(), std::back_inserter(back), own_result);
        auto& here = m_level_results[level_id];
        std::erase_if(here, [&](const auto& result) { return own_result(result) && !take_same(back, *result); });
        here.insert(here.end(), back.begin(), back.end());
        if (here.empty())
            m_level_results.erase(level_id);
    }
    save();
    return true;
}

bool ResultsManager::add_level_result(const std::shared_ptr<LevelResultBase>& result)
{
    if (!VANTR_EXPECT(result))
        return false;
    m_level_results[result->level_id()].push_back(result);
    return save();
}

std::vector<std::shared_ptr<ScoreLevelResult>> ResultsManager::level_results(const InternedString& level_id,
                                                                           unsigned max) const
{
    std::vector<std::shared_ptr<ScoreLevelResult>> scores;
    const auto found = m_level_results.find(level_id);
    if (found == m_level_results.end())
        return scores;
    for (const auto& result : found->second)
        if (auto score = std::dynamic_pointer_cast<ScoreLevelResult>(result))
            scores.push_back(std::move(score));
    std::stable_sort(scores.begin(), scores.end(),
                     [](const auto& a, const auto& b) { return a->score() > b->score(); });
    if (scores.size() > max)
        scores.resize(max);
    return scores;
}

unsigned ResultsManager::level_place(const std::shared_ptr<LevelResultBase>& result) const
{
    if (result) {
        const auto scores = level_results(result->level_id(), std::numeric_limits<unsigned>::max());
        for (std::size_t i = 0; i < scores.size(); ++i)
            if (scores[i] == result)
                return static_cast<unsigned>(i);
    }
    return std::numeric_limits<unsigned>::max();
}

} // namespace vantr::game::core
