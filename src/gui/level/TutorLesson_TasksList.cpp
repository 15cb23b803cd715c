/*
 * Explains the level's task list when its kind matches this lesson's. make_tooltips polls the list
 * and the panel, the base's show builds the tooltip from text and pointer_point, and each close
 * sets the next reminder time. Event 9 learns the lesson.
 */
#include "gui/level/TutorLesson_TasksList.h"

#include "gui/level/Interface.h"
#include "gui/level/Tutor.h"
#include "logic/Game.h"
#include "logic/TasksList.h"
#include "lumora/ConfigValueReadOnly.h"

#include <array>

namespace vantr::game {

namespace {

const lumora::ConfigValueReadOnly<float> g_remind_interval("tutor/@remind_interval", 3.0f);

// Indexed by the task list's type number, so the order must follow those numbers.
constexpr std::array<const char*, 5> kTypeNames{"search_by_title", "search_pairs", "search_differences",
                                                "search_by_image", "search_by_keys"};

} // namespace

// Lesson 1 gets type 0, "search_by_title", and lesson 5 gets type 4, "search_by_keys".
TutorLesson_TasksList::TutorLesson_TasksList(int id)
    : TutorPanelLesson(id, "menu/game/interface/tasks_list/region_without_dark",
                       "data\\Gui\\Images\\tasks_list_region_without_dark"),
      m_type(id - 1)
{
}

void TutorLesson_TasksList::on_attached()
{
    subscribe(9, [this](logic::GameAction&) {
        if (level_has_my_type())
            hide_and_learn();
    });
}

void TutorLesson_TasksList::make_tooltips(Tooltips& tooltips)
{
    const gui::Interface* interface = panel();
    // The count is tested before element 0 is asked for its alpha, so an empty list is never
    // indexed.
    if (m_reminder_time <= clock() && level_has_my_type() && interface && interface->task_elements_count() != 0 &&
        interface->task_element_alpha(0) == 255 && !is_showing())
        show(tooltips);
}

std::wstring TutorLesson_TasksList::text()
{
    // at() throws for a type outside 0 to 4, that is, for a lesson id outside 1 to 5.
    return skin_text(std::string("menu/tutor/") + kTypeNames.at(std::size_t(m_type)));
}

std::shared_ptr<math::Point2<int>> TutorLesson_TasksList::pointer_point()
{
    const gui::Interface* interface = panel();
    return interface ? centre(interface->tasks_box_rect()) : nullptr;
}

void TutorLesson_TasksList::on_tooltip_made(gui::TutorTooltip& tooltip)
{
    // Replaces the base's learning on close: here a close only puts the next showing off.
    remind_on_close(tooltip, m_reminder_time, g_remind_interval.value());
}

bool TutorLesson_TasksList::level_has_my_type() const
{
    const logic::Game* game = tutor()->game();
    return game && game->tasks_list() && game->tasks_list()->type() == m_type;
}

} // namespace vantr::game
