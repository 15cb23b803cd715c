#pragma once

#include "logic/ApproachMover.h"

#include "vantr/Point2.h"

#include <memory>
#include <vector>

namespace Vorn {
class Graphics;
}

namespace vantr::froblin {

class Froblin;
class FroblinElement;

// A row or column that has left the board: the line the player drags, or a
// column falling into the holes left by a disappearance. Its offset is the
// pixel coordinate, along the line, of element 0's top-left corner.
class FroblinLine
{
public:
    static constexpr int kHorizontal = 0;
    static constexpr int kVertical = 1;

    FroblinLine(Froblin& owner, bool user);
    ~FroblinLine();
    FroblinLine(const FroblinLine&) = delete;
    FroblinLine& operator=(const FroblinLine&) = delete;

    // The unit step along the line and across it.
    math::Point2<int> along() const;
    math::Point2<int> across() const;

    math::Point2<float> element_position(int i) const;
    // Where element 0 stands once the line is at its target cell.
    float target_offset() const;
    void start_move(int target);
    // True once the line stands on its target.
    bool update(float dt);
    void draw(Vorn::Graphics& g);

    bool user() const { return m_user; }
    int direction() const { return m_direction; }
    void set_direction(int direction) { m_direction = direction; }
    int index() const { return m_index; }
    void set_index(int index) { m_index = index; }
    float offset() const { return m_offset; }
    void set_offset(float offset) { m_offset = offset; }
    int target() const { return m_target; }
    bool moving() const { return m_moving; }
    std::vector<std::shared_ptr<FroblinElement>>& elements() { return m_elements; }
    const std::vector<std::shared_ptr<FroblinElement>>& elements() const { return m_elements; }

private:
    Froblin& m_owner;
    int m_direction = kHorizontal;
    bool m_user;
    float m_offset = 0;
    int m_index = 0;
    std::vector<std::shared_ptr<FroblinElement>> m_elements;
    bool m_moving = false;
    int m_target = 0;
    game::logic::ApproachMover m_mover;
};

} // namespace vantr::froblin
