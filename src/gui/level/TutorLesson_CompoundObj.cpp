/*
 * Gives no tooltips, so teach never counts it as shown.
 */
#include "gui/level/TutorLesson_CompoundObj.h"

namespace vantr::game {

TutorLesson_CompoundObj::TutorLesson_CompoundObj() : TutorLesson(13)
{
}

void TutorLesson_CompoundObj::make_tooltips(Tooltips&)
{
}

} // namespace vantr::game
