#pragma once

#include "vantr/Object.h"

namespace vantr::game::logic {

class Game;

// Everything that lives in a running level and takes part in its update,
// save and restore. The game owns its objects through shared pointers and
// attaches each one when it joins the level.
class Obj : public io::Object
{
public:
    void write(io::OStream& stream) const override;
    void read(io::IStream& stream) override;

    // Whether the object handled a click on it.
    virtual bool click() { return false; }
    virtual void update(float) {}
    virtual void on_added() {}
    virtual void on_removed() {}
    virtual void on_restored() {}
    virtual void connect_actions() {}

    // Joins a game: on_added, then connect_actions.
    void attach(Game* game);
    // Joins a game it was restored into: on_restored, then connect_actions.
    void attach_restored(Game* game);
    // Leaves the game: on_removed, then no game.
    void detach();

    Game* game() const { return m_game; }

protected:
    Obj() = default;
    Obj(const Obj& other) : io::Object(other) {}  // a copy belongs to no game
    Obj& operator=(const Obj&) = delete;

    Game* m_game = nullptr;
};

} // namespace vantr::game::logic
