/*
 * Answers questions about the player's items and changes them, but keeps no items here: they live
 * in list 0 of the game's campaign data. Without campaign data, adding does nothing, removing
 * reports false and searches find nothing. The key searches also need the catalogue, which knows
 * the keys of each item.
 */
#include "logic/Inventory.h"

#include "logic/CampaignProgressData.h"
#include "logic/Game.h"
#include "logic/KeysHolder.h"
#include "logic/ObjsDataManager.h"
#include "vantr/IStream.h"
#include "vantr/OStream.h"

namespace vantr::game::logic {

void Inventory::add(const std::string& name)
{
    if (CampaignProgressData* data = m_game->campaign_data())
        data->add_item(0, name);
}

bool Inventory::remove(const std::string& item)
{
    CampaignProgressData* data = m_game->campaign_data();
    return data && data->remove_item(0, item);
}

bool Inventory::contains(const std::string& name) const
{
    const CampaignProgressData* data = m_game->campaign_data();
    if (!data)
        return false;
    for (const InventoryItem& item : data->items(0))
        if (item.name == name)
            return true;
    return false;
}

const std::string* Inventory::item_with_key(const std::string& key) const
{
    const CampaignProgressData* data = m_game->campaign_data();
    const ObjsDataManager* catalogue = m_game->objs_data_manager().get();
    if (!data || !catalogue)
        return nullptr;
    const KeysHolder keys(key);
    // Names the catalogue lacks are skipped before their data is asked for. The first match in
    // list order wins, and the pointer returned is good only while the item list stays unchanged.
    for (const InventoryItem& item : data->items(0))
        if (catalogue->exist(item.name) && catalogue->obj_data(item.name)->contain_keys(*catalogue, keys))
            return &item.name;
    return nullptr;
}

bool Inventory::has_item_with_keys(const std::string& key) const
{
    return item_with_key(key) != nullptr;
}

bool Inventory::take_item_with_keys(const std::string& key)
{
    const std::string* item = item_with_key(key);
    if (!item)
        return false;
    const std::string name = *item;  // the list changes under the removal
    return m_game->campaign_data()->remove_item(0, name);
}

void Inventory::write(io::OStream& stream) const
{
    // Only the version byte, since the items belong to the campaign data. Game::read_items()
    // expects it at this place in the level's save.
    stream.write_pod1(std::uint8_t{0});
}

void Inventory::read(io::IStream& stream)
{
    std::uint8_t version = 0;
    stream.read_pod1(version);
}

} // namespace vantr::game::logic
