/*
 * Keeps which elements of a task are done and which are on show, and updates both from the game's
 * take actions. Group 0 is filled lazily: output_group_0() tops it up with random draws, even from
 * const calls, when its dirty flag is set, while choose_output_group_1() draws the bonus group in
 * one go. connect() subscribes on_take_obj(), which asks the derived class whether the object
 * counts and which element it completes, marks that element done and takes it out of the groups.
 * Every draw advances the shared random sequence, so the order of these calls affects later
 * results.
 */
#include "logic/TasksList.h"

#include "logic/DynamicObj.h"
#include "logic/Game.h"
#include "logic/GameActionData_EraseFromTask.h"
#include "logic/GameActionData_GamePacketSender.h"
#include "logic/GameActionTakeObj.h"
#include "logic/ListCount.h"
#include "logic/MaterialObj.h"
#include "logic/ObjsDataManager.h"
#include "platform/system/Rand.h"
#include "vantr/Expect.h"
#include "vantr/IStream.h"
#include "vantr/OStream.h"
#include "vantr/TextualErrorInfo.h"

#include <algorithm>

namespace vantr::game::logic {

namespace {

constexpr std::uint8_t kVersion = 1;

void write_set(io::OStream& stream, const TasksList::IndexSet& set)
{
    write_list_count(stream, set.size());
    for (int index : set)
        stream.write_pod4(std::int32_t(index));
}

void read_set(io::IStream& stream, TasksList::IndexSet& set)
{
    // The target may hold earlier content, so it is emptied first; a failed read keeps the indices
    // read so far.
    set.clear();
    std::uint32_t count = 0;
    if (!read_list_count(stream, count, 4))
        return;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::int32_t index = 0;
        if (!stream.read_pod4(index))
            return;
        set.insert(index);
    }
}

// Moves a random one of `candidates` into `target`, the last candidate
// taking its slot.
void draw_into(std::vector<int>& candidates, TasksList::IndexSet& target)
{
    // The modulo needs a non-empty list; both callers bound their number of draws by the number of
    // candidates.
    const std::size_t k = std::size_t(platform::rand()) % candidates.size();
    target.insert(candidates[k]);
    candidates[k] = candidates.back();
    candidates.pop_back();
}

const TasksList::IndexSet g_no_group;

} // namespace

TasksList::TasksList(TaskListType type) : m_type(int(type)) {}

// m_packet_client is left out on purpose of the copy rule, and a new field has to be added to this
// list by hand.
TasksList::TasksList(const TasksList& other)
    : io::Object(other), m_type(other.m_type), m_output_group_size(other.m_output_group_size),
      m_output_group_0(other.m_output_group_0), m_done(other.m_done),
      m_output_group_0_dirty(other.m_output_group_0_dirty), m_necessary_action(other.m_necessary_action),
      m_reserved_text(other.m_reserved_text), m_output_group_1_cur(other.m_output_group_1_cur),
      m_output_group_1(other.m_output_group_1)
{
}

bool TasksList::is_shown(int index) const
{
    return output_group_0().count(index) != 0 || m_output_group_1_cur.count(index) != 0;
}

const TasksList::IndexSet& TasksList::output_group_0() const
{
    if (!m_output_group_0_dirty)
        return m_output_group_0;
    // Cleared before the early return below, so a group that is already full draws nothing and is
    // not examined again until invalidated.
    m_output_group_0_dirty = false;
    // With 10 elements, 3 done and 2 in the bonus group, 5 are open; a group size of 6 then gives
    // a target of 5.
    const unsigned open = size() - done_count() - unsigned(m_output_group_1_cur.size());
    const unsigned target = std::min(unsigned(m_output_group_size), open);
    if (m_output_group_0.size() >= target)
        return m_output_group_0;
    std::vector<int> candidates;
    for (int i = 0; i < int(size()); ++i)
        if (!is_done(i) && m_output_group_0.count(i) == 0 && m_output_group_1_cur.count(i) == 0)
            candidates.push_back(i);
    const std::size_t n = std::min<std::size_t>(target - m_output_group_0.size(), candidates.size());
    for (std::size_t i = 0; i < n; ++i)
        draw_into(candidates, m_output_group_0);
    return m_output_group_0;
}

