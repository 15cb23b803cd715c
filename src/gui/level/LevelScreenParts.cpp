/*
 * Supplies the level desktop with its default panel, tutor, lighting and renderers through one
 * replaceable object. Callers ask current() for the parts and call its virtual methods, so an
 * installed subclass can override single parts and inherit the others. Most methods just construct
 * a renderer; the effects for objects first gather images and positions from the object's
 * renderer, and may answer null.
 */
#include "gui/level/LevelScreenParts.h"

#include "gui/render/AnimationRenderer.h"
#include "gui/render/BasicGameRenderer.h"
#include "gui/render/BrushRenderer.h"
#include "gui/render/FairyRenderer.h"
#include "gui/render/GhostRenderer.h"
#include "gui/level/Interface.h"
#include "gui/render/Lighting.h"
#include "gui/render/ObjRenderer.h"
#include "gui/render/PersonRenderer.h"
#include "gui/level/Tutor.h"
#include "gui/render/OpenObjRenderer.h"
#include "gui/render/PopUpScore.h"
#include "gui/render/PurseRenderer.h"
#include "gui/render/TakeObjRenderer.h"
#include "gui/render/TextRenderer.h"
#include "gui/render/TooltipPlacement.h"
#include "gui/render/TooltipRenderer.h"
#include "logic/MaterialObj.h"
#include "vantr/Expect.h"
#include "lumora/gui/Skin.h"
#include "logic/GameActionAnimation.h"
#include "lumora/gui/Tooltip.h"

#include "framework/graphics/Color.h"

