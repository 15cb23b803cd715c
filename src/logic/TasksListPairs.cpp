#include "logic/TasksListPairs.h"

#include "logic/PresentationData.h"
#include "vantr/Factory.h"
#include "vantr/IStream.h"
#include "vantr/OStream.h"

namespace vantr::game::logic {

namespace {
const Factory<TasksListPairs> g_factory("vantr::game::logic::TasksListPairs");
}

bool TasksListPairs::is_pair(const PresentationData& a, const PresentationData& b) const
{
    return a.title_key == b.title_key &&
           (!m_match_numbers || (a.keys.contains_all(b.keys) && b.keys.contains_all(a.keys)));
}

void TasksListPairs::write(io::OStream& stream) const
{
    TasksList::write(stream);
    stream.write_pod1(m_match_numbers);
}

void TasksListPairs::read(io::IStream& stream)
{
    TasksList::read(stream);
    stream.read_pod1(m_match_numbers);
}

} // namespace vantr::game::logic
