#pragma once

namespace vantr::game::gui {

// The games that the host's test buttons reach: the answer check of the
// games with a test button, the test mode of the game with a test check
// button. Each game implements what its button needs.
class TestableMiniGame
{
public:
    virtual ~TestableMiniGame() = default;

    virtual void check() {}
    virtual void set_testing(bool) {}
};

} // namespace vantr::game::gui
