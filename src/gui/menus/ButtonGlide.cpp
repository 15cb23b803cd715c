/*
 * Hides a button and slides its picture in a straight line from the place it leaves to the next
 * one in a ring of places. start() picks the new place and starts the motion, update() advances it
 * and calls reset() once it is done, and draw() paints the picture only in between.
 */
#include "gui/menus/ButtonGlide.h"

#include "vantr/Expect.h"
#include "lumora/gui/ImageTextPushButton.h"

#include "framework/graphics/Graphics.h"

namespace vantr::game::gui {

namespace {

constexpr float kAcceleration = 2.0f;
constexpr float kSpeedMax = 1.0f;
constexpr float kBraking = 2.0f;

int wrapped(int index, int count)
{
    // The remainder of a negative index is negative in C++, so count is added before a second
    // remainder: with two places, -1 gives -1, then 1, then 1.
    return count > 0 ? ((index % count) + count) % count : 0;
}

} // namespace

void ButtonGlide::setup(lumora::ImageTextPushButton* button, math::Point2<int> other)
{
    m_button = button;
    m_places = {button->position(), other};
}

void ButtonGlide::reset()
{
    m_state = kResting;
    if (!m_button || m_places.empty())
        return;
    m_button->set_visible(true);
    m_button->set_position(m_places[static_cast<std::size_t>(m_index)]);
}

void ButtonGlide::start()
{
    m_state = kGliding;
    if (m_button)
        m_button->set_visible(false);
    m_motion.start(0.0f, 1.0f, kAcceleration, kSpeedMax, kBraking);
    // The index moves on at the start, so during the glide it names the destination, and
    // image_position() finds the origin one step back.
    m_index = wrapped(m_index + 1, static_cast<int>(m_places.size()));
}

void ButtonGlide::update(float seconds)
{
    if (m_state != kGliding)
        return;
    m_motion.update(seconds);
    if (m_motion.done())
        reset();
}

math::Point2<float> ButtonGlide::image_position() const
{
    if (m_places.empty())
        return {};
    const int count = static_cast<int>(m_places.size());
    const math::Point2<int> prev = m_places[static_cast<std::size_t>(wrapped(m_index - 1, count))];
    const math::Point2<int> cur = m_places[static_cast<std::size_t>(m_index)];
    const float v = m_motion.value();
    return {static_cast<float>(prev.x) + static_cast<float>(cur.x - prev.x) * v,
            static_cast<float>(prev.y) + static_cast<float>(cur.y - prev.y) * v};
}

void ButtonGlide::draw(Vorn::Graphics& graphics)
{
    if (m_state != kGliding || !m_button)
        return;
    Vorn::Image* button_image = m_button->image(m_button->image_state());
    if (!VANTR_EXPECT(button_image))
        return;
    const math::Point2<float> at = image_position();
    graphics.DrawImageF(*button_image, at.x, at.y);
}

} // namespace vantr::game::gui
