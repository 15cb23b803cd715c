#pragma once

#include <utility>
#include <vector>

namespace vantr::game::gui {

// What the host's developer keys and its walk editor panel use of the walk
// game and its editor; the walk game implements it.
class WalkHostGame
{
public:
    // One turn of an enemy path point: angle change and time.
    using Turn = std::pair<float, float>;
    // The editor's selected path point: its path (null once the path is
    // gone) and the point's index.
    struct PointId
    {
        const void* path = nullptr;
        int index = 0;
        bool operator==(const PointId& other) const
        {
            return path == other.path && (path == nullptr || index == other.index);
        }
    };

    virtual ~WalkHostGame() = default;

    // 0 play, 1 edit.
    virtual int mode() const = 0;
    virtual void set_mode(int mode) = 0;
    virtual void toggle_editor_mode() = 0;
    virtual void save_obstacles() = 0;
    virtual void save_enemies_and_hero() = 0;

    // The editor: 0 walls, 1 enemy paths.
    virtual int editor_mode() const = 0;
    virtual bool opaque() const = 0;
    virtual void set_opaque(bool opaque) = 0;
    virtual PointId path_point_id() const = 0;
    // Of the selected point and its path; only asked while the path lives.
    virtual std::vector<Turn> point_rotations() const = 0;
    virtual bool path_circular() const = 0;
    virtual void set_point_rotations(const std::vector<Turn>& turns) = 0;
    virtual void set_path_circular(bool circular) = 0;
};

} // namespace vantr::game::gui
