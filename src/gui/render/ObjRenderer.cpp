/*
 * Shows one level object through an ObjDrawer, together with its shadow, its flame and its tip
 * lights. The object is held weakly; methods that need it lock it and give up if it is gone.
 * draw_underlay() paints the shadow in a pass of its own, and draw() paints the picture and then
 * the flame. update() advances the animations, reports a finished one to the game as an action,
 * remakes the flame when presentation or position changes, and releases tip lights one by one.
 * create_images_cache() prepares pictures ahead of drawing.
 */
#include "gui/render/ObjRenderer.h"

#include "core/SingleSession.h"
#include "gui/app/ImageCache.h"
#include "gui/render/ObjShape.h"
#include "gui/level/GameDesktop.h"
#include "gui/level/LevelPosition.h"
#include "gui/render/EffectTipRenderer.h"
#include "logic/DynamicObj.h"
#include "logic/Game.h"
#include "logic/GameAction.h"
#include "logic/GameActionData_Value.h"
#include "logic/GamePacketSender.h"
#include "logic/MaterialObj.h"
#include "logic/ObjsDataManager.h"
#include "logic/ShadowData.h"
#include "logic/TaskListType.h"
#include "vantr/Expect.h"
#include "vantr/LogChannel.h"
#include "vantr/ProfileScope.h"
#include "vantr/TextConversion.h"
#include "lumora/ConfigValueReadOnly.h"
#include "lumora/gui/AnimationSpot.h"
#include "lumora/gui/Skin.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"

