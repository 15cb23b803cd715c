#pragma once

#include "logic/GamePacketClient.h"
#include "vantr/Object.h"

#include <memory>
#include <string>
#include <vector>

namespace vantr::game::logic {

class DynamicObj;
class Game;
class MaterialObj;
class Obj;

// What the player must find, entry by entry, and the level's necessary
// action: a dynamic object to work once no entry is left. This list names
// the objects to find by catalogue name; the level-marking issue derives
// the lists of each play mode from it.
class TasksList : public io::Object
{
public:
    enum Type
    {
        titles = 0,
        pairs = 1,
        differences = 2,
        images = 3,
        groups = 4,
    };
    using MaterialList = std::vector<std::shared_ptr<MaterialObj>>;

    TasksList() = default;
    explicit TasksList(int type) : m_type(type) {}
    // A copy is not connected.
    TasksList(const TasksList& other);

    void write(io::OStream& stream) const override;
    void read(io::IStream& stream) override;

    // Whether the object satisfies an open entry.
    virtual bool wants(const MaterialObj* obj) const;
    // The objects of `objs` a tip points at: those of the first open entry.
    virtual void hint_objs(const std::vector<std::shared_ptr<Obj>>& objs, MaterialList& hints) const;
    virtual int size() const { return int(m_elements.size()); }
    // Whether the object may be a task object at all (open or not).
    virtual bool accepts(const MaterialObj* obj) const;

    int type() const { return m_type; }
    // Adds an entry for the catalogue object `obj_name`.
    void add(std::string obj_name) { m_elements.push_back({std::move(obj_name), false}); }
    int completed() const;
    int remaining() const { return size() - completed(); }
    // The open entry the object satisfies, or -1.
    int element_of(const MaterialObj* obj) const;

    // Asks the game for the dispatcher (action 32) and erases the entry of
    // every taken object (action 9), telling the panel (action 33).
    void connect(Game& game);

    bool has_necessary_action() const { return !m_action_title_key.empty() || !m_action_dyn_obj_id.empty(); }
    const std::string& necessary_action_title_key() const { return m_action_title_key; }
    const std::string& necessary_action_dyn_obj_id() const { return m_action_dyn_obj_id; }
    void set_necessary_action(std::string title_key, std::string dyn_obj_id);
    // The necessary action is done when its object changes state.
    void dyn_obj_state_changed(const DynamicObj& obj);

private:
    struct Element
    {
        std::string obj_name;
        bool completed = false;
    };

    void on_take(GameAction& action);

    int m_type = titles;
    std::vector<Element> m_elements;
    std::string m_action_title_key;
    std::string m_action_dyn_obj_id;
    Game* m_game = nullptr;
    GamePacketClient m_packet_client;
};

// The task-list type `value` names (0 to 4), or -1 when it names none.
int checked_tasks_list_type(int value);

} // namespace vantr::game::logic
