/*
 * Binds an object to a game and unbinds it. The game pointer is set before the joining hooks run
 * and cleared only after on_removed, so the hooks can use game().
 */
#include "logic/Obj.h"

#include "vantr/IStream.h"
#include "vantr/OStream.h"

namespace vantr::game::logic {

void Obj::write(io::OStream& stream) const
{
    stream.write_pod1(std::uint8_t{0});
}

void Obj::read(io::IStream& stream)
{
    std::uint8_t version = 0;
    stream.read_pod1(version);
    m_game = nullptr;
}

void Obj::attach(Game* game)
{
    m_game = game;
    on_added();
    connect_actions();
}

void Obj::attach_restored(Game* game)
{
    m_game = game;
    on_restored();
    connect_actions();
}

void Obj::detach()
{
    on_removed();
    m_game = nullptr;
}

} // namespace vantr::game::logic
