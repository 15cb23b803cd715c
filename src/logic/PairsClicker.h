#pragma once

#include "vantr/Point2.h"

#include <memory>

namespace vantr::io {
class IStream;
class OStream;
}

namespace vantr::game::logic {

class Game;
class MaterialObj;
class TasksListPairs;

// Clicks of the pairs mode: the first click selects an object, a click on its
// partner takes both; inventory items are taken at once.
class PairsClicker
{
public:
    explicit PairsClicker(Game& game) : m_game(&game) {}
    PairsClicker(const PairsClicker&) = delete;
    PairsClicker& operator=(const PairsClicker&) = delete;

    // Whether the click at the screen point was handled (else a bad click).
    bool click(const math::Point2<float>& point);

    // The object selected as the first of a pair; empty when none.
    const std::weak_ptr<MaterialObj>& first() const { return m_first; }

    void write(io::OStream& stream) const;
    void read(io::IStream& stream);

private:
    // Whether a click on `hit` takes it together with the selected `first`.
    bool takes_pair(const TasksListPairs& pairs, MaterialObj& hit, MaterialObj& first) const;
    // Whether the object may be selected as the first of a pair.
    bool selectable(MaterialObj& obj) const;

    Game* m_game;
    std::weak_ptr<MaterialObj> m_first;
};

} // namespace vantr::game::logic
