/*
 * Draws a person's skin image at the person's position and darkens the desktop behind it while the
 * person stands. The logic object is held weakly, so drawing and updating reach it through
 * person() at each use. The state read there steers both the veil in draw() and the tooltip calls
 * in update().
 */
#include "gui/level/PersonRenderer.h"

#include "gui/level/GameDesktop.h"
#include "gui/level/LevelsDrawing.h"
#include "logic/Person.h"
#include "vantr/Expect.h"
#include "vantr/LogChannel.h"
#include "vantr/lumora/ConfigValueReadOnly.h"
#include "vantr/lumora/gui/Skin.h"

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
    VANTR_EXPECT(!m_person.expired());
    // `this->` is needed because the constructor's parameter hides the method of the same name.
    if (lumora::Skin* skin = lumora::skin())
        m_image = skin->image_by_path(this->person().info().image_path);
    VANTR_EXPECT(m_image);
}

PersonRenderer::~PersonRenderer()
{
    drop_tooltip();
}

logic::Person& PersonRenderer::person() const
{
    if (const std::shared_ptr<logic::Person> locked = m_person.lock())
        return *locked;
    // Reached only when the lock failed. The static person still gives callers a reference that
    // outlives the call.
    VANTR_EXPECT(!m_person.expired());
    static logic::Person idle;
    return idle;
}

void PersonRenderer::draw(Vorn::Graphics& graphics)
{
    if (!m_image || !desktop)
        return;
    logic::Person& shown = person();
    if (shown.state() == logic::Person::kStanding) {
        // The colour is put back by hand so that the veil's black does not carry over into later
        // drawing.
        const Vorn::Color color = graphics.GetColor();
        graphics.SetColor({0, 0, 0, g_dark_alpha.value()});
        const math::Point2<int> at = desktop->position();
        const math::Dimensions2<int> size = desktop->dimensions();
        graphics.FillRect(at.x, at.y, size.width, size.height);
        graphics.SetColor(color);
    }
    const math::Point2<float> p = shown.position();
    // A position with a fraction, such as 10.5, takes the float call; a cast to int would drop the
    // half pixel.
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
    if (state == logic::Person::kStanding && !m_tooltip)
        open_tooltip();
}

void PersonRenderer::open_tooltip()
{
}

void PersonRenderer::drop_tooltip()
{
}

void PersonRenderer::on_tooltip_closed()
{
}

} // namespace vantr::game::gui