namespace vantr::game::gui {

namespace {

const LogChannel g_log("Pelmar.ObjRenderer", LogChannel::kInfo, 0);
const lumora::ConfigValueReadOnly<unsigned> g_tips_lights_num("game-tips_lights/@tips_lights_num", 3);
const lumora::ConfigValueReadOnly<float> g_tips_lights_dtime("game-tips_lights/@tips_lights_dtime", 1.0f);
const lumora::ConfigValueReadOnly<bool> g_draw_contours("debug/@draw_contours", false);
const lumora::ConfigValueReadOnly<bool> g_draw_titles_keys("debug/@draw_titles_keys", false);

// Game action: a one-shot animation of the object has played.
constexpr int kAnimationPlayed = 55;

std::shared_ptr<logic::ObjsDataManager> catalogue_of(GameDesktop* desktop)
{
    return desktop ? desktop->game().objs_data_manager() : nullptr;
}

// Gives null for a missing desktop, catalogue or presentation, so callers need just one test.
std::shared_ptr<logic::PresentationData> presentation_of(GameDesktop* desktop, const std::string& name)
{
    const auto catalogue = catalogue_of(desktop);
    return catalogue && catalogue->presentation_exists(name) ? catalogue->presentation_data(name) : nullptr;
}

} // namespace

// The shape is made by m_drawer, so the class has to declare m_drawer before m_shape: members are
// initialised in the order of declaration.
ObjRenderer::ObjRenderer(GameDesktop* desktop, std::weak_ptr<logic::MaterialObj> obj)
    : BasicObjRenderer(desktop, std::move(obj)), m_drawer(desktop), m_shape(m_drawer.create_shape())
{
}

ObjRenderer::~ObjRenderer() = default;

std::shared_ptr<logic::Shape> ObjRenderer::shape() const
{
    return m_shape;
}

void ObjRenderer::draw(Vorn::Graphics& graphics)
{
    ProfileScope scope("ObjRenderer::draw");
    const std::shared_ptr<logic::MaterialObj> obj = m_obj.lock();
    if (!obj || !desktop)
        return;
    const std::string name = obj->presentation_curr_name();
    const logic::PlacePosition& position = obj->position();
    if (!position.visible() || name.empty())
        return;
    logic::Game& game = desktop->game();
    const math::Point2<float> point = level_position(game, position);
    bool contour = g_draw_contours.value();
    // In pairs mode the object picked first is outlined, with or without the debug setting.
    if (!contour && game.play_mode() == int(logic::TaskListType::pairs))
        contour = game.pairs_clicker().first().lock() == obj;
    {
        ProfileScope drawing("m_drawer.draw()");
        m_drawer.draw(graphics, name, point, position.image_quad(), contour);
    }
    // Drawn after the picture so that the flame lies over it.
    if (m_fire_spot && obj->light_on())
        m_fire_spot->draw(&graphics);
    if (g_draw_titles_keys.value()) {
        if (const auto presentation = presentation_of(desktop, name)) {
            graphics.SetColor({255, 255, 255, 255});
            if (lumora::Skin* skin = lumora::skin())
                graphics.SetFont(skin->find_font("DebugFont"));
            if (graphics.GetFont())
                graphics.DrawString(ansi_to_wide(presentation->title_key), int(point.x), int(point.y));
        }
    }
}

void ObjRenderer::draw_underlay(Vorn::Graphics& graphics)
{
    const std::shared_ptr<logic::MaterialObj> obj = m_obj.lock();
    if (!obj || !desktop)
        return;
    const logic::PlacePosition& position = obj->position();
    const auto catalogue = catalogue_of(desktop);
    if (!position.visible() || obj->presentation_curr_name().empty() || !catalogue ||
        !catalogue->shadow_exists(obj->shadow_name()))
        return;
    const std::shared_ptr<logic::ShadowData> shadow = catalogue->shadow_data(obj->shadow_name());
    // draw_shadow() draws at the point as given, so the junction point is taken off here: a place
    // at x 300, a junction at 20 and an object offset of 5 give 285.
    const math::Point2<float> p =
        level_position(desktop->game(), position) - shadow->junction_point + obj->shadow_offset();
    m_drawer.draw_shadow(graphics, obj->shadow_name(), p, position.shadow_quad());
}

void ObjRenderer::update(float seconds)
{
    ProfileScope scope("ObjRenderer::update");
    BasicObjRenderer::update(seconds);
    const std::shared_ptr<logic::MaterialObj> obj = m_obj.lock();
    if (!obj || !desktop)
        return;
    const std::string name = obj->presentation_curr_name();
    // Advanced before the test below, so an animation that ends in this step is reported in the
    // same update.
    m_drawer.update(seconds);

    // Repeated on every update while the animation stands at its end: the
    // object reacts once and changes its presentation.
    ObjDrawer::PresentationCache* last = m_drawer.presentation_curr_data();
    if (last && last->spot.frame_image() && !last->spot.is_playing()) {
        logic::GameAction action(kAnimationPlayed,
                                 std::make_shared<logic::GameActionData_Value<std::weak_ptr<logic::MaterialObj>>>(m_obj));
        desktop->session().packets_sender().send(action);
    }

    // A change of place counts too, because the flame takes its scale from the place's quad.
    if (name != m_last_presentation || !(obj->position() == m_last_position)) {
        m_last_presentation = name;
        m_last_position = obj->position();
        set_up_fire(name, *obj);
    }
    if (m_fire_spot && obj->light_on())
        place_fire(seconds, *obj);
    run_tip_lights();
}

// Replaces the flame with a new spot, which starts its animation over, or drops it when the
// presentation has no light source or the fire presentation is unknown.
void ObjRenderer::set_up_fire(const std::string& presentation, const logic::MaterialObj& obj)
{
    const auto data = presentation_of(desktop, presentation);
    const auto fire = data && data->light_source ? presentation_of(desktop, data->light_source->fire_presentation)
                                                 : nullptr;
    if (!fire) {
        m_fire_spot.reset();
        return;
    }
    m_fire_spot = std::make_shared<lumora::AnimationSpot>();
    // The desktop's image cache keeps the flame's picture for the spot.
    if (const std::shared_ptr<Vorn::MemoryImage> image = desktop->image_cache().obj_image(fire->file_name)) {
        image->mNumRows = fire->num_rows;
        m_fire_spot->set_image(image.get());
        m_fire_spot->set_play_time(fire->play_time);
    }
    if (fire->additive)
        m_fire_spot->set_additive();
    // place_fire() reads this scale back to work out its centring correction.
    m_fire_spot->set_scale(obj.position().image_quad().scale);
    m_fire_spot->set_loop(true);
    m_fire_spot->play();
}

// Puts the flame's junction point on the light source's fire point and advances its animation. It
// is called only while the object is lit, so an unlit flame stands still.
void ObjRenderer::place_fire(float seconds, const logic::MaterialObj& obj)
{
    const auto data = presentation_of(desktop, obj.presentation_curr_name());
    const auto fire = data && data->light_source ? presentation_of(desktop, data->light_source->fire_presentation)
                                                 : nullptr;
    if (!fire)
        return;
    const math::Point2<float> f = m_drawer.image_point_to_screen(data->light_source->fire_point);
    const float s = m_fire_spot->scale();
    const math::Dimensions2<int> cel = m_fire_spot->dimensions();
    const float scale = obj.position().image_quad().scale;
    const math::Point2<float> j = fire->junction_point * scale;
    // The last term makes up for a spot that shrinks about its centre. With f.x 100, a scale of
    // 0.5, a cel 40 wide and a junction at 20, j.x is 10 and the correction is 10, so the spot is
    // placed at 80; its half-size picture then spans 90 to 110, with the junction at 100.
    m_fire_spot->set_fractional_position(
        {f.x - j.x - (1 - s) * 0.5f * float(cel.width), f.y - j.y - (1 - s) * 0.5f * float(cel.height)});
    m_fire_spot->update(seconds);
}

void ObjRenderer::run_tip_lights()
{
    // Until a picture is ready the method returns without using up a light, so none is lost before
    // the first draw.
    if (m_tip_lights_left == 0 || desktop->play_time() < m_next_tip_light_time)
        return;
    const std::shared_ptr<Vorn::MemoryImage> image = m_drawer.current_image();
    ObjDrawer::PresentationCache* cache = m_drawer.presentation_curr_data();
    if (!image || !cache)
        return;
    --m_tip_lights_left;
    // Counted from this launch, not from the planned time, so a late update delays the remaining
    // lights instead of bunching them. With 3 lights, a gap of 1 second and a start at 10, they
    // come at 10, 11 and 12 at the earliest.
    m_next_tip_light_time = desktop->play_time() + g_tips_lights_dtime.value();
    const lumora::AnimationFrame frame = cache->current_frame();
    ObjDrawer* drawer = &m_drawer;
    // The callback holds a plain pointer to m_drawer, which lives only as long as this renderer,
    // so the effect is also given a weak handle to its owner.
    std::weak_ptr<const void> owner = desktop->renderer_handle(this);
    if (auto effect = make_tip_effect(*desktop, image, &frame, owner, [drawer] { return drawer->position(); }))
        desktop->add_renderer(effect);
}

// Starting again while lights are still due sets the count back to full and does not add to it.
// The first light is due at once, on the next update.
void ObjRenderer::start_tip_lights()
{
    const std::shared_ptr<logic::MaterialObj> obj = m_obj.lock();
    if (!obj || !desktop)
        return;
    if (obj->position().visible()) {
        m_tip_lights_left = g_tips_lights_num.value();
        m_next_tip_light_time = desktop->play_time();
        return;
    }
    // Hidden inside a dynamic object: the tip shows on the holder.
    if (const std::shared_ptr<logic::DynamicObj> holder = obj->parent().lock())
        desktop->show_tip({std::static_pointer_cast<logic::MaterialObj>(holder)});
}

// Null until the drawer has a drawn picture, so a caller does not get an image whose position is
// still unset.
std::shared_ptr<Vorn::Image> ObjRenderer::current_image() const
{
    return m_drawer.is_valid() ? m_drawer.current_image() : nullptr;
}

math::Point2<float> ObjRenderer::current_position() const
{
    return m_drawer.position();
}

// Builds each presentation of the object for its visible places, using the same quad that draw()
// passes, so that a first draw with equal parameters finds its picture ready. Hidden places are
// left out because draw() skips them.
void ObjRenderer::create_images_cache()
{
    if (finished())
        log_text(LogChannel::unnamed_error(), "ObjRenderer::create_images_cache(): expired()");
    const std::shared_ptr<logic::MaterialObj> obj = m_obj.lock();
    if (!obj) {
        log_text(LogChannel::unnamed_error(), "ObjRenderer::create_images_cache(): m_obj.expired()");
        return;
    }
    const std::shared_ptr<const logic::ObjData> record = obj->obj_data();
    if (!record)
        return;
    const std::vector<logic::PlacePosition> positions = obj->positions();
    for (const std::string& name : record->presentation_names())
        for (const logic::PlacePosition& position : positions)
            if (position.visible())
                m_drawer.presentation_cache(name, position.image_quad());
}

} // namespace vantr::game::gui
