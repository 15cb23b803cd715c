#pragma once

#include "logic/Game.h"
#include "logic/MaterialObj.h"
#include "logic/Shape.h"

namespace logic_test {

// A rectangular image of a fixed size at the object's place: its position on
// its plane, carried to the screen through the plane and the level window.
class TestShape : public vantr::game::logic::Shape
{
public:
    TestShape(const vantr::game::logic::MaterialObj& obj, vantr::math::Vector2<float> size)
        : m_obj(&obj), m_size(size)
    {
    }

    vantr::math::Box2<float> bounds() const override
    {
        using namespace vantr::game::logic;
        const PlacePosition& at = m_obj->position();
        const Game* game = m_obj->game();
        if (!game || at.window_index() < 0 || std::size_t(at.window_index()) >= game->windows().size())
            return {};
        const Plane* plane = at.plane_index() < 0 ? nullptr : game->planes().plane(unsigned(at.plane_index()));
        if (!plane)
            return {};
        const vantr::math::Point2<float> screen =
            GameWindows::from_local(game->windows().window(std::size_t(at.window_index())), plane->to_screen(at.position()));
        return {screen.x, screen.y, screen.x + m_size.x, screen.y + m_size.y};
    }
    vantr::math::Box2<float> pick_bounds() const override { return bounds(); }
    bool contains(const vantr::math::Point2<float>& point) const override { return bounds().contains(point); }

private:
    const vantr::game::logic::MaterialObj* m_obj;
    vantr::math::Vector2<float> m_size;
};

} // namespace logic_test
