#pragma once

#include "TestLevel.h"

#include "logic/GameActionData_EraseFromTask.h"
#include "logic/MaterialObj.h"
#include "logic/TasksList.h"

#include <memory>
#include <string>
#include <vector>

namespace logic_test {

// A test level for task lists: static objects in a row, each of its own
// presentation with a given title, the list under test installed, and a
// subscriber that records every erased element (action 33) with what the
// list said of it at that moment.
class TaskListLevel
{
public:
    struct Erased
    {
        int group = 0;
        int element = 0;
        bool done_when_sent = false;
        bool shown_when_sent = false;

        friend bool operator==(const Erased&, const Erased&) = default;
    };

    explicit TaskListLevel(std::shared_ptr<vantr::game::logic::TasksList> list) { level.tasks = std::move(list); }

    // Object `name` showing presentation `name` of title `title`.
    vantr::game::logic::PresentationData& place(const std::string& name, const std::string& title)
    {
        level.place(name, {float(40 * m_count++), 0.0f});
        level.presentations.back()->title_key = title;
        level.presentations.back()->file_name = name;
        return *level.presentations.back();
    }

    void start()
    {
        level.start();
        m_connection = level.creator.dispatcher.subscribe(33, [this](vantr::game::logic::GameAction& action) {
            const auto data = action.data<vantr::game::logic::GameActionData_EraseFromTask>();
            const vantr::game::logic::TasksList& list = *level.tasks;
            erased.push_back({data->group, data->element, list.is_done(data->element),
                              list.output_group_0().count(data->element) + list.output_group_1_cur().count(data->element) != 0});
        });
    }

    const vantr::game::logic::MaterialObj& obj(const std::string& name) const { return *level.obj(name); }

    // Takes the object as the game does; the ids posted.
    std::vector<int> take(const std::string& name)
    {
        level.creator.take_posted();
        level.game.take(level.obj(name).get());
        return level.creator.take_posted();
    }

    TestLevel level;
    std::vector<Erased> erased;

private:
    int m_count = 0;
    vantr::game::logic::GamePacketSender::Connection m_connection;
};

} // namespace logic_test
