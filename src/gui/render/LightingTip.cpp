/*
 * Keeps one tooltip in step with the object under the pointer. wanted() turns that object's
 * presentation and the inventory into a text key, and update() compares it with the stored key.
 * remove() drops the tooltip and the key together, so neither outlives the other.
 */
#include "gui/render/LightingTip.h"

#include "gui/level/GameDesktop.h"
#include "gui/level/LevelScreenParts.h"
#include "logic/Game.h"
#include "logic/LightingObjNames.h"
#include "logic/MaterialObj.h"
#include "logic/ObjsDataManager.h"
#include "lumora/gui/Skin.h"
#include "lumora/gui/TextTooltip.h"

namespace vantr::game::gui {

LightingTip::LightingTip(GameDesktop& desktop) : m_desktop(desktop)
{
}

LightingTip::~LightingTip()
{
    remove();
}

std::string LightingTip::wanted() const
{
    logic::Game& game = m_desktop.game();
    if (!game.objs_data_manager())
        return {};
    std::shared_ptr<logic::MaterialObj> obj;
    // Handles whose object is gone are skipped; the first live one decides, even if it calls for
    // no tip.
    for (const auto& weak : game.objs_index().objs_at(game, m_desktop.cursor_position_f()))
        if ((obj = weak.lock()))
            break;
    if (!obj)
        return {};
    const logic::LightingObjNames& names = logic::lighting_obj_names(*game.objs_data_manager());
    const std::string presentation = obj->presentation_curr_name();
    const logic::Inventory& inventory = game.inventory();
    if (presentation == names.compound_presentation_file && !inventory.contains(names.part_name))
        return "menu/tips/need_candle";
    if (presentation == names.part_presentation_name && !obj->light_on() &&
        !inventory.contains(names.turn_on_obj_name))
        return "menu/tips/need_match";
    return {};
}

void LightingTip::update()
{
    const std::string key = wanted();
    if (key.empty()) {
        remove();
        return;
    }
    // The control is rebuilt only for a new key; with the same key just its place is refreshed
    // below.
    if (!m_tooltip || key != m_key) {
        remove();
        m_tooltip = std::make_shared<lumora::TextTooltip>("menu/tutor/tooltip", lumora::skin()->text(key));
        m_desktop.add_control(*m_tooltip);
        m_key = key;
    }
    LevelScreenParts::current().place_tooltip(*m_tooltip, m_desktop.cursor_position());
}

void LightingTip::remove()
{
    // add_control() was given the object itself, not the shared pointer, so the tooltip leaves its
    // parent before it is released.
    if (m_tooltip)
        m_tooltip->remove_from_parent();
    m_tooltip.reset();
    m_key.clear();
}

} // namespace vantr::game::gui
