/*
 * Drives a person through entering, standing, leaving and outside: update carries out the walks,
 * and proceed ends the standing. The saved task list also serves as the phase marker, being set
 * while the person's own list is in play and empty before and after. The first proceed swaps the
 * lists, and the next one swaps them back. Once outside, the person waits for the list to be done,
 * then returns for the closing line or finishes there, and is removed when no saved list is left.
 */
#include "logic/Person.h"

#include "logic/Game.h"
#include "logic/Mission.h"
#include "logic/ScreenSize.h"
#include "logic/TasksList.h"
#include "vantr/Expect.h"
#include "vantr/Factory.h"
#include "vantr/StreamHandles.h"
#include "vantr/TextualErrorInfo.h"
#include "lumora/gui/Skin.h"

#include "framework/graphics/MemoryImage.h"

#include <cstdint>

namespace vantr::game::logic {

namespace {
const Factory<Person> g_factory("vantr::game::logic::Person");

math::Point2<float> as_floats(const math::Point2<int>& point)
{
    return {float(point.x), float(point.y)};
}

bool has_closing_text(const std::string& key)
{
    // Without a skin there is no closing text, so the person finishes outside and does not walk in
    // again.
    const lumora::Skin* skin = lumora::skin();
    return skin && skin->has_text(key);
}
} // namespace

Person::Person(const PersonInfo& info) : m_info(info)
{
    lumora::Skin* skin = lumora::skin();
    const std::shared_ptr<Vorn::MemoryImage> image = skin ? skin->image_by_path(m_info.image_path) : nullptr;
    if (VANTR_EXPECT(image)) {
        const int screen_height = int(screen_size().y);
        const int width = image->GetWidth();
        const int height = image->GetHeight();
        // Both points share one height, so the walk is purely horizontal. On a screen 768 high, an
        // image of 200 by 500 goes from (-200, 268) to (0, 268).
        m_outside = {-width, screen_height - height};
        m_inside = {0, screen_height - height};
    }
    enter();
}

std::string Person::complete_task_key() const
{
    return m_info.lang_xml_path + "/complete_task";
}

void Person::enter()
{
    m_state = kEntering;
    m_position = as_floats(m_outside);
    // The mover runs over the share of the way, 0 to 1, and walk turns that into coordinates.
    m_mover.start(0.0f, 1.0f, m_info.move_params);
}

void Person::leave()
{
    m_state = kLeaving;
    // The walk out starts from the inside point wherever the person was, so leaving during the
    // entrance makes the image jump there.
    m_position = as_floats(m_inside);
    m_mover.start(0.0f, 1.0f, m_info.move_params);
}

void Person::walk(float dt, const math::Point2<int>& from, const math::Point2<int>& to, int next_state)
{
    m_mover.update(dt);
    const float t = m_mover.value();
    const math::Point2<int> way(to.x - from.x, to.y - from.y);
    // With x going from -200 to 0 and t at 0.25, the person stands at -200 + 0.25 * 200 = -150.
    m_position = {float(from.x) + t * float(way.x), float(from.y) + t * float(way.y)};
    if (m_mover.done())
        m_state = next_state;
}

void Person::update(float dt)
{
    switch (m_state) {
    case kEntering:
        walk(dt, m_outside, m_inside, kStanding);
        break;
    case kLeaving:
        walk(dt, m_inside, m_outside, kOutside);
        break;
    case kOutside:
        // An empty saved list here means finish has run. No member is touched after remove_obj,
        // which matters if that call drops the last reference to this object.
        if (!m_saved_tasks_list) {
            m_game->remove_obj(this);
            break;
        }
        // The current list is now the person's own, and the person waits while entries remain. A
        // null list does not hold it back.
        if (const std::shared_ptr<TasksList>& current = m_game->tasks_list(); current && current->remaining() != 0)
            break;
        // Entering again leaves the saved list set, so the next proceed finishes. Finishing here
        // empties it, and the next update removes the person.
        if (has_closing_text(complete_task_key()))
            enter();  // back for the closing line
        else
            finish();
        break;
    default:
        break;
    }
}

void Person::proceed()
{
    if (m_saved_tasks_list)
        finish();
    else
        hand_over();
    leave();
}

void Person::hand_over()
{
    if (const std::shared_ptr<Mission>& mission = m_game->mission())
        mission->hold();
    // The level's list and title key must be copied before the setters replace them, as finish
    // puts back exactly these copies.
    m_saved_tasks_list = m_game->tasks_list();
    m_game->set_tasks_list(m_info.tasks_list);
    PlayParams& params = m_game->play_params();
    m_saved_title_key = params.tasks_list_title_key();
    params.set_tasks_list_title_key(m_info.title_key);
}

void Person::finish()
{
    m_game->set_tasks_list(m_saved_tasks_list);
    if (const std::shared_ptr<Mission>& mission = m_game->mission())
        mission->release();
    m_game->play_params().set_tasks_list_title_key(m_saved_title_key);
    // Cleared last, because the calls above still need both values; the empty list then lets
    // update remove the person.
    m_saved_tasks_list.reset();
    m_saved_title_key.clear();
}

void Person::on_restored()
{
    if (m_saved_tasks_list)
        if (const std::shared_ptr<Mission>& mission = m_game->mission())
            mission->hold();
}

void Person::write(io::OStream& stream) const
{
    Obj::write(stream);
    stream.write_pod1(std::uint8_t{0});
    stream.write_pod4(std::int32_t(m_state));
    m_info.write(stream);
    stream.write_pod8(m_position);
    stream.write_pod8(m_outside);
    stream.write_pod8(m_inside);
    m_mover.write(stream);
    io::write_handle(stream, m_saved_tasks_list);
    io::write_string(stream, m_saved_title_key);
}

void Person::read(io::IStream& stream)
{
    Obj::read(stream);
    std::uint8_t version = 0;
    stream.read_pod1(version);
    std::int32_t state = kEntering;
    stream.read_pod4(state);
    // Tested before m_state is assigned, so update never meets an unknown state from a save. A
    // stream that has already failed keeps its own error.
    if (stream && (state < kEntering || state > kOutside)) {
        stream.setstate(io::Stream::failbit, TextualErrorInfo("A person's state is out of range."));
        return;
    }
    m_state = state;
    m_info.read(stream);
    stream.read_pod8(m_position);
    stream.read_pod8(m_outside);
    stream.read_pod8(m_inside);
    m_mover.read(stream);
    io::read_handle(stream, m_saved_tasks_list);
    io::read_string(stream, m_saved_title_key);
}

} // namespace vantr::game::logic
