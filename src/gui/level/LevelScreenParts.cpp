#include "gui/level/LevelScreenParts.h"

#include "gui/level/BasicGameRenderer.h"
#include "gui/level/FairyRenderer.h"
#include "gui/level/GhostRenderer.h"
#include "gui/level/Interface.h"
#include "gui/level/Lighting.h"
#include "gui/level/Tutor.h"
#include "vantr/lumora/gui/Tooltip.h"

namespace vantr::game::gui {

namespace {

LevelScreenParts* g_installed = nullptr;

} // namespace

LevelScreenParts& LevelScreenParts::current()
{
    static LevelScreenParts own;
    return g_installed ? *g_installed : own;
}

LevelScreenParts* LevelScreenParts::install(LevelScreenParts* parts)
{
    LevelScreenParts* before = g_installed;
    g_installed = parts;
    return before;
}

bool LevelScreenParts::has_obj_renderers() const
{
    return false;
}

std::unique_ptr<Interface> LevelScreenParts::make_interface(GameDesktop& desktop, core::SingleSession& session)
{
    return std::make_unique<Interface>(desktop, session);
}

std::unique_ptr<Tutor> LevelScreenParts::make_tutor(SessionControllerBase* controller, GameDesktop& desktop)
{
    return std::make_unique<Tutor>(controller, &desktop);
}

std::unique_ptr<Lighting> LevelScreenParts::make_lighting(GameDesktop&)
{
    return nullptr;
}

std::shared_ptr<BasicGameRenderer> LevelScreenParts::obj_renderer(GameDesktop&,
                                                                  const std::shared_ptr<logic::MaterialObj>&)
{
    return nullptr;
}

std::shared_ptr<BasicGameRenderer> LevelScreenParts::person_renderer(GameDesktop&,
                                                                     const std::shared_ptr<logic::Person>&)
{
    return nullptr;
}

std::shared_ptr<GhostRenderer> LevelScreenParts::ghost_renderer(GameDesktop&, std::shared_ptr<Ghost>)
{
    return nullptr;
}

std::shared_ptr<FairyRenderer> LevelScreenParts::fairy_renderer(GameDesktop&)
{
    return nullptr;
}

std::shared_ptr<BasicGameRenderer> LevelScreenParts::purse_renderer(GameDesktop&, int)
{
    return nullptr;
}

std::shared_ptr<BasicGameRenderer> LevelScreenParts::animation_renderer(GameDesktop&,
                                                                        const logic::GameActionAnimation&)
{
    return nullptr;
}

std::shared_ptr<BasicGameRenderer> LevelScreenParts::take_obj_effect(GameDesktop&, ObjRenderer&)
{
    return nullptr;
}

std::shared_ptr<BasicGameRenderer> LevelScreenParts::brush_take_effect(GameDesktop&, ObjRenderer&,
                                                                       const std::string&)
{
    return nullptr;
}

std::shared_ptr<BasicGameRenderer> LevelScreenParts::open_obj_effect(GameDesktop&, ObjRenderer&,
                                                                     std::function<void()> on_complete)
{
    // Without the effect the unlock completes at once.
    if (on_complete)
        on_complete();
    return nullptr;
}

std::shared_ptr<BasicGameRenderer> LevelScreenParts::score_popup(GameDesktop&, int, const math::Point2<float>&)
{
    return nullptr;
}

std::shared_ptr<BasicGameRenderer> LevelScreenParts::text_renderer(GameDesktop&, const math::Point2<float>&,
                                                                   const std::wstring&, const std::string&,
                                                                   const Vorn::Color&)
{
    return nullptr;
}

std::shared_ptr<BasicGameRenderer> LevelScreenParts::tooltip_renderer(GameDesktop&,
                                                                      const logic::GameActionCreateTooltip&)
{
    return nullptr;
}

void LevelScreenParts::place_tooltip(lumora::Tooltip& tooltip, const math::Point2<int>& pointer)
{
    tooltip.set_position(pointer);
}

} // namespace vantr::game::gui
