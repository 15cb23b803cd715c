/*
 * Picks the lesson to teach next and shows it over the screen that hosts the tutor: a level, a
 * mini-game or the trophy room. Each host has its constructor, which fills the lessons and ties
 * them to this tutor. update() goes through them in order, puts the tooltips of the first that has
 * any into a modal screen, sets showing and pauses the host. The way back is through
 * set_showing(), set_last_lesson_time() and resume_host(), which update() does not call. The
 * lessons reach the host and the game through the accessors.
 */
#include "gui/level/Tutor.h"

#include "core/CampaignPlayer.h"
#include "core/SingleSession.h"
#include "gui/minigames/MiniGameScreen.h"
#include "gui/app/ScreenSystem.h"
#include "gui/app/SessionControllerBase.h"
#include "gui/level/GameDesktop.h"
#include "gui/menus/EmptyScreen.h"
#include "gui/menus/TrophyScreen.h"
#include "gui/level/TutorLessonByEvent.h"
#include "gui/level/TutorLesson_BadClicks.h"
#include "gui/level/TutorLesson_BonusTask.h"
#include "gui/level/TutorLesson_CompoundObj.h"
#include "gui/level/TutorLesson_DynObj.h"
#include "gui/level/TutorLesson_Fairy.h"
#include "gui/level/TutorLesson_Ghost.h"
#include "gui/level/TutorLesson_Ghosts.h"
#include "gui/level/TutorLesson_LightingObj.h"
#include "gui/level/TutorLesson_MiniGame.h"
#include "gui/level/TutorLesson_Obj.h"
#include "gui/level/TutorLesson_PipeTest.h"
#include "gui/level/TutorLesson_Score.h"
#include "gui/level/TutorLesson_TasksList.h"
#include "gui/level/TutorLesson_Time.h"
#include "gui/level/TutorLesson_Tip.h"
#include "gui/level/TutorLesson_TrophyRoom.h"
#include "gui/level/TutorTooltip.h"
#include "logic/Game.h"
#include "vantr/ProfileScope.h"
#include "lumora/Sounds.h"
#include "lumora/gui/MiniGameBase.h"
#include "lumora/gui/ScreenControl.h"

#include <limits>

