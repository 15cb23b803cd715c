#pragma once

#include "logic/CampaignProgressData.h"

#include <algorithm>
#include <map>

namespace logic_test {

// The player's campaign progress as the tests set it: carried items, ghosts
// and score by kind.
class TestCampaignProgress : public vantr::game::logic::CampaignProgressData
{
public:
    const Items& carried_items(int) const override { return items; }
    void add_item(int, const std::string& name) override { items.push_back(name); }
    bool remove_item(int, const std::string& item) override
    {
        const auto found = std::find(items.begin(), items.end(), item);
        if (found == items.end())
            return false;
        items.erase(found);
        return true;
    }

    int first_counter(int) const override { return counter; }
    void add_first_counter(int, int amount) override { counter += amount; }
    void sub_first_counter(int, int amount) override { counter -= amount; }

    int ghosts(int) const override { return ghosts_left; }
    void add_ghosts(int, int amount) override { ghosts_left += amount; }
    void sub_ghosts(int, int amount) override { ghosts_left -= amount; }

    int score(int, int kind) const override
    {
        const auto found = scores.find(kind);
        return found == scores.end() ? 0 : found->second;
    }
    void inc_score(int, int amount, int kind) override { scores[kind] += amount; }
    void dec_score(int, int amount, int kind) override { scores[kind] -= amount; }

    Items items;
    int counter = 0;
    int ghosts_left = 3;
    std::map<int, int> scores;
};

} // namespace logic_test
