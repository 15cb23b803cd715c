#pragma once

#include "gui/render/BasicGameRenderer.h"

#include <memory>

namespace vantr::game::logic {
class MaterialObj;
}

namespace vantr::game::gui {

// A renderer of one material object: it follows the plane and draw level of
// the object's current position and is finished once the object is gone.
class BasicObjRenderer : public BasicGameRenderer
{
public:
    BasicObjRenderer(GameDesktop* desktop, std::weak_ptr<logic::MaterialObj> obj);

    bool finished() const override { return m_obj.expired(); }
    void update(float seconds) override;
    std::weak_ptr<logic::Obj> game_object() const override;
    bool drawn_while_paused() const override { return true; }

protected:
    std::weak_ptr<logic::MaterialObj> m_obj;
};

} // namespace vantr::game::gui
