/*
 * Keeps one small ghost for each foul still to be set off, and moves and draws them. The
 * constructor reads places and timing from the skin once, draw tops the list up to the game's
 * count, and take_ghost gives the last ghost away. As draw refills the list, the game's count must
 * have gone down by the next frame, or the ghost taken is replaced.
 */
#include "gui/level/FoulsPanel.h"

#include "gui/level/GameDesktop.h"
#include "gui/level/Ghost.h"
#include "logic/Game.h"
#include "vantr/Expect.h"
#include "lumora/ValueParsers.h"
#include "lumora/gui/Skin.h"

#include "framework/graphics/MemoryImage.h"

namespace vantr::game::gui {

namespace {

// Must stay above g_ghost, which is built from it: globals of one file are initialised in the
// order of their definitions.
const std::string g_path = "menu/game/interface/fouls";
const std::string g_ghost = g_path + "/ghost";

math::Point2<float> corner(lumora::Skin& skin, const char* name)
{
    const math::Point2<int> p = math::point2i_from_str(skin.string(g_path, name));
    return {float(p.x), float(p.y)};
}

} // namespace

FoulsPanel::FoulsPanel(GameDesktop& desktop)
    : m_desktop(desktop), m_active(lumora::skin()->value_exist(g_ghost, "speed_average"))
{
    // The geometry stays unread here, which is why draw and rect test m_active first.
    if (!m_active)
        return;
    lumora::Skin& skin = *lumora::skin();
    m_position = skin.position(g_path);
    m_dimensions = skin.dimensions(g_path);
    m_p0 = corner(skin, "p0");
    m_p1 = corner(skin, "p1");
    m_p2 = corner(skin, "p2");
    m_speed_average = skin.float_value(g_ghost, "speed_average");
    m_scale_time = skin.float_value(g_ghost, "scale_time");
    m_wait_time_min = skin.float_value(g_ghost, "wait_time_min");
    m_wait_time_max = skin.float_value(g_ghost, "wait_time_max");
}

FoulsPanel::~FoulsPanel() = default;

void FoulsPanel::add_ghost()
{
    lumora::Skin& skin = *lumora::skin();
    auto ghost = std::make_shared<Ghost>(&m_desktop, m_scale_time);
    Ghost::Image image = skin.image_by_path("data/gui/images/ghost");
    // A row count of 0 or less becomes 1, and it is set before the image goes to the ghost.
    if (image)
        image->mNumRows = std::max(skin.int_value(g_ghost, "num_rows"), 1);
    ghost->set_area(image, skin.float_value(g_ghost, "time_animation"), m_p0, m_p1, m_p2);
    ghost->set_motion(m_speed_average, m_wait_time_min, m_wait_time_max, 5);
    m_ghosts.push_back(std::move(ghost));
}

void FoulsPanel::draw(Vorn::Graphics& graphics, float dt)
{
    if (!m_active)
        return;
    // Ghosts beyond the count stay: only a foul takes one away.
    const std::size_t held = std::size_t(std::max(m_desktop.game().ghosts_left(), 0));
    // With 5 held and 3 in the list, two are added; with 2 held, the list stays at 3.
    while (m_ghosts.size() < held)
        add_ghost();
    const float error = m_desktop.game().error_meter().error();
    for (const auto& ghost : m_ghosts) {
        ghost->update(dt);
        if (ghost->error_level() != error)
            ghost->set_error_level(error);
    }
    for (const auto& ghost : m_ghosts)
        ghost->draw(graphics);
}

std::shared_ptr<Ghost> FoulsPanel::take_ghost()
{
    if (!VANTR_EXPECT(!m_ghosts.empty()))
        return nullptr;
    // Moved out before pop_back, so that the ghost outlives its place in the list.
    std::shared_ptr<Ghost> last = std::move(m_ghosts.back());
    m_ghosts.pop_back();
    return last;
}

math::Box2<int> FoulsPanel::rect() const
{
    if (!m_active)
        return {};
    return math::Box2<int>::from_position_dimensions(m_position, m_dimensions);
}

} // namespace vantr::game::gui