const TasksList::IndexSet& TasksList::output_group(int output_group_index) const
{
    if (output_group_index == 0)
        return output_group_0();
    if (output_group_index == 1)
        return m_output_group_1_cur;
    expect_failed(("output_group_index = " + std::to_string(output_group_index)).c_str());
    return g_no_group;
}

int TasksList::shown_element(const MaterialObj& obj) const
{
    const std::vector<int> candidates = open_elements(obj);
    for (int group : {1, 0})
        for (int index : output_group(group))
            if (std::find(candidates.begin(), candidates.end(), index) != candidates.end())
                return index;
    return -1;
}

bool TasksList::choose_output_group_1(unsigned count)
{
    // Emptied first so that elements of the previous bonus group count as open again, both for the
    // top-up of group 0 below and for the new draw; a false return therefore leaves no bonus
    // group.
    clear_output_group_1();
    const IndexSet& shown = output_group_0();
    // With 8 elements, 2 done and 4 in group 0, 2 remain, so a count of 3 is refused before
    // anything is drawn for the bonus group.
    if (size() - done_count() - unsigned(shown.size()) < count)
        return false;
    std::vector<int> candidates;
    for (int i = 0; i < int(size()); ++i)
        if (!is_done(i) && shown.count(i) == 0)
            candidates.push_back(i);
    if (candidates.size() < count)
        return false;
    for (unsigned i = 0; i < count; ++i)
        draw_into(candidates, m_output_group_1);
    // The current set shrinks as its elements are taken, while m_output_group_1 keeps the whole
    // draw.
    m_output_group_1_cur = m_output_group_1;
    return true;
}

void TasksList::clear_output_group_1()
{
    m_output_group_1_cur.clear();
    m_output_group_1.clear();
}

void TasksList::erase_from_output_groups(int index)
{
    m_output_group_0.erase(index);
    m_output_group_1_cur.erase(index);
}

void TasksList::set_necessary_action(const std::string& title_key, const std::string& dyn_obj_id)
{
    m_necessary_action.title_key = title_key;
    m_necessary_action.dyn_obj_id = dyn_obj_id;
}

void TasksList::on_dyn_obj_changed(const DynamicObj& obj)
{
    if (obj.id() == m_necessary_action.dyn_obj_id)
        m_necessary_action.clear();
}

void TasksList::connect(Game& game)
{
    m_packet_client.disconnect_all();
    auto data = std::make_shared<GameActionData_GamePacketSender>();
    // The sender comes back inside the posted object, so this relies on the action being handled
    // before post_action returns.
    game.post_action(32, data);
    if (!VANTR_EXPECT(data->game_packet_sender))
        return;
    m_packet_client.set_sender(data->game_packet_sender);
    m_packet_client.connect(9, [this](GameAction& action) { on_take_obj(action); });
}

void TasksList::on_take_obj(GameAction& action)
{
    const auto data = action.data<GameActionTakeObj>();
    if (!data || !data->obj) {
        expect_failed("action.data<GameActionTakeObj>()");
        return;
    }
    MaterialObj& obj = *data->obj;
    if (!accepts(obj))
        return;
    // The derived list may change and still return -1, as when a counted element has more to find;
    // nothing is marked done then.
    const int index = take_element(obj);
    if (index < 0)
        return;
    // Marked done before the action is posted below, so its handlers see the updated counts and
    // groups.
    m_done.insert(index);
    int group = -1;
    // Neither erase sets the dirty flag, so group 0 stays smaller until something invalidates it.
    if (m_output_group_0.erase(index) != 0)
        group = 0;
    if (m_output_group_1_cur.erase(index) != 0)
        group = 1;
    if (group < 0)
        return;
    if (!obj.game()) {
        expect_failed("obj->game()");
        return;
    }
    auto erased = std::make_shared<GameActionData_EraseFromTask>();
    erased->group = group;
    erased->element = index;
    obj.game()->post_action(33, erased);
}

