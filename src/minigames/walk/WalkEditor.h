#pragma once

#include "minigames/walk/PathPointID.h"
#include "minigames/walk/WalkCollisions.h"
#include "minigames/walk/WalkEnemyPath.h"

#include "vantr/Point2.h"

#include <memory>
#include <vector>

namespace Vorn {
class Graphics;
}

namespace vantr::walk {

class MoveablePoint;
class Walk;

// The developer's editor of a walk game's walls (target 0) and enemy paths
// (target 1). Right clicks draw chains of walls or extend the selected path,
// a left press drags the nearest wall ends or path point, Delete held
// removes what lies at the anchor point. It also owns the enemy paths the
// game builds its enemies from.
class WalkEditor
{
public:
    using Paths = std::vector<std::shared_ptr<WalkEnemyPath>>;

    explicit WalkEditor(Walk& game);
    ~WalkEditor();

    int mode() const { return m_mode; }
    // A new target drops the selection, the anchor and the dragged handle.
    void set_mode(int mode);
    bool opaque() const { return m_opaque; }
    // Also given to the walls whose end is nearest to the anchor point.
    void set_opaque(bool opaque);
    void set_point_rotations(const std::vector<WalkEnemyPath::Rotation>& rotations);
    void set_path_circular(bool circular);
    const PathPointID& path_point_id() const { return m_path_point_id; }
    // The selected path when it still exists.
    std::shared_ptr<WalkEnemyPath> selected_path() const;

    const Paths& paths() const { return m_paths; }
    bool changed() const { return m_changed; }

    void on_select_press();
    void on_select_release();
    void on_context_press() {}
    void on_context_release();
    void update();
    void draw(Vorn::Graphics& graphics) const;
    // The path overlay, drawn by the game in every mode for developers.
    void draw_paths(Vorn::Graphics& graphics) const;

    // A missing file leaves the paths as they are; a damaged one is
    // reported and leaves them too.
    void load_enemies();
    void save_enemies();
    void move_path_point(const PathPointID& id, const math::Point2<float>& position);

private:
    using PointF = math::Point2<float>;

    PointF cursor() const;
    bool anchor_present() const { return m_anchor_point.x >= 0; }
    PointF nearest_wall_end(const PointF& c) const;
    std::vector<SegmentEndId> ends_at_nearest_distance(const PointF& c) const;
    PathPointID nearest_path_point(const PointF& c) const;
    PointF nearest_point_of_path(const WalkEnemyPath& path, const PointF& c) const;
    void delete_at_anchor();

    Walk& m_game;
    int m_mode = 0;
    Paths m_paths;
    PathPointID m_path_point_id;
    bool m_changed = false;
    PointF m_anchor_point{-1, -1};
    std::shared_ptr<MoveablePoint> m_moveable_point;
    bool m_opaque = true;
};

} // namespace vantr::walk
