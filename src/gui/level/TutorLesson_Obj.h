#pragma once

#include "gui/level/TutorObjLesson.h"

#include <string>

namespace vantr::game {

// The catalogue's lamp, one role per lesson: 14 the holder that takes the
// light part (asking for the part, then for the lighter), 15 the part,
// 16 the lighter. Learned when its object is taken or its light switched.
class TutorLesson_Obj : public TutorObjLesson
{
public:
    explicit TutorLesson_Obj(int id);

    void on_attached() override;
    void make_tooltips(Tooltips& tooltips) override;
    void show(Tooltips& tooltips);

private:
    std::string m_target_name;
    std::wstring m_text;
    std::weak_ptr<logic::MaterialObj> m_target;
    std::shared_ptr<math::Point2<int>> m_pointer_point;
    float m_reminder_time = 0.0f;

    void choose_target();
    // Whether the action's object is the target; the lesson is learned then.
    void learn_if_target(const logic::MaterialObj* obj);
    // Takes the holder's text for what it lacks; false while the player
    // does not carry that.
    bool holder_wants_what_player_carries(const logic::MaterialObj& holder);
};

} // namespace vantr::game
