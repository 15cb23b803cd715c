#pragma once

#include <map>
#include <memory>
#include <ostream>
#include <string>

namespace vantr::lumora::quests {

class Quest;
class QuestsEvents;

// Every quest of the game by name. Quests point back at their map, so a map
// stays where it was made.
class QuestMap
{
public:
    using Quests = std::map<std::string, std::shared_ptr<Quest>>;

    QuestMap() = default;
    QuestMap(const QuestMap&) = delete;
    QuestMap& operator=(const QuestMap&) = delete;

    // Reads the quests file into the map; a file that cannot be read or has
    // no "quests" element leaves the map as it was.
    void load(const std::string& file_name);
    // Writes the map in the quests file's layout; with `with_texts` false
    // the headers and spoken texts are left out. An empty map writes nothing.
    void write(std::ostream& stream, bool with_texts) const;

    const Quests& quests() const { return m_quests; }
    Quest* quest(const std::string& name) const;
    // Stores the quest under its name, replacing one of the same name.
    void add(const std::shared_ptr<Quest>& quest);
    void erase(Quests::const_iterator position) { m_quests.erase(position); }
    void clear() { m_quests.clear(); }

    // The enabling pass of every quest, in name order.
    void update(QuestsEvents& events);
    // False while some quest other than "open_all_locations" is not done and
    // has sub quests enabled.
    bool all_locations_open() const;

private:
    Quests m_quests;
};

} // namespace vantr::lumora::quests
