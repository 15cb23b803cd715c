/*
 * Shows one text through three controls, of which update_look() leaves a single one visible, and
 * moves it across the screen. place() and move_to() set the start and target points, and update()
 * turns the mover's distance into a position between them. The owning game is kept by reference
 * and decides the look, so it must outlive the element.
 */
#include "minigames/associations/AssociationElement.h"

#include "minigames/associations/Associations.h"
#include "minigames/associations/AssociationsSettings.h"

#include "framework/graphics/Graphics.h"
#include "vantr/Box2.h"
#include "lumora/ConfigValueReadOnly.h"
#include "lumora/gui/BasicScreen.h"
#include "lumora/gui/Skin.h"

namespace vantr::associations {

namespace {

const lumora::ConfigValueReadOnly<bool> g_draw_control_rect("debug/@draw_control_rect", false);

math::Point2<float> to_float(const math::Point2<int>& p)
{
    return {static_cast<float>(p.x), static_cast<float>(p.y)};
}

} // namespace

AssociationElement::AssociationElement(Associations& game, const std::string& skin_prefix,
                                       const std::string& text_key)
    : m_owner(game),
      m_text_normal(game.settings().screen->control(), skin_prefix + "_normal"),
      m_text_active(game.settings().screen->control(), skin_prefix + "_active"),
      m_text_selected(game.settings().screen->control(), skin_prefix + "_selected")
{
    set_text(lumora::skin()->text(text_key));
    update_look();
}

AssociationElement::~AssociationElement() = default;

void AssociationElement::set_text(const std::wstring& text)
{
    // Hidden looks are filled and fitted too, since any of them may be shown next.
    for (lumora::StaticText* look : {&m_text_normal, &m_text_active, &m_text_selected}) {
        look->set_text(text);
        look->fit_to_text();
    }
}

math::Dimensions2<int> AssociationElement::dimensions() const
{
    return m_text_normal.dimensions();
}

bool AssociationElement::contains(const math::Point2<int>& point) const
{
    return math::Box2<int>::from_position_dimensions(m_position, dimensions()).contains(point);
}

// Selection is tested first, so a selected element under the cursor still looks selected.
lumora::StaticText& AssociationElement::current_text()
{
    if (m_owner.is_selected(*this))
        return m_text_selected;
    if (m_owner.is_active(*this))
        return m_text_active;
    return m_text_normal;
}

void AssociationElement::update_look()
{
    m_text_normal.hide();
    m_text_active.hide();
    m_text_selected.hide();
    current_text().set_visible(true);
}

void AssociationElement::place(const math::Point2<int>& p)
{
    // With all three points equal, is_moving() is false and update() skips the move.
    m_position = m_start = m_target = p;
    current_text().set_position(p);
}

void AssociationElement::move_to(const math::Point2<int>& t)
{
    m_start = m_position;
    m_target = t;
    // The mover runs along the length of the path: from (0, 0) to (30, 40) that is 50.
    const float distance = math::length(to_float(t - m_start));
    m_mover.start(0, distance, m_owner.settings().answers_mover);
}

void AssociationElement::update(float seconds)
{
    update_look();
    // Equal points are skipped, as a path of no length has no direction. On the path above, a
    // mover value of 25 gives (15, 20). The casts drop fractions, so the end of the move stores
    // the exact target.
    if (m_start != m_target) {
        m_mover.update(seconds);
        const math::Vector2<float> along = math::normalized(to_float(m_target - m_start)) * m_mover.value();
        m_position = m_start + math::Point2<int>{static_cast<int>(along.x), static_cast<int>(along.y)};
        if (m_mover.done())
            m_start = m_position = m_target;
    }
    current_text().set_position(m_position);
}

void AssociationElement::draw(Vorn::Graphics& g)
{
    if (!g_draw_control_rect.value())
        return;
    g.SetColor(Vorn::Color(255, 255, 255, 255));
    const math::Dimensions2<int> size = dimensions();
    g.DrawRect(m_position.x, m_position.y, size.width, size.height);
}

} // namespace vantr::associations
