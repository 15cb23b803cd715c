#pragma once

#include "vantr/Object.h"

namespace vantr::game::logic {

class Game;

// Decides when a running level is won or lost. The game checks it once per
// frame and saves it with the level; a person handing the player a task list
// of its own holds the automatic completion until that list is done.
class Mission : public io::Object
{
public:
    static constexpr int kRunning = 1;
    static constexpr int kComplete = 2;
    static constexpr int kFailed = 3;

    Mission() = default;
    Mission(const Mission& other) = default;
    Mission& operator=(const Mission&) = delete;

    void write(io::OStream& stream) const override;
    void read(io::IStream& stream) override;

    // Once per frame: completion when no task is left (unless held), failure
    // when the player has no ghost left.
    virtual void check();

    // Complete; the first time only, action 17 is posted.
    void complete();
    void fail() { m_status = kFailed; }
    void hold() { m_hold = true; }
    void release() { m_hold = false; }

    int status() const { return m_status; }
    bool held() const { return m_hold; }

    // The game that took the mission over; not saved.
    void set_game(Game* game) { m_game = game; }
    Game* game() const { return m_game; }

private:
    Game* m_game = nullptr;
    int m_status = kRunning;
    bool m_hold = false;
};

} // namespace vantr::game::logic