bool TasksList::obj_title(const MaterialObj& obj, std::string& title)
{
    const std::shared_ptr<const PresentationData> presentation = obj.presentation_curr();
    if (!presentation)
        return false;
    title = presentation->title_key;
    return true;
}

std::string TasksList::obj_title_or_empty(const MaterialObj& obj)
{
    std::string title;
    obj_title(obj, title);
    return title;
}

bool TasksList::title_on_show(const std::vector<std::string>& titles, const MaterialObj& obj) const
{
    std::string title;
    if (!obj_title(obj, title))
        return false;
    for (std::size_t i = 0; i < titles.size(); ++i)
        if (titles[i] == title && is_shown(int(i)))
            return true;
    return false;
}

std::vector<int> TasksList::open_titles(const std::vector<std::string>& titles, const MaterialObj& obj) const
{
    std::vector<int> open;
    std::string title;
    if (!obj_title(obj, title))
        return open;
    // Titles may repeat, and each open match is returned: for titles {a, b, a} with index 0 done,
    // an object titled a gives {2}.
    for (std::size_t i = 0; i < titles.size(); ++i)
        if (titles[i] == title && !is_done(int(i)))
            open.push_back(int(i));
    return open;
}

TasksList::MaterialList TasksList::random_one(const MaterialList& candidates)
{
    if (candidates.empty())
        return {};
    return {candidates[std::size_t(platform::rand()) % candidates.size()]};
}

bool TasksList::indices_fit(io::IStream& stream) const
{
    // The sets are ordered, so testing the first and last index covers the whole set; with size 3,
    // {0, 2} passes and {0, 3} fails the stream.
    for (const IndexSet* set : std::initializer_list<const IndexSet*>{&m_output_group_0, &m_done, &m_output_group_1_cur,
                                                                     &m_output_group_1})
        if (!set->empty() && (*set->begin() < 0 || unsigned(*set->rbegin()) >= size())) {
            stream.setstate(io::Stream::failbit, TextualErrorInfo("A task element index is out of the list."));
            return false;
        }
    return true;
}

void TasksList::fit_restored(const ObjList&)
{
    // Elements matched by their objects' titles or pictures keep no count.
}

void TasksList::fit_count_left(int& left, int most)
{
    if (left <= most)
        return;
    // A saved 5 with only 3 available becomes 3; with none available, or a negative number, it
    // becomes 0.
    left = std::max(most, 0);
    if (left == 0) {
        // Reaching 0 here bypasses take_element(), so the single element is completed by hand,
        // without posting action 33.
        m_done.insert(0);
        erase_from_output_groups(0);
    }
}

// The fields must stay in the order read() takes them back, with the kind last because version 0
// data ends before it.
void TasksList::write(io::OStream& stream) const
{
    stream.write_pod1(kVersion);
    stream.write_pod4(std::int32_t(m_output_group_size));
    write_set(stream, m_output_group_0);
    write_set(stream, m_output_group_1_cur);
    write_set(stream, m_output_group_1);
    write_set(stream, m_done);
    stream.write_pod1(std::uint8_t(m_output_group_0_dirty ? 1 : 0));
    m_necessary_action.write(stream);
    io::write_string(stream, m_reserved_text);
    stream.write_pod4(std::int32_t(m_type));
}

void TasksList::read(io::IStream& stream)
{
    std::uint8_t version = 0;
    stream.read_pod1(version);
    stream.read_pod4(m_output_group_size);
    read_set(stream, m_output_group_0);
    read_set(stream, m_output_group_1_cur);
    read_set(stream, m_output_group_1);
    read_set(stream, m_done);
    std::uint8_t dirty = 0;
    stream.read_pod1(dirty);
    m_output_group_0_dirty = dirty != 0;
    m_necessary_action.read(stream);
    io::read_string(stream, m_reserved_text);
    // Version 0 data carries no kind, so the one given at construction stays.
    if (version >= 1)
        stream.read_pod4(m_type);
}

} // namespace vantr::game::logic
