/*
 * Keeps campaign progress in plain public fields that tests can set and read directly, ignoring
 * the leading int of the item, extra and foul calls, so all callers share one state.
 */
#pragma once

#include "logic/CampaignProgressData.h"

#include <algorithm>
#include <map>

namespace logic_test {

// The player's campaign progress as the tests set it: carried items, fouls
// left and score by kind. Each carried name is one item of its own.
class TestCampaignProgress : public vantr::game::logic::CampaignProgressData
{
public:
    const Items& items(int) const override
    {
        // Rebuilt from `names` on each call, so a reference returned earlier shows the new
        // contents. A name added twice gives two entries of count 1.
        carried.clear();
        for (const std::string& name : names)
            carried.push_back({name, 1});
        return carried;
    }
    void add_item(int, const std::string& name) override { names.push_back(name); }
    bool remove_item(int, const std::string& item) override
    {
        const auto found = std::find(names.begin(), names.end(), item);
        if (found == names.end())
            return false;
        names.erase(found);
        return true;
    }

    int extra_count(int) const override { return counter; }
    void add_extra_count(int, int amount) override { counter += amount; }
    // No lower bound is kept here or for fouls and scores: subtracting 2 from 0 leaves -2.
    void subtract_extra_count(int, int amount) override { counter -= amount; }

    int fouls_left(int) const override { return fouls; }
    void add_fouls_left(int, int amount) override { fouls += amount; }
    void subtract_fouls_left(int, int amount) override { fouls -= amount; }

    int score(int kind) const override
    {
        // Looked up with find() because operator[] would insert a missing kind and cannot be used
        // in a const method.
        const auto found = scores.find(kind);
        return found == scores.end() ? 0 : found->second;
    }
    void inc_score(int amount, int kind) override { scores[kind] += amount; }
    void dec_score(int amount, int kind) override { scores[kind] -= amount; }

    std::vector<std::string> names;
    int counter = 0;
    int fouls = 3;
    std::map<int, int> scores;

private:
    mutable Items carried;
};

} // namespace logic_test
