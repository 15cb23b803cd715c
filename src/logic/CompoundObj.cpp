/*
 * Advances an object through its remaining parts, the front of the list being the next one due. A
 * click consumes that part's item, takes over its look, drops it from the list and posts action
 * 15; update previews the same step through the cursor. The current look and the remaining parts
 * are streamed, so a half-assembled object resumes where it was.
 */
#include "logic/CompoundObj.h"

#include "logic/CursorType.h"
#include "logic/Game.h"
#include "logic/GameActionCompoundObjChanged.h"
#include "logic/LightingObjNames.h"
#include "logic/ListCount.h"
#include "vantr/Factory.h"

namespace vantr::game::logic {

namespace {
const Factory<CompoundObj> g_factory("vantr::game::logic::CompoundObj");
// Two empty strings.
constexpr std::size_t kMinPartSize = 8;
}

void CompoundObj::init(const CompoundObjData& record)
{
    m_parts = record.parts;
    m_presentation_name = record.presentation;
}

bool CompoundObj::click()
{
    const bool handled = MaterialObj::click();
    // The removal is also the test: the item leaves the inventory here, and when it is not carried
    // the base class's answer stands.
    if (m_parts.empty() || !m_game->inventory().remove(m_parts.front().item_obj_name))
        return handled;
    // The look has to be copied before the erase destroys the front part.
    m_presentation_name = m_parts.front().presentation;
    m_parts.erase(m_parts.begin());
    auto payload = std::make_shared<GameActionCompoundObjChanged>();
    payload->obj = this;
    // Posted after both members have changed, so a listener finds the new look and the shortened
    // list.
    m_game->post_action(15, payload);
    return true;
}

void CompoundObj::update(float dt)
{
    MaterialObj::update(dt);
    if (!m_game || m_parts.empty() || !m_game->accessible(this))
        return;
    const std::string& item = m_parts.front().item_obj_name;
    // An item for a later part does not change the cursor, because click accepts just the front
    // one.
    if (!m_game->inventory().contains(item) || !topmost_under_cursor())
        return;
    const bool lights = m_game->objs_data_manager() && item == lighting_obj_names(*m_game->objs_data_manager()).part_name;
    m_game->set_cursor_kind(lights ? CursorType::candle : CursorType::attach);
}

void CompoundObj::write(io::OStream& stream) const
{
    MaterialObj::write(stream);
    stream.write_pod1(std::uint8_t{0});
    write_list(stream, m_parts, [](io::OStream& out, const CompoundObjData::Part& part) {
        io::write_string(out, part.item_obj_name);
        io::write_string(out, part.presentation);
    });
    io::write_string(stream, m_presentation_name);
}

void CompoundObj::read(io::IStream& stream)
{
    MaterialObj::read(stream);
    std::uint8_t version = 0;
    stream.read_pod1(version);
    read_list(stream, m_parts, kMinPartSize, [](io::IStream& in, CompoundObjData::Part& part) {
        io::read_string(in, part.item_obj_name);
        io::read_string(in, part.presentation);
    });
    io::read_string(stream, m_presentation_name);
}

} // namespace vantr::game::logic
