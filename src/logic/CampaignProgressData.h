#pragma once

#include "logic/InventoryItem.h"

#include <string>
#include <vector>

namespace vantr::game::logic {

// The level logic's view of the player's campaign progress: the items
// carried from level to level, the fouls left and the score. The campaign
// implements it. The item and counter operations take a leading int the
// progress ignores (the game passes 0).
class CampaignProgressData
{
public:
    using Items = std::vector<InventoryItem>;

    virtual ~CampaignProgressData() = default;

    virtual const Items& items(int) const = 0;
    virtual void add_item(int, const std::string& name) = 0;
    virtual bool remove_item(int, const std::string& item) = 0;

    virtual int extra_count(int) const = 0;
    virtual void add_extra_count(int, int amount) = 0;
    virtual void subtract_extra_count(int, int amount) = 0;

    virtual int fouls_left(int) const = 0;
    virtual void add_fouls_left(int, int amount) = 0;
    virtual void subtract_fouls_left(int, int amount) = 0;

    // Kinds are the ScoreEvent values.
    virtual int score(int kind) const = 0;
    virtual void inc_score(int amount, int kind) = 0;
    virtual void dec_score(int amount, int kind) = 0;
};

} // namespace vantr::game::logic
