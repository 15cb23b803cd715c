/*
 * Puts its own set of level screen parts in place of the installed one, answers each request for
 * an object's renderer with a new invisible box, and reinstates the earlier set on destruction.
 */
#include "SceneStandIns.h"

#include "logic/TestShape.h"

#include "gui/level/ObjRenderer.h"

namespace maintest {

namespace {

using namespace vantr::game;

class BoxRenderer : public gui::ObjRenderer
{
public:
    explicit BoxRenderer(const std::shared_ptr<logic::MaterialObj>& obj)
        : m_obj(obj), m_shape(std::make_shared<logic_test::TestShape>(*obj, vantr::math::Vector2<float>{40.0f, 40.0f}))
    {
        // Plane and level are read once, here; update does nothing, so it does not refresh them if
        // the object moves.
        plane = obj->position().plane_index();
        level = obj->position().level();
    }

    std::weak_ptr<logic::Obj> game_object() const override { return m_obj; }
    bool drawn_while_paused() const override { return true; }
    // The object is held weakly, so the renderer is finished once the object's last owner lets go.
    bool finished() const override { return m_obj.expired(); }
    void draw(Vorn::Graphics&) override {}
    void update(float) override {}
    std::shared_ptr<logic::Shape> shape() const override { return m_shape; }
    void create_images_cache() override {}
    void show_tip() override {}

private:
    std::weak_ptr<logic::MaterialObj> m_obj;
    std::shared_ptr<logic::Shape> m_shape;
};

} // namespace

SceneStandIns::SceneStandIns() : m_before(LevelScreenParts::install(this))
{
}

SceneStandIns::~SceneStandIns()
{
    // Nested instances must end in reverse order of creation, or this would reinstall a pointer to
    // a destroyed one.
    LevelScreenParts::install(m_before);
}

std::shared_ptr<gui::BasicGameRenderer> SceneStandIns::obj_renderer(gui::GameDesktop&,
                                                                    const std::shared_ptr<logic::MaterialObj>& obj)
{
    return std::make_shared<BoxRenderer>(obj);
}

} // namespace maintest
