/*
 * Gives object lessons what they need to point into the scene: whether an object is drawn now, the
 * centre of its shape, and its picture as the undarkened region. All but the centre go through the
 * desktop's renderer for the object. A lesson asks is_shown first, then takes the centre and
 * builds the lit tooltip.
 */
#include "gui/level/TutorObjLesson.h"

#include "framework/graphics/Image.h"
#include "gui/level/GameDesktop.h"
#include "gui/render/ObjRenderer.h"
#include "gui/level/Tutor.h"
#include "logic/MaterialObj.h"
#include "logic/Shape.h"

namespace vantr::game {

namespace {

gui::ObjRenderer* renderer_of(const gui::Tutor& tutor, const logic::MaterialObj& obj)
{
    const gui::GameDesktop* desktop = tutor.desktop();
    // Null without a desktop or when the object's renderer is of another kind. The raw pointer
    // keeps nothing alive, so use it at once and do not store it.
    return desktop ? dynamic_cast<gui::ObjRenderer*>(desktop->renderer_of(&obj).get()) : nullptr;
}

} // namespace

bool TutorObjLesson::is_shown(const logic::MaterialObj& obj) const
{
    const gui::ObjRenderer* renderer = renderer_of(*tutor(), obj);
    // The shape is required too, because shape_centre has no point to give without one.
    return renderer && renderer->current_image() && obj.position().visible() && obj.shape();
}

std::shared_ptr<math::Point2<int>> TutorObjLesson::shape_centre(const logic::MaterialObj& obj)
{
    if (!obj.shape())
        return nullptr;
    const math::Box2<float> bounds = obj.shape()->bounds();
    // Bounds from 10 to 15 give 12.5, which the cast cuts to 12.
    return std::make_shared<math::Point2<int>>(static_cast<int>((bounds.left + bounds.right) / 2),
                                               static_cast<int>((bounds.top + bounds.bottom) / 2));
}

gui::TutorTooltip::Region TutorObjLesson::region_of(const logic::MaterialObj& obj) const
{
    const gui::ObjRenderer* renderer = renderer_of(*tutor(), obj);
    if (!renderer)
        return {};
    const math::Point2<float> at = renderer->current_position();
    return {static_cast<int>(at.x), static_cast<int>(at.y), renderer->current_image()};
}

std::shared_ptr<gui::TutorTooltip> TutorObjLesson::lit_tooltip(const std::wstring& text,
                                                               const logic::MaterialObj& obj,
                                                               const math::Point2<int>& point)
{
    // Needs a desktop; is_shown returning true just before proves there is one.
    return gui::make_lit_pointer_tooltip(text, *tutor()->desktop(), point, region_of(obj));
}

} // namespace vantr::game
