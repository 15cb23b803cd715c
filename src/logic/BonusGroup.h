#pragma once

#include "logic/GamePacketClient.h"
#include "logic/Obj.h"

#include <memory>
#include <utility>
#include <vector>

namespace vantr::game::logic {

class GameAction;
class MaterialObj;

// The bonus groups: the level's task elements are cut into as many equal
// portions as there are groups, and as the player completes them a group
// of open elements (output group 1 of the task list) is picked, to be taken
// in ascending order. Completing the group pays its prize (action 28);
// completing anything else meanwhile fails it (29). A take out of order is
// held back until the player confirms it (30, answered by 31). A level
// without the bonus, or without a task list, removes it at once.
class BonusGroup : public Obj
{
public:
    BonusGroup() = default;
    // Copies the counts and the held-back takes; the copy subscribes when it
    // joins a game.
    BonusGroup(const BonusGroup& other)
        : Obj(other), m_groups_started(other.m_groups_started), m_erased(other.m_erased), m_pending(other.m_pending)
    {
    }

    void write(io::OStream& stream) const override;
    void read(io::IStream& stream) override;

    void update(float dt) override;
    void on_added() override;
    void on_restored() override;

    int groups_started() const { return m_groups_started; }
    int erased() const { return m_erased; }

private:
    void connect();
    void on_erase_from_task(GameAction& action);
    void on_before_take(GameAction& action);
    void on_confirm_take(GameAction& action);
    void fail();

    GamePacketClient m_packet_client;
    int m_groups_started = 0;
    int m_erased = 0;
    // The objects whose take was held back, in the order they were, each once.
    std::vector<std::pair<const Obj*, std::weak_ptr<MaterialObj>>> m_pending;
};

} // namespace vantr::game::logic
