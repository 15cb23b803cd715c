#pragma once

#include "gui/level/TutorTooltip.h"
#include "gui/level/TutorLesson.h"
#include "vantr/Point2.h"

#include <memory>

namespace vantr::game::logic {
class MaterialObj;
}

namespace vantr::game {

// A lesson that points at an object of the scene: a lit pointer tooltip
// aims at the centre of the object's shape, and the lesson screen leaves
// the object's picture undarkened.
class TutorObjLesson : public TutorLesson
{
public:
    using TutorLesson::TutorLesson;

protected:
    // Whether the object's renderer draws a picture of it now.
    bool is_shown(const logic::MaterialObj& obj) const;
    // The centre of the object's shape, truncated; none without a shape.
    static std::shared_ptr<math::Point2<int>> shape_centre(const logic::MaterialObj& obj);
    // The object's picture where it is drawn.
    gui::TutorTooltip::Region region_of(const logic::MaterialObj& obj) const;
    // A lit pointer tooltip at `point` with the object's region.
    std::shared_ptr<gui::TutorTooltip> lit_tooltip(const std::wstring& text, const logic::MaterialObj& obj,
                                                   const math::Point2<int>& point);
};

} // namespace vantr::game
