#pragma once

#include <string>
#include <vector>

namespace vantr::game::logic {

// The level logic's view of the player's campaign progress: the items
// carried from level to level, the ghosts left and the score. The campaign
// implements it; every operation takes a leading int the logic passes as 0.
class CampaignProgressData
{
public:
    // Item records begin with the item's name; here they are just that.
    using Items = std::vector<std::string>;

    virtual ~CampaignProgressData() = default;

    virtual const Items& carried_items(int) const = 0;
    virtual void add_item(int, const std::string& name) = 0;
    virtual bool remove_item(int, const std::string& item) = 0;

    virtual int first_counter(int) const = 0;
    virtual void add_first_counter(int, int amount) = 0;
    virtual void sub_first_counter(int, int amount) = 0;

    virtual int ghosts(int) const = 0;
    virtual void add_ghosts(int, int amount) = 0;
    virtual void sub_ghosts(int, int amount) = 0;

    virtual int score(int, int kind) const = 0;
    virtual void inc_score(int, int amount, int kind) = 0;
    virtual void dec_score(int, int amount, int kind) = 0;
};

} // namespace vantr::game::logic
