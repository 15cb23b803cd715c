#pragma once

namespace Vorn {
class Graphics;
}

namespace vantr::game::gui {

// Something drawn in a scene list: the level desktop's objects and effects,
// the trophy room's placed trophies, the stars of an effect. Lists sort by
// plane descending, then by draw level ascending; within a run of equal
// keys every renderer's underlay is drawn before any of them draws itself.
class BasicRenderer
{
public:
    explicit BasicRenderer(int level = 0) : level(level) {}
    virtual ~BasicRenderer() = default;

    // A finished renderer is taken out of its list.
    virtual bool finished() const = 0;
    virtual void draw(Vorn::Graphics& graphics) = 0;
    // Shadows and trails: under every member of the draw group.
    virtual void draw_underlay(Vorn::Graphics&) {}
    // `seconds` of level play time.
    virtual void update(float seconds) = 0;

    int level;
    // -1 when it belongs to no plane.
    int plane = -1;
};

} // namespace vantr::game::gui
