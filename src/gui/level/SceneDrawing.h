#pragma once

namespace Vorn {
class Graphics;
}

namespace vantr::game::gui {

class GameDesktop;

// How the level desktop draws: its renderers by plane and draw level,
// interleaved with the layers it draws itself (the light layer, or the
// veiled scene behind an object shown in its own window; the blots; the
// panel), then the plane-less renderers above, the twin cursor and the
// developer's overlays.
class SceneDrawing
{
public:
    explicit SceneDrawing(GameDesktop& desktop) : m_desktop(desktop) {}

    // One frame. `time_stamp` is the play time of the last frame: the
    // renderers advance by the play time since.
    void draw_frame(Vorn::Graphics& graphics, float time_stamp);
    // The renderers updated and drawn with the fixed layers; the panel only
    // `with_panel`.
    void draw_scene(Vorn::Graphics& graphics, float time_stamp, bool with_panel);

private:
    GameDesktop& m_desktop;

    void draw_overlays(Vorn::Graphics& graphics);
    void draw_shapes(Vorn::Graphics& graphics, bool pixels, bool rects);
};

} // namespace vantr::game::gui
