#include "logic/TasksList.h"

#include "logic/DynamicObj.h"
#include "logic/Game.h"
#include "logic/GameActionData_EraseFromTask.h"
#include "logic/GameActionData_GamePacketSender.h"
#include "logic/GameActionTakeObj.h"
#include "logic/ListCount.h"
#include "vantr/Expect.h"
#include "vantr/Factory.h"

namespace vantr::game::logic {

namespace {
const Factory<TasksList> g_factory("vantr::game::logic::TasksList");
}

int checked_tasks_list_type(int value)
{
    return value >= TasksList::titles && value <= TasksList::groups ? value : -1;
}

TasksList::TasksList(const TasksList& other)
    : io::Object(other), m_type(other.m_type), m_elements(other.m_elements),
      m_action_title_key(other.m_action_title_key), m_action_dyn_obj_id(other.m_action_dyn_obj_id)
{
}

bool TasksList::wants(const MaterialObj* obj) const
{
    return element_of(obj) >= 0;
}

void TasksList::hint_objs(const std::vector<std::shared_ptr<Obj>>& objs, MaterialList& hints) const
{
    for (const Element& element : m_elements) {
        if (element.completed)
            continue;
        for (const std::shared_ptr<Obj>& obj : objs)
            if (auto material = std::dynamic_pointer_cast<MaterialObj>(obj); material && material->name() == element.obj_name)
                hints.push_back(material);
        return;
    }
}

bool TasksList::accepts(const MaterialObj* obj) const
{
    for (const Element& element : m_elements)
        if (obj && element.obj_name == obj->name())
            return true;
    return false;
}

int TasksList::completed() const
{
    int count = 0;
    for (const Element& element : m_elements)
        count += element.completed ? 1 : 0;
    return count;
}

int TasksList::element_of(const MaterialObj* obj) const
{
    if (!obj)
        return -1;
    for (std::size_t i = 0; i < m_elements.size(); ++i)
        if (!m_elements[i].completed && m_elements[i].obj_name == obj->name())
            return int(i);
    return -1;
}

void TasksList::connect(Game& game)
{
    m_packet_client.disconnect_all();
    m_game = &game;
    auto data = std::make_shared<GameActionData_GamePacketSender>();
    game.post_action(32, data);
    if (!VANTR_EXPECT(data->game_packet_sender))
        return;
    m_packet_client.set_sender(data->game_packet_sender);
    m_packet_client.connect(9, [this](GameAction& action) { on_take(action); });
}

void TasksList::on_take(GameAction& action)
{
    const auto data = action.data<GameActionTakeObj>();
    if (!VANTR_EXPECT(data))
        return;
    const int element = element_of(data->obj);
    if (element < 0)
        return;
    m_elements[std::size_t(element)].completed = true;
    auto erased = std::make_shared<GameActionData_EraseFromTask>();
    erased->group = 0;
    erased->element = element;
    if (m_game)
        m_game->post_action(33, erased);
}

void TasksList::set_necessary_action(std::string title_key, std::string dyn_obj_id)
{
    m_action_title_key = std::move(title_key);
    m_action_dyn_obj_id = std::move(dyn_obj_id);
}

void TasksList::dyn_obj_state_changed(const DynamicObj& obj)
{
    if (!m_action_dyn_obj_id.empty() && obj.id() == m_action_dyn_obj_id)
        set_necessary_action({}, {});
}

void TasksList::write(io::OStream& stream) const
{
    stream.write_pod1(std::uint8_t{0});
    stream.write_pod4(std::int32_t(m_type));
    write_list(stream, m_elements, [](io::OStream& out, const Element& element) {
        io::write_string(out, element.obj_name);
        out.write_pod1(element.completed);
    });
    io::write_string(stream, m_action_title_key);
    io::write_string(stream, m_action_dyn_obj_id);
}

void TasksList::read(io::IStream& stream)
{
    std::uint8_t version = 0;
    stream.read_pod1(version);
    stream.read_pod4(m_type);
    read_list(stream, m_elements, 5, [](io::IStream& in, Element& element) {
        io::read_string(in, element.obj_name);
        in.read_pod1(element.completed);
    });
    io::read_string(stream, m_action_title_key);
    io::read_string(stream, m_action_dyn_obj_id);
    m_game = nullptr;
}

} // namespace vantr::game::logic
