#pragma once

#include "logic/GamePacketClient.h"

#include <list>
#include <memory>
#include <string>
#include <vector>

namespace vantr::game::gui {
class Tutor;
class TutorTooltip;
}

namespace vantr::game {

// One lesson of the tutor: it watches one mechanism of the game and, when
// the moment is right, gives the tutor the tooltips that explain it. Its
// identity is the index of its record among the player's lessons.
class TutorLesson
{
public:
    using Tooltips = std::list<std::shared_ptr<gui::TutorTooltip>>;

    explicit TutorLesson(int id);
    virtual ~TutorLesson();
    TutorLesson(const TutorLesson&) = delete;
    TutorLesson& operator=(const TutorLesson&) = delete;

    // Whether the lesson may fire now: the tutor can teach after the
    // lesson's time to teach, and in a level no ghost is about, no dynamic
    // object's own window is open and the scene takes clicks.
    virtual bool is_ready();
    // Lessons subscribe to game actions here.
    virtual void on_attached() {}
    // The tooltips to show now; none leaves the list empty.
    virtual void make_tooltips(Tooltips& tooltips) = 0;

    // A learned lesson stays inactive from the start.
    void set_tutor(gui::Tutor* tutor);
    // The tooltips of an active lesson, counted as shown to the player.
    void teach(Tooltips& tooltips);
    void learn();
    // Whether a tooltip of this lesson is still visible.
    bool is_showing() const;
    // Closes every tooltip this lesson gave.
    void hide_tooltips();
    // A callback for a tooltip's close.
    void hide_and_learn();

    int id() const { return m_id; }
    bool is_active() const { return m_active; }
    float time_to_teach() const { return m_time_to_teach; }
    void set_time_to_teach(float seconds) { m_time_to_teach = seconds; }
    gui::Tutor* tutor() const { return m_tutor; }

protected:
    // Game actions on the session's dispatcher, dropped with the lesson.
    void subscribe(int action, logic::GamePacketSender::Handler handler);
    // The host's clock.
    float clock() const;
    // A main-skin text.
    static std::wstring skin_text(const std::string& key);
    // A tooltip centred on the host's control.
    std::shared_ptr<gui::TutorTooltip> plain_tooltip(const std::wstring& text) const;
    // Closing the tooltip learns the lesson.
    void learn_on_close(gui::TutorTooltip& tooltip);
    // Closing the tooltip moves `reminder` to `interval` seconds of the
    // host's clock from then.
    void remind_on_close(gui::TutorTooltip& tooltip, float& reminder, float interval);

private:
    gui::Tutor* m_tutor = nullptr;
    int m_id;
    bool m_active = true;
    std::vector<std::shared_ptr<gui::TutorTooltip>> m_shown;
    float m_time_to_teach;
    logic::GamePacketClient m_packets;
};

} // namespace vantr::game
