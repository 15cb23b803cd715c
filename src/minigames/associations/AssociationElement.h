#pragma once

#include "logic/AcceleratedMover.h"
#include "vantr/Dimensions2.h"
#include "vantr/Point2.h"
#include "lumora/gui/StaticText.h"

#include <string>

namespace Vorn {
class Graphics;
}

namespace vantr::associations {

class Associations;

// One text of the associations game in three looks (normal, active under
// the cursor, selected), each a text control of the host screen under the
// skin path prefix + "_normal", "_active", "_selected". It is hit inside
// its normal look's rectangle whatever look shows, and glides from place
// to place in a straight line driven by the answers' mover.
class AssociationElement
{
public:
    AssociationElement(Associations& game, const std::string& skin_prefix, const std::string& text_key);
    virtual ~AssociationElement();
    AssociationElement(const AssociationElement&) = delete;
    AssociationElement& operator=(const AssociationElement&) = delete;

    // Look first, then the move, then the shown look follows the position.
    virtual void update(float seconds);
    // Only the outline of the hit rectangle, with "debug/@draw_control_rect".
    virtual void draw(Vorn::Graphics& g);

    void set_text(const std::wstring& text);
    const math::Point2<int>& position() const { return m_position; }
    const math::Point2<int>& target() const { return m_target; }
    math::Dimensions2<int> dimensions() const;
    bool contains(const math::Point2<int>& point) const;
    bool is_moving() const { return m_position != m_target; }
    // Shows the one look the game's selection and the cursor call for.
    void update_look();
    // Puts the element at `p` at rest.
    void place(const math::Point2<int>& p);
    // Starts a move from where the element is now.
    void move_to(const math::Point2<int>& t);

    const lumora::StaticText& text_normal() const { return m_text_normal; }

private:
    Associations& m_owner;
    lumora::StaticText m_text_normal;
    lumora::StaticText m_text_active;
    lumora::StaticText m_text_selected;
    math::Point2<int> m_position;
    math::Point2<int> m_start;
    math::Point2<int> m_target;
    game::logic::AcceleratedMover m_mover;

    lumora::StaticText& current_text();
};

} // namespace vantr::associations
