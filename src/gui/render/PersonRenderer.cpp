/*
 * Shows a level's person and ties its speech tooltip to the level's pause. update() watches the
 * person's state: standing opens the tooltip and pauses the desktop, leaving drops it and resumes.
 * The tooltip's button takes the same way out and then lets the person proceed. m_tooltip doubles
 * as the mark that this renderer has paused the level.
 */
#include "gui/render/PersonRenderer.h"

#include "gui/level/GameDesktop.h"
#include "gui/render/LevelsDrawing.h"
#include "gui/render/Tooltip_Text_Button.h"
#include "gui/render/TooltipPlacement.h"
#include "logic/Person.h"
#include "vantr/Expect.h"
#include "vantr/LogChannel.h"
#include "lumora/ConfigValueReadOnly.h"
#include "lumora/gui/Skin.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"

#include <cmath>

namespace vantr::game::gui {

namespace {

const LogChannel g_log("Pelmar.PersonRenderer", LogChannel::kInfo, 0);
const lumora::ConfigValueReadOnly<int> g_dark_alpha("draw/@dyn_obj_in_separate_window__dark_alpha", 150);

} // namespace

PersonRenderer::PersonRenderer(GameDesktop* desktop, std::weak_ptr<logic::Person> person)
    : BasicGameRenderer(desktop, levels_drawing::person), m_person(std::move(person))
{
    plane = 0;
    if (m_person.expired())
        expect_failed("!person.expired()");
    // The picture is looked up once; without it draw() shows nothing, not even the darkening.
    if (lumora::Skin* skin = lumora::skin())
        m_image = skin->image_by_path(this->person().info().image_path);
    VANTR_EXPECT(m_image);
}

PersonRenderer::~PersonRenderer()
{
    // The tooltip's callback holds a bare `this`, so the tooltip must leave the desktop before
    // this renderer is gone.
    if (m_tooltip)
        m_tooltip->remove_from_parent();
}

// The lock ends on return, so the reference does not keep the person alive: use it at once and do
// not store it.
logic::Person& PersonRenderer::person() const
{
    if (const std::shared_ptr<logic::Person> locked = m_person.lock())
        return *locked;
    VANTR_EXPECT(!m_person.expired());
    // One idle person is shared by all renderers, so a change made through this reference would
    // show up in the others.
    static logic::Person idle;
    return idle;
}

void PersonRenderer::draw(Vorn::Graphics& graphics)
{
    if (!m_image || !desktop)
        return;
    logic::Person& shown = person();
    // The dark fill covers the whole desktop and comes before the person's picture, which
    // therefore stays bright. The former colour is put back so that the picture is not drawn with
    // the fill's.
    if (shown.state() == logic::Person::kStanding) {
        const Vorn::Color color = graphics.GetColor();
        graphics.SetColor({0, 0, 0, g_dark_alpha.value()});
        const math::Point2<int> at = desktop->position();
        const math::Dimensions2<int> size = desktop->dimensions();
        graphics.FillRect(at.x, at.y, size.width, size.height);
        graphics.SetColor(color);
    }
    const math::Point2<float> p = shown.position();
    // Only a fractional position needs the float call: 12.5 takes it, while 12.0 with 7.0 is drawn
    // at whole pixels.
    if (p.x != std::trunc(p.x) || p.y != std::trunc(p.y))
        graphics.DrawImageF(*m_image, p.x, p.y);
    else
        graphics.DrawImage(*m_image, int(p.x), int(p.y));
}

void PersonRenderer::update(float)
{
    const int state = person().state();
    if (state == logic::Person::kLeaving)
        drop_tooltip();
    // Testing m_tooltip keeps a standing person from opening a second tooltip and pausing again on
    // every update.
    if (state == logic::Person::kStanding && !m_tooltip)
        open_tooltip();
}

void PersonRenderer::open_tooltip()
{
    if (!desktop)
        return;
    logic::Person& shown = person();
    auto tooltip = std::make_shared<lib::Tooltip_Text_Button>("menu/game/persons/tooltip");
    tooltip->set_callback([this] { on_tooltip_closed(); });
    desktop->add_control(*tooltip);
    const std::string& text_path = shown.info().lang_xml_path;
    // A person with a saved task list speaks the text under its path plus "/complete_task";
    // otherwise the path itself is used.
    if (lumora::Skin* skin = lumora::skin())
        tooltip->set_text(skin->text(shown.has_saved_tasks_list() ? text_path + "/complete_task" : text_path));
    const math::Point2<float> at = shown.position();
    // The position is cut to whole pixels before the offset is added: 10.7 with offset 5 gives 15.
    const math::Point2<int> anchor{int(at.x) + shown.info().tooltip_position.x,
                                   int(at.y) + shown.info().tooltip_position.y};
    TooltipPlacement::Options options;
    lib::Tooltip_Text_Button* placed = tooltip.get();
    options.limit_width = [placed](int width) { placed->set_max_width(width); };
    options.lay_out = [placed] { placed->layout(); };
    TooltipPlacement::place(*tooltip, anchor, options);
    m_tooltip = tooltip;
    desktop->pause();
}

void PersonRenderer::drop_tooltip()
{
    // Returning early here means that resume() answers only a pause made by open_tooltip(), even
    // if leaving and the button both lead here.
    if (!m_tooltip)
        return;
    m_tooltip->remove_from_parent();
    m_tooltip.reset();
    // The tooltip held the level paused: it goes on now, once.
    if (desktop)
        desktop->resume();
}

void PersonRenderer::on_tooltip_closed()
{
    drop_tooltip();
    // Locks directly instead of using person(), so that the shared idle person is never told to
    // proceed.
    if (const std::shared_ptr<logic::Person> shown = m_person.lock())
        shown->proceed();
}

} // namespace vantr::game::gui
