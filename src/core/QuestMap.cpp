/*
 * Owns the quests by name, reads and writes them as XML, and runs their enabling pass. Loading
 * merges into the map: quests of the file replace those of the same name but inherit their state,
 * and quests the file lacks stay.
 */
#include "core/QuestMap.h"

#include "core/Quest.h"
#include "core/QuestsFile.h"
#include "lumora/xml/Document.h"

namespace vantr::lumora::quests {

void QuestMap::load(const std::string& file_name)
{
    xml::Document document;
    if (!document.load(file_name))
        return;
    const auto root = document.find_node("quests");
    if (!root)
        return;
    for (const auto& element : root->children) {
        const std::shared_ptr<Quest> quest = read_quest(*element, *this);
        // The state must be taken before add(), which drops the map's hold on the older quest.
        if (const Quest* older = this->quest(quest->name()))
            quest->take_state(*older);
        add(quest);
    }
}

void QuestMap::write(std::ostream& stream, bool with_texts) const
{
    if (m_quests.empty())
        return;
    stream << "<quests>" << std::endl << std::endl;
    for (const auto& [name, quest] : m_quests)
        write_quest(stream, *quest, 2, with_texts);
    stream << std::endl << "</quests>";
}

Quest* QuestMap::quest(const std::string& name) const
{
    const auto found = m_quests.find(name);
    return found == m_quests.end() ? nullptr : found->second.get();
}

void QuestMap::add(const std::shared_ptr<Quest>& quest)
{
    m_quests[quest->name()] = quest;
}

void QuestMap::update(QuestsEvents& events)
{
    for (const auto& [name, quest] : m_quests)
        quest->update(events);
}

bool QuestMap::all_locations_open() const
{
    // A quest with status 0 and no enabled sub quests does not count against the result, so an
    // empty map gives true.
    for (const auto& [name, quest] : m_quests)
        if (name != "open_all_locations" && quest->status() == 0 && !quest->enabled_sub_quests().empty())
            return false;
    return true;
}

} // namespace vantr::lumora::quests