namespace vantr::game::gui {

namespace {

// Borrowed and never deleted here; null means the default parts are in use.
LevelScreenParts* g_installed = nullptr;

} // namespace

// The default parts are built on first use and live until the program ends. A reference kept from
// here does not follow a later install(), so ask again after one.
LevelScreenParts& LevelScreenParts::current()
{
    static LevelScreenParts own;
    return g_installed ? *g_installed : own;
}

// The caller keeps ownership and must leave `parts` alive while installed. To undo, pass the
// returned pointer back: the first install returns null, and installing null brings the default
// parts back.
LevelScreenParts* LevelScreenParts::install(LevelScreenParts* parts)
{
    LevelScreenParts* before = g_installed;
    g_installed = parts;
    return before;
}

// True because obj_renderer() below makes a real renderer. A subclass that answers null there has
// to override this as well.
bool LevelScreenParts::has_obj_renderers() const
{
    return true;
}

std::unique_ptr<Interface> LevelScreenParts::make_interface(GameDesktop& desktop, core::SingleSession& session)
{
    return std::make_unique<Interface>(desktop, session);
}

std::unique_ptr<Tutor> LevelScreenParts::make_tutor(SessionControllerBase* controller, GameDesktop& desktop)
{
    return std::make_unique<Tutor>(controller, &desktop);
}

std::unique_ptr<Lighting> LevelScreenParts::make_lighting(GameDesktop& desktop)
{
    return std::make_unique<Lighting>(desktop);
}

std::shared_ptr<BasicGameRenderer> LevelScreenParts::obj_renderer(GameDesktop& desktop,
                                                                  const std::shared_ptr<logic::MaterialObj>& obj)
{
    return std::make_shared<ObjRenderer>(&desktop, obj);
}

std::shared_ptr<BasicGameRenderer> LevelScreenParts::person_renderer(GameDesktop& desktop,
                                                                     const std::shared_ptr<logic::Person>& person)
{
    return std::make_shared<PersonRenderer>(&desktop, person);
}

std::shared_ptr<GhostRenderer> LevelScreenParts::ghost_renderer(GameDesktop& desktop, std::shared_ptr<Ghost> ghost)
{
    return std::make_shared<GhostRenderer>(desktop, std::move(ghost));
}

std::shared_ptr<FairyRenderer> LevelScreenParts::fairy_renderer(GameDesktop& desktop)
{
    return std::make_shared<FairyRenderer>(desktop);
}

std::shared_ptr<BasicGameRenderer> LevelScreenParts::purse_renderer(GameDesktop& desktop, int amount)
{
    return std::make_shared<PurseRenderer>(desktop, amount);
}

std::shared_ptr<BasicGameRenderer> LevelScreenParts::animation_renderer(GameDesktop& desktop,
                                                                        const logic::GameActionAnimation& animation)
{
    return std::make_shared<AnimationRenderer>(desktop, animation.presentation, animation.position,
                                               animation.play_time);
}

// Answers null when the drawer has no current presentation, or when the renderer's object is gone
// or is not a MaterialObj.
std::shared_ptr<BasicGameRenderer> LevelScreenParts::take_obj_effect(GameDesktop& desktop, ObjRenderer& renderer)
{
    ObjDrawer& drawer = renderer.drawer();
    // The lock holds the object for the whole call. An expired object and one of another type both
    // give null here.
    const auto obj = std::dynamic_pointer_cast<logic::MaterialObj>(renderer.game_object().lock());
    // Checked before current_frame() is read through this pointer below.
    if (!drawer.presentation_curr_data()) {
        expect_failed("obj_renderer.drawer().presentation_curr_data()");
        return nullptr;
    }
    if (!VANTR_EXPECT(obj))
        return nullptr;
    return make_take_obj_effect(desktop, drawer.current_image(), drawer.presentation_curr_data()->current_frame(),
                                drawer.position(), obj->position());
}

std::shared_ptr<BasicGameRenderer> LevelScreenParts::brush_take_effect(GameDesktop& desktop, ObjRenderer& renderer,
                                                                       const std::string& skin_path)
{
    // The stroke and its brush go onto the scene together.
    make_brush_take_effect(desktop, renderer, skin_path);
    // Null here does not mean a missing effect: the call above has already put it on the scene,
    // and the caller has nothing left to add.
    return nullptr;
}

// Whoever waits on `on_complete` hears of it on both paths: it is handed to the effect, or called
// here when there is no object to show one for. In the second case it runs before this method
// returns, so the caller must be ready for that.
std::shared_ptr<BasicGameRenderer> LevelScreenParts::open_obj_effect(GameDesktop& desktop, ObjRenderer& renderer,
                                                                     std::function<void()> on_complete)
{
    ObjDrawer& drawer = renderer.drawer();
    // The callback is moved away only in this branch, which returns, so the fallback below still
    // holds it intact.
    if (const auto obj = std::dynamic_pointer_cast<logic::MaterialObj>(renderer.game_object().lock()))
        return make_open_obj_effect(desktop, drawer.current_image(), drawer.position(), obj->position(),
                                    std::move(on_complete));
    // Without the effect the unlock completes at once.
    if (on_complete)
        on_complete();
    return nullptr;
}

std::shared_ptr<BasicGameRenderer> LevelScreenParts::score_popup(GameDesktop& desktop, int amount,
                                                               const math::Point2<float>& at)
{
    // The cast drops the fraction toward zero: (12.9, 40.2) becomes (12, 40).
    return make_pop_up_score(desktop, amount, {int(at.x), int(at.y)});
}

std::shared_ptr<BasicGameRenderer> LevelScreenParts::text_renderer(GameDesktop& desktop, const math::Point2<float>& at,
                                                                   const std::wstring& text,
                                                                   const std::string& font_path,
                                                                   const Vorn::Color& color)
{
    // The renderer takes a list of lines, so the single text is wrapped in a list of one. The font
    // is looked up in the skin on each call.
    return std::make_shared<TextRenderer>(desktop, std::vector<std::wstring>{text}, at,
                                          lumora::skin()->path_font(font_path), color.mRed, color.mGreen,
                                          color.mBlue, color.mAlpha);
}

std::shared_ptr<BasicGameRenderer> LevelScreenParts::tooltip_renderer(GameDesktop& desktop,
                                                                      const logic::GameActionCreateTooltip& tooltip)
{
    return std::make_shared<TooltipRenderer>(desktop, tooltip);
}

// Virtual like the part makers, so an installed set can also change where tooltips go.
void LevelScreenParts::place_tooltip(lumora::Tooltip& tooltip, const math::Point2<int>& pointer)
{
    TooltipPlacement::place(tooltip, pointer, {});
}

} // namespace vantr::game::gui
