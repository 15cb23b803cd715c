/*
 * Keeps a renderer's plane and draw level equal to those of its logic object, read at construction
 * and again on each update. The object is held weakly, so the renderer does not keep it alive.
 */
#include "gui/render/BasicObjRenderer.h"

#include "gui/render/LevelsDrawing.h"
#include "logic/MaterialObj.h"
#include "vantr/Expect.h"

namespace vantr::game::gui {

BasicObjRenderer::BasicObjRenderer(GameDesktop* desktop, std::weak_ptr<logic::MaterialObj> obj)
    : BasicGameRenderer(desktop, 0), m_obj(std::move(obj))
{
    if (const std::shared_ptr<logic::MaterialObj> locked = m_obj.lock()) {
        level = locked->position().level();
        plane = locked->position().plane_index();
    }
}

void BasicObjRenderer::update(float)
{
    const std::shared_ptr<logic::MaterialObj> obj = m_obj.lock();
    // Once the object is gone, the last plane and level stay.
    if (!obj)
        return;
    plane = obj->position().plane_index();
    level = obj->position().level();
    if (level > levels_drawing::obj_max)
        expect_failed("level() <= levels_drawing::obj_max");
}

std::weak_ptr<logic::Obj> BasicObjRenderer::game_object() const
{
    return m_obj;
}

} // namespace vantr::game::gui
