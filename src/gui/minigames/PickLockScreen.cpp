/*
 * Tilts the pick-lock game's plane while a developer button is held. Each step reads the normal
 * from the game, lets the held buttons choose a target axis, goes part of the way and writes the
 * result back, so the panel keeps no copy of the normal between steps.
 */
#include "gui/minigames/PickLockScreen.h"

#include "minigames/common/PickLockPanelGame.h"
#include "lumora/ConfigValueReadOnly.h"

#include <cmath>

namespace vantr::game::gui {

namespace {

const lumora::ConfigValueReadOnly<bool> g_cheating("debug/@cheating", false);

using Vector = math::Point3<float>;

Vector negated(const Vector& v)
{
    return {-v.x, -v.y, -v.z};
}

bool held(const lumora::ImageTextPushButton& button)
{
    return button.image_state() == lumora::BasicButton::kSelected;
}

} // namespace

PickLockScreen::PickLockScreen(lumora::Control& root, PickLockPanelGame& game, const std::string& skin_path)
    : m_game(game),
      m_x_up(root, skin_path + "/plane_normal_inc_along_x"),
      m_x_down(root, skin_path + "/plane_normal_dec_along_x"),
      m_y_up(root, skin_path + "/plane_normal_inc_along_y"),
      m_y_down(root, skin_path + "/plane_normal_dec_along_y")
{
    if (g_cheating.value())
        return;
    for (lumora::ImageTextPushButton* button : {&m_x_up, &m_x_down, &m_y_up, &m_y_down})
        button->hide();
}

// The normal turns towards the held button's axis by dt of the way and is
// made unit length again; a later held button wins.
void PickLockScreen::step(float dt)
{
    if (!g_cheating.value())
        return;
    const Vector normal = m_game.plane_normal();
    Vector target = normal;
    if (held(m_x_up))
        target = m_game.plane_side();
    if (held(m_x_down))
        target = negated(m_game.plane_side());
    if (held(m_y_up))
        target = m_game.plane_up();
    if (held(m_y_down))
        target = negated(m_game.plane_up());
    // With no button held, or with the normal already on the target, the game's value is not
    // written again.
    if (target.x == normal.x && target.y == normal.y && target.z == normal.z)
        return;
    // With dt 0.1, normal (0, 0, 1) and side (1, 0, 0), moved is (0.1, 0, 0.9) with a length of
    // about 0.906, which gives about (0.11, 0, 0.99). dt is not clamped; at 1 the normal lands on
    // the target.
    const Vector moved{normal.x + (target.x - normal.x) * dt, normal.y + (target.y - normal.y) * dt,
                       normal.z + (target.z - normal.z) * dt};
    const float length = std::sqrt(moved.x * moved.x + moved.y * moved.y + moved.z * moved.z);
    // Half way between opposite directions there is no plane to keep.
    if (length == 0)
        return;
    m_game.set_plane_normal({moved.x / length, moved.y / length, moved.z / length});
}

} // namespace vantr::game::gui
