/*
 * Leaves the tooltip list empty, so teach returns before counting it.
 */
#include "gui/level/TutorLesson_LightingObj.h"

namespace vantr::game {

TutorLesson_LightingObj::TutorLesson_LightingObj() : TutorLesson(17)
{
}

void TutorLesson_LightingObj::make_tooltips(Tooltips&)
{
}

} // namespace vantr::game
