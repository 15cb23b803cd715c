#pragma once

#include "vantr/Point2.h"

namespace vantr::game::logic {

class Game;
class MaterialObj;

// Clicks of the differences mode: the scene is shown in level windows 0 and
// 1, and a click on either copy of an object that differs between them
// takes it. The clicker has no state of its own.
class DifferencesClicker
{
public:
    explicit DifferencesClicker(Game& game) : m_game(&game) {}
    DifferencesClicker(const DifferencesClicker&) = delete;
    DifferencesClicker& operator=(const DifferencesClicker&) = delete;

    // Whether the click at the screen point was handled (else a bad click);
    // a point outside every level window counts as handled.
    bool click(const math::Point2<float>& point);

private:
    // Whether window `window` holds an object of `obj`'s name at the same
    // plane and offset point.
    bool has_twin(int window, const MaterialObj& obj) const;
    // An inventory item is added and taken at once; whether it was one.
    bool take_item(MaterialObj& obj);

    Game* m_game;
};

} // namespace vantr::game::logic
