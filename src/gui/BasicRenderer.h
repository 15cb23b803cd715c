#pragma once

namespace Vorn {
class Graphics;
}

namespace vantr::game::gui {

// Something drawn in a scene list: the level desktop's objects and effects,
// the trophy room's placed trophies. Lists sort by plane descending, then by
// draw level ascending; within a run of equal keys every renderer's second
// pass is drawn before any first pass.
class BasicRenderer
{
public:
    virtual ~BasicRenderer() = default;

    // A finished renderer is taken out of its list.
    virtual bool finished() const { return false; }
    virtual void draw(Vorn::Graphics& graphics) = 0;
    virtual void second_draw(Vorn::Graphics&) {}
    virtual void update(float seconds) = 0;

    int level = 0;
    // -1 when it belongs to no plane.
    int plane = -1;
};

} // namespace vantr::game::gui
