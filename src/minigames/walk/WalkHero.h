#pragma once

#include "minigames/walk/WalkPerson.h"

namespace vantr::walk {

// The player's person: while the left button is held it walks to the cursor
// and turns toward it; on release it stops where it is. While the game is
// edited it stays at its start.
class WalkHero : public WalkPerson
{
public:
    void update(float seconds) override;
    void on_select_press() override;
    void on_select_release() override;
    // With the developer switch, a jump to the cursor keeping the facing.
    void on_context_press() override;
    void reset() override;
    std::shared_ptr<Vorn::MemoryImage> image() const override;

private:
    void developer_keys(float seconds);

    bool m_select_pressed = false;
};

} // namespace vantr::walk
