#pragma once

namespace vantr::game {
class CursorManager;
}

namespace vantr::game::gui {

// The cursor a running level asks for: the logic's cursor for the object
// under the pointer, or the ghost cursors while a foul blocks the scene.
// The framework's cursor selected before the level took over comes back
// when the level wants none.
class DesktopCursor
{
public:
    static constexpr int kNone = -1;
    static constexpr int kGhostInside = 9;
    static constexpr int kGhostOutside = 10;

    struct Scene
    {
        bool accepts_clicks = true;
        int logic_cursor = 0;
        float play_time = 0.0f;
        float last_ghost_hit = 0.0f;
        float ghost_kick_time = 0.5f;
        bool ghost_alive = false;
    };

    // The cursor type wanted for the scene; kNone for no override.
    static int wanted(const Scene& scene);
    // The pointer's opacity under the cursor-hide foul: it fades as the
    // bad-click meter fills.
    static int fade_alpha(float error, float error_for_foul);

    // Sets the wanted type, or gives the cursor back for kNone.
    void apply(CursorManager& cursors, int wanted_type);
    // Gives back the cursor selected before the level took it over.
    void give_back(CursorManager& cursors);

private:
    bool m_overridden = false;
    int m_saved_framework_cursor = 0;
};

} // namespace vantr::game::gui
