#pragma once

#include "logic/GamePacketClient.h"
#include "logic/NecessaryAction.h"
#include "logic/TaskListType.h"
#include "vantr/Object.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace vantr::game::logic {

class DynamicObj;
class Game;
class MaterialObj;
class Obj;
class ObjsDataManager;

// What the player must find: the elements of one kind of task, addressed by
// index, and which of them are completed or on show. Output group 0 is the
// main panel's share of the open elements; output group 1 is the running
// bonus group. The list completes elements from the take action (9) and
// announces each element leaving an output group (33).
class TasksList : public io::Object
{
public:
    using ObjList = std::vector<std::shared_ptr<Obj>>;
    using MaterialList = std::vector<std::shared_ptr<MaterialObj>>;
    using IndexSet = std::set<int>;

    explicit TasksList(TaskListType type);
    // A copy is not connected: it subscribes when a game connects it.
    TasksList(const TasksList& other);
    TasksList& operator=(const TasksList&) = delete;

    // The base part: the output groups, completed set, necessary action and kind.
    void write(io::OStream& stream) const override;
    void read(io::IStream& stream) override;

    // Whether taking the object now counts: it matches an open element on show.
    virtual bool accepts(const MaterialObj& obj) const = 0;
    // The objects of `objects` (the level's, in order) a tip points at.
    virtual MaterialList hint_objs(const ObjList& objects) const = 0;
    virtual unsigned size() const = 0;
    // Whether the catalogue object `name` matches some element.
    virtual bool contains_obj(const std::string& name, const ObjsDataManager& objs_data_manager) const = 0;
    // The element that taking `obj` completes, or -1.
    virtual int take_element(const MaterialObj& obj) = 0;
    // The open elements `obj` matches, ascending.
    virtual std::vector<int> open_elements(const MaterialObj& obj) const = 0;
    // Fits a list read back from a saved level to the level's objects read
    // with it (attached to their game): a count of things left to find
    // beyond what those objects can still give would never come down to 0.
    virtual void fit_restored(const ObjList& objects);

    int type() const { return m_type; }
    unsigned remaining() const { return size() - done_count(); }
    unsigned done_count() const { return unsigned(m_done.size()); }
    bool is_done(int index) const { return m_done.count(index) != 0; }
    const IndexSet& done() const { return m_done; }
    // In output group 0 (topped up first) or in the running bonus group.
    bool is_shown(int index) const;

    // Output group 0, topped up with random open elements when it was invalidated.
    const IndexSet& output_group_0() const;
    const IndexSet& output_group_1_cur() const { return m_output_group_1_cur; }
    const IndexSet& output_group_1() const { return m_output_group_1; }
    // 0: output_group_0(); 1: output_group_1_cur(); else a soft check and an empty set.
    const IndexSet& output_group(int output_group_index) const;
    // The element `obj` would complete among those on show (bonus group
    // first), or -1.
    int shown_element(const MaterialObj& obj) const;

    void set_output_group_size(int n) { m_output_group_size = n; }
    int output_group_0_required_size() const { return m_output_group_size; }
    void invalidate_output_group_0() { m_output_group_0_dirty = true; }
    // Whether output group 0 is topped up (random numbers drawn) when it is next read.
    bool output_group_0_due() const { return m_output_group_0_dirty; }
    // Draws `count` open elements not on show as the bonus group; false
    // when too few are left.
    bool choose_output_group_1(unsigned count);
    void clear_output_group_1();
    void erase_from_output_groups(int index);

    const NecessaryAction& necessary_action() const { return m_necessary_action; }
    void set_necessary_action(const std::string& title_key, const std::string& dyn_obj_id);
    // The necessary action is done once its dynamic object changes state.
    void on_dyn_obj_changed(const DynamicObj& obj);

    // Asks the game for the dispatcher (action 32) and follows the takes.
    // A list connected again (a person hands the level's list back, a save
    // is restored) drops its earlier subscription first, so that no take
    // is counted twice.
    void connect(Game& game);

protected:
    // The catalogue presentation's title key of the object's current
    // presentation; false when the object has no game, catalogue or such
    // presentation.
    static bool obj_title(const MaterialObj& obj, std::string& title);
    // The title key of the object's current presentation, empty when it has none.
    static std::string obj_title_or_empty(const MaterialObj& obj);
    // Whether an element of `titles` has the object's title and is on show.
    bool title_on_show(const std::vector<std::string>& titles, const MaterialObj& obj) const;
    // The open elements of `titles` that have the object's title, ascending.
    std::vector<int> open_titles(const std::vector<std::string>& titles, const MaterialObj& obj) const;
    // One of `candidates` by `rand() % count`, or nothing.
    static MaterialList random_one(const MaterialList& candidates);
    // Fails the stream when a set read holds an index outside the list: the
    // derived readers call it once their elements are read.
    bool indices_fit(io::IStream& stream) const;
    // Lowers the count `left` of a list of one counted element to `most`
    // when it is above it; when none is left then, the element is complete.
    void fit_count_left(int& left, int most);

private:
    void on_take_obj(GameAction& action);

    int m_type;
    GamePacketClient m_packet_client;
    int m_output_group_size = 0;
    mutable IndexSet m_output_group_0;
    IndexSet m_done;
    mutable bool m_output_group_0_dirty = true;
    NecessaryAction m_necessary_action;
    std::string m_reserved_text;
    IndexSet m_output_group_1_cur;
    IndexSet m_output_group_1;
};

} // namespace vantr::game::logic
