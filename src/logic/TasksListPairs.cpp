/*
 * Runs the task of finding pairs, either by listed titles or as a plain number of pairs. Objects
 * are taken one at a time, so m_num_taken counts single objects while m_num_left counts pairs, and
 * only an even take can finish a pair. Hints collect possible couples from the level's objects and
 * pick one at random. After a restore, fit_restored() works out how many pairs the remaining
 * objects can still give and limits the count left to that.
 */
#include "logic/TasksListPairs.h"

#include "logic/DynamicObj.h"
#include "logic/ListCount.h"
#include "logic/MaterialObj.h"
#include "logic/PresentationData.h"
#include "platform/system/Rand.h"
#include "vantr/Expect.h"
#include "vantr/Factory.h"
#include "vantr/IStream.h"
#include "vantr/OStream.h"
#include "vantr/ProfileScope.h"
#include "vantr/Throw.h"

#include <algorithm>

namespace vantr::game::logic {

namespace {

const Factory<TasksListPairs> g_factory("vantr::game::logic::TasksListPairs");

constexpr int kTitlesMode = 0;
constexpr int kNumMode = 1;

bool is_dynamic_record(const MaterialObj& obj)
{
    // An object without a record counts as not dynamic.
    const std::shared_ptr<const ObjData> record = obj.obj_data();
    return record && record->type == type_dynamic;
}

using Couple = std::pair<std::shared_ptr<MaterialObj>, std::shared_ptr<MaterialObj>>;

TasksList::MaterialList random_couple(const std::vector<Couple>& candidates)
{
    if (candidates.empty())
        return {};
    // The cast to an unsigned type comes before the remainder, so the index stays within the list;
    // the empty list was returned earlier, as a remainder by 0 is undefined.
    const Couple& chosen = candidates[std::size_t(platform::rand()) % candidates.size()];
    return {chosen.first, chosen.second};
}

} // namespace

TasksListPairs::TasksListPairs(int task_mode) : TasksList(TaskListType::pairs), m_task_mode(task_mode) {}

unsigned TasksListPairs::size() const
{
    if (m_task_mode == kTitlesMode)
        return unsigned(m_titles.size());
    // One element while pairs are left to find or once they were found; a
    // filling that placed no pair leaves none, and the list is complete.
    return m_num_left != 0 || done_count() != 0 ? 1 : 0;
}

void TasksListPairs::add_title(const std::string& title)
{
    m_titles.push_back(title);
    ++m_num_left;
}

// Title mode compares titles alone, while number mode also wants equal keys. Any other mode is a
// failed expectation and pairs nothing.
bool TasksListPairs::is_pair(const PresentationData& presentation_data0,
                             const PresentationData& presentation_data1) const
{
    const ProfileScope scope("TasksListPairs::is_pair");
    if (m_task_mode == kTitlesMode)
        return presentation_data0.title_key == presentation_data1.title_key;
    if (m_task_mode == kNumMode)
        return presentation_data0.title_key == presentation_data1.title_key &&
               presentation_data0.keys.equals(presentation_data1.keys);
    expect_failed("false");
    return false;
}

bool TasksListPairs::accepts(const MaterialObj& obj) const
{
    if (m_task_mode != kTitlesMode)
        return m_num_left != 0;
    return title_on_show(m_titles, obj);
}

int TasksListPairs::take_element(const MaterialObj& obj)
{
    // Counted before anything else, in both modes, since the parity decides whether this object
    // opens or closes a pair. With 2 pairs left in number mode, four takes return -1, -1, -1 and
    // 0.
    ++m_num_taken;
    if (m_num_taken % 2 != 0)
        return -1;  // the first object of a pair
    if (m_task_mode != kTitlesMode) {
        VANTR_EXPECT(m_num_left > 0);
        --m_num_left;
        return m_num_left == 0 ? 0 : -1;
    }
    // Only the second object is looked up, so it is this one that names the title's element.
    const int index = shown_element(obj);
    if (index < 0 || !is_shown(index))
        return -1;
    VANTR_EXPECT(m_num_left > 0);
    --m_num_left;
    return index;
}

std::vector<int> TasksListPairs::open_elements(const MaterialObj& obj) const
{
    if (m_task_mode == kTitlesMode)
        return open_titles(m_titles, obj);
    // Number mode has the single element 0, open as long as pairs are left.
    if (m_task_mode == kNumMode && m_num_left != 0)
        return {0};
    return {};
}

TasksList::MaterialList TasksListPairs::hint_objs(const ObjList& objects) const
{
    if (m_task_mode == kNumMode)
        return hint_num(objects);
    if (m_task_mode == kTitlesMode)
        return hint_titles(objects);
    return {};
}

TasksList::MaterialList TasksListPairs::hint_num(const ObjList& objects) const
{
    if (m_num_left < 0)
        expect_failed("(int)m_num_left >= 0");
    std::vector<Couple> candidates;
    for (std::size_t a = 0; a < objects.size(); ++a) {
        auto first = std::dynamic_pointer_cast<MaterialObj>(objects[a]);
        if (!first || is_dynamic_record(*first))
            continue;
        // Starting after `a` tests each couple once and never pairs an object with itself. Three
        // matching objects give three couples (0-1, 0-2, 1-2), so kinds with more copies are
        // picked more often.
        for (std::size_t b = a + 1; b < objects.size(); ++b) {
            auto second = std::dynamic_pointer_cast<MaterialObj>(objects[b]);
            if (!second || is_dynamic_record(*second))
                continue;
            const std::shared_ptr<const PresentationData> presentation_data0 = first->presentation_curr();
            const std::shared_ptr<const PresentationData> presentation_data1 = second->presentation_curr();
            // An object without a current presentation cannot be compared, so the couple is
            // reported and skipped before the pointers are dereferenced.
            if (!VANTR_EXPECT(presentation_data0 && presentation_data1))
                continue;
            if (is_pair(*presentation_data0, *presentation_data1))
                candidates.emplace_back(first, second);
        }
    }
    return random_couple(candidates);
}

TasksList::MaterialList TasksListPairs::hint_titles(const ObjList& objects) const
{
    // The level's objects of the title, in order; those the list accepts
    // unless the bonus group asks.
    const auto gather = [&objects, this](const std::string& title, bool only_accepted) {
        MaterialList found;
        for (const std::shared_ptr<Obj>& obj : objects)
            if (auto material = std::dynamic_pointer_cast<MaterialObj>(obj);
                material && (!only_accepted || accepts(*material)) && obj_title_or_empty(*material) == title)
                found.push_back(material);
        return found;
    };
    std::vector<Couple> candidates;
    const auto add_candidate = [&candidates](const MaterialList& found) {
        // A title needs two objects on the level to be hinted. It gives one couple, the first two
        // found, however many objects carry it.
        if (found.size() >= 2)
            candidates.emplace_back(found[0], found[1]);
    };
    const IndexSet& bonus = output_group_1_cur();
    // A running bonus replaces the ordinary titles altogether: if its index is out of range or its
    // title has fewer than two objects, the hint is empty.
    if (!bonus.empty()) {
        if (unsigned(*bonus.begin()) < m_titles.size())
            add_candidate(gather(m_titles[std::size_t(*bonus.begin())], false));
    } else {
        for (const std::string& title : m_titles)
            add_candidate(gather(title, true));
    }
    return random_couple(candidates);
}

void TasksListPairs::fit_restored(const ObjList& objects)
{
    if (m_task_mode != kNumMode)
        return;
    // Counts possible single takes, halved at the end. With 3 objects taken before, one item and
    // three matching objects on the level, takes is 1 + 1 + 2 = 4, which allows 2 more pairs.
    int takes = m_num_taken % 2 != 0 ? 1 : 0;
    std::vector<std::shared_ptr<const PresentationData>> unpaired;
    for (const std::shared_ptr<Obj>& obj : objects) {
        const auto* material = dynamic_cast<const MaterialObj*>(obj.get());
        if (!material)
            continue;
        // Items are counted before the checks below, so an item counts as one take even with no
        // presentation or with one that is not takeable.
        if (const std::shared_ptr<const ObjData> record = material->obj_data(); record && record->item) {
            ++takes;
            continue;
        }
        const std::shared_ptr<const PresentationData> presentation = material->presentation_curr();
        if (dynamic_cast<const DynamicObj*>(material) || !presentation || !presentation->takeable)
            continue;
        // Each object either meets a waiting partner or starts waiting itself. The partner is
        // removed when met, so no object counts in two pairs: four equal objects give 2 pairs,
        // three give 1.
        const auto partner = std::find_if(unpaired.begin(), unpaired.end(),
                                          [&](const auto& other) { return is_pair(*other, *presentation); });
        if (partner == unpaired.end()) {
            unpaired.push_back(presentation);
        } else {
            unpaired.erase(partner);
            takes += 2;
        }
    }
    // The integer division drops a single take that has no second one to close a pair.
    fit_count_left(m_num_left, takes / 2);
}

bool TasksListPairs::contains_obj(const std::string&, const ObjsDataManager&) const
{
    throw_exception("NOT IMPLEMENTED");
}

void TasksListPairs::write(io::OStream& stream) const
{
    stream.write_pod1(std::uint8_t{0});
    TasksList::write(stream);
    stream.write_pod4(std::int32_t(m_task_mode));
    write_list(stream, m_titles, [](io::OStream& out, const std::string& title) { io::write_string(out, title); });
    stream.write_pod4(std::int32_t(m_num_left));
    stream.write_pod4(std::int32_t(m_num_taken));
}

void TasksListPairs::read(io::IStream& stream)
{
    std::uint8_t version = 0;
    stream.read_pod1(version);
    TasksList::read(stream);
    // The stored mode replaces the one given to the constructor, and size() and the later calls
    // follow it.
    stream.read_pod4(m_task_mode);
    // The 4 is the smallest size of an entry: an empty string still has its length field.
    read_list(stream, m_titles, 4, [](io::IStream& in, std::string& title) { io::read_string(in, title); });
    stream.read_pod4(m_num_left);
    stream.read_pod4(m_num_taken);
    // A negative count would never come down to 0: none is left, as a
    // generated list asking for a negative count has none.
    m_num_left = std::max(m_num_left, 0);
    indices_fit(stream);
}

} // namespace vantr::game::logic
