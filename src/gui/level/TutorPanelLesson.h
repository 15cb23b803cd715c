#pragma once

#include "gui/level/TutorLesson.h"
#include "vantr/Box2.h"
#include "vantr/Point2.h"

#include <memory>
#include <string>

namespace vantr::game::gui {
class Interface;
}

namespace vantr::game {

// A lesson about a part of the level's panel: a pointer tooltip aims at
// the part, and the lesson screen leaves the part's region image, placed
// at its common-skin position, undarkened.
class TutorPanelLesson : public TutorLesson
{
public:
    // The region's position is the common skin's "position" at
    // `region_position_path`; its image is the file `region_image`.
    TutorPanelLesson(int id, std::string region_position_path, std::string region_image);

    virtual std::wstring text() = 0;
    // Where the pointer aims; none when the panel is not there.
    virtual std::shared_ptr<math::Point2<int>> pointer_point() = 0;
    virtual void show(Tooltips& tooltips);

protected:
    // The level's panel; null without one.
    gui::Interface* panel() const;
    // What the tooltip does when closed; the lesson is learned.
    virtual void on_tooltip_made(gui::TutorTooltip& tooltip);
    static std::shared_ptr<math::Point2<int>> centre(const math::Box2<int>& box);
    // A rectangle with a width or height below 1.
    static bool is_empty(const math::Box2<int>& box);

private:
    std::string m_region_position_path;
    std::string m_region_image;
};

} // namespace vantr::game