namespace vantr::game::gui {

// At most one of the three host pointers is set, by the constructor used, and stays so; the
// methods tell the kind of host by which one is not null.
struct Tutor::Impl_
{
    SessionControllerBase* controller;
    GameDesktop* desktop = nullptr;
    MiniGameScreen* mini_game_screen = nullptr;
    TrophyScreen* trophy_screen = nullptr;
    Lessons lessons;
    bool showing = false;
    // Minus infinity makes the time since the last lesson infinite, so the first one passes
    // can_teach() for whatever interval.
    float last_lesson_time = -std::numeric_limits<float>::infinity();
};

namespace {

// Returns the base pointer, so that lessons of different classes can stand in one initializer
// list.
template <class Lesson, class... Args>
std::shared_ptr<TutorLesson> lesson(Args... args)
{
    return std::make_shared<Lesson>(args...);
}

} // namespace

// The other constructors delegate to this one, so m exists before they fill it. Used alone it
// leaves no host: can_teach() is then false and pausing does nothing.
Tutor::Tutor(SessionControllerBase* controller) : m(std::make_unique<Impl_>())
{
    m->controller = controller;
}

Tutor::Tutor(SessionControllerBase* controller, GameDesktop* desktop) : Tutor(controller)
{
    m->desktop = desktop;
    // The order is the priority: when several lessons are ready, update() shows the earliest one
    // that gives tooltips.
    m->lessons = {lesson<TutorLesson_BadClicks>(),
                  lesson<TutorLesson_TasksList>(1),
                  lesson<TutorLesson_TasksList>(2),
                  lesson<TutorLesson_TasksList>(3),
                  lesson<TutorLesson_TasksList>(4),
                  lesson<TutorLesson_Ghost>(),
                  lesson<TutorLesson_Ghosts>(),
                  lesson<TutorLesson_Tip>(),
                  lesson<TutorLesson_DynObj>(),
                  lesson<TutorLesson_CompoundObj>(),
                  lesson<TutorLesson_Obj>(14),
                  lesson<TutorLesson_Obj>(15),
                  lesson<TutorLesson_Obj>(16),
                  lesson<TutorLesson_LightingObj>(),
                  lesson<TutorLesson_Time>(),
                  lesson<TutorLesson_Fairy>(),
                  lesson<TutorLesson_Score>(),
                  lesson<TutorLesson_BonusTask>()};
    attach_lessons();
}

Tutor::Tutor(SessionControllerBase* controller, MiniGameScreen* mini_game_screen) : Tutor(controller)
{
    m->mini_game_screen = mini_game_screen;
    m->lessons = {lesson<TutorLesson_MiniGame>(6), lesson<TutorLesson_MiniGame>(7), lesson<TutorLesson_MiniGame>(8),
                  lesson<TutorLesson_MiniGame>(9), lesson<TutorLesson_PipeTest>()};
    // The pick-lock's events are taught the moment they happen.
    const std::pair<int, const char*> events[] = {{48, "menu/Tutor/TutorLesson_PickLock_warning_angle"},
                                                  {49, "menu/Tutor/TutorLesson_PickLock_warning_depth"},
                                                  {50, "menu/Tutor/TutorLesson_PickLock_iteration_success"},
                                                  {51, "menu/Tutor/TutorLesson_PickLock_foul"}};
    // Numbers the event lessons in the order of the table: action 48 gets id 27, and action 51
    // gets id 30. A row put in the middle would shift the ids after it.
    int id = 27;
    for (const auto& [action, key] : events) {
        auto by_event = std::make_shared<TutorLessonByEvent>(id++, action, key);
        by_event->set_time_to_teach(0.0f);
        m->lessons.push_back(by_event);
    }
    attach_lessons();
}

Tutor::Tutor(SessionControllerBase* controller, TrophyScreen* trophy_screen) : Tutor(controller)
{
    m->trophy_screen = trophy_screen;
    m->lessons = {lesson<TutorLesson_TrophyRoom>()};
    attach_lessons();
}

Tutor::~Tutor() = default;

// Must come after the list is filled, as lessons added later would have no tutor. They get a plain
// pointer, so they must not use it once the tutor is gone.
void Tutor::attach_lessons()
{
    for (const auto& each : m->lessons)
        each->set_tutor(this);
}

// Shows at most one lesson per call. It does not look at showing or at the time itself; that is
// left to is_ready() of each lesson.
void Tutor::update()
{
    const ProfileScope scope("Tutor::update()");
    TutorLesson::Tooltips tooltips;
    for (const auto& each : m->lessons) {
        if (!each->is_ready())
            continue;
        each->teach(tooltips);
        // A lesson may be ready and still add nothing; the next one then gets its turn.
        if (!tooltips.empty())
            break;
    }
    if (tooltips.empty())
        return;
    auto screen = std::make_shared<EmptyScreen>(m->controller->screen_system(), this);
    for (const auto& tooltip : tooltips)
        screen->add_control(tooltip);
    m->controller->push_modal_screen(screen);
    m->showing = true;
    pause_host();
    lumora::play_sound("data//sound//game//lesson");
}

// True when the host is the top screen with no change of screens pending, no lesson is on show,
// and at least interval has passed on clock() since the last one. With the last lesson at 100 and
// an interval of 30, that is from 130 on.
bool Tutor::can_teach(float interval) const
{
    const ScreenSystem* system = m->controller->screen_system();
    const screens::Screen* host = host_screen();
    return host && system->top_screen() == host && system->no_pending_changes() && !m->showing &&
           interval <= clock() - m->last_lesson_time;
}

// Leaves the answer to the lesson on bad clicks, looked up by id 0 and then by class. A tutor
// without that lesson counts every click.
bool Tutor::click_counts() const
{
    for (const auto& each : m->lessons)
        if (const auto* bad_clicks = each->id() == 0 ? dynamic_cast<TutorLesson_BadClicks*>(each.get()) : nullptr)
            return bad_clicks->click_counts();
    return true;
}

// The host's play time. Values given to set_last_lesson_time() must come from this clock, as
// can_teach() subtracts them from it. The trophy room has no play time and stays at 0.
float Tutor::clock() const
{
    if (m->desktop)
        return m->desktop->game().play_time();
    if (m->mini_game_screen)
        return m->mini_game_screen->mini_game().play_time();
    return 0.0f;
}

// Null while the desktop is not yet under a ScreenControl, or when there is no host; can_teach()
// then refuses.
screens::Screen* Tutor::host_screen() const
{
    if (m->mini_game_screen)
        return m->mini_game_screen;
    if (m->trophy_screen)
        return m->trophy_screen;
    // The level's screen is the one whose root holds the desktop.
    for (lumora::Control* control = m->desktop; control; control = control->parent())
        if (auto* root = dynamic_cast<lumora::ScreenControl*>(control))
            return root->screen();
    return nullptr;
}

lumora::Control* Tutor::host_control() const
{
    if (m->desktop)
        return m->desktop;
    if (m->mini_game_screen)
        return &m->mini_game_screen->control();
    if (m->trophy_screen)
        return &m->trophy_screen->control();
    return nullptr;
}

// The trophy room has no game to pause, so nothing happens there. resume_host() makes the same
// choice and must be kept in step with it.
void Tutor::pause_host()
{
    if (m->desktop)
        m->desktop->game().pause();
    else if (m->mini_game_screen)
        m->mini_game_screen->mini_game().pause();
}

void Tutor::resume_host()
{
    if (m->desktop)
        m->desktop->game().resume();
    else if (m->mini_game_screen)
        m->mini_game_screen->mini_game().resume();
}

bool Tutor::is_showing() const
{
    return m->showing;
}

void Tutor::set_showing(bool showing)
{
    m->showing = showing;
}

float Tutor::last_lesson_time() const
{
    return m->last_lesson_time;
}

void Tutor::set_last_lesson_time(float seconds)
{
    m->last_lesson_time = seconds;
}

SessionControllerBase* Tutor::controller() const
{
    return m->controller;
}

core::SingleSession* Tutor::session() const
{
    return m->controller ? m->controller->session() : nullptr;
}

// Null without a session, so callers have to check it.
core::CampaignPlayer* Tutor::campaign_player() const
{
    core::SingleSession* current = session();
    return current ? current->player().get() : nullptr;
}

GameDesktop* Tutor::desktop() const
{
    return m->desktop;
}

// Null unless the host is a level; a mini-game is reached through mini_game() instead.
logic::Game* Tutor::game() const
{
    return m->desktop ? &m->desktop->game() : nullptr;
}

MiniGameScreen* Tutor::mini_game_screen() const
{
    return m->mini_game_screen;
}

lumora::MiniGameBase* Tutor::mini_game() const
{
    return m->mini_game_screen ? &m->mini_game_screen->mini_game() : nullptr;
}

// Empty when the host is not a mini-game, so a lesson can compare the type without first asking
// for the screen.
std::string Tutor::mini_game_type() const
{
    return m->mini_game_screen ? m->mini_game_screen->type() : std::string();
}

TrophyScreen* Tutor::trophy_screen() const
{
    return m->trophy_screen;
}

const Tutor::Lessons& Tutor::lessons() const
{
    return m->lessons;
}

} // namespace vantr::game::gui
