#pragma once

#include "minigames/walk/ObstacleIndex.h"
#include "minigames/walk/WalkGeometry.h"
#include "minigames/walk/WallSegment.h"

#include <memory>
#include <vector>

namespace Vorn {
class Graphics;
class Image;
}

namespace vantr::walk {

class Obstacle;
class Path;
class Walk;

// One end of a wall: its index in the list and 0 for a, 1 for b.
struct SegmentEndId
{
    int segment_index = 0;
    int end = 0;

    friend bool operator==(const SegmentEndId&, const SegmentEndId&) = default;
};

// The walls of one walk game. Movements treat a person as a point among
// the walls grown by the person's radius (two sides and two round ends
// each), so it stops at a wall and slides along it; sight lines are tested
// against the opaque walls.
class WalkCollisions
{
public:
    WalkCollisions();
    ~WalkCollisions();

    // Takes the game and loads its "obstacles.dat".
    void init(Walk& game);
    const std::vector<WallSegment>& segments() const { return m_segments; }
    void add_segment(const WallSegment& segment);
    // The last wall takes the removed one's place. An index outside the
    // list changes nothing.
    void remove_segment(int index);
    void set_segment(int index, const WallSegment& segment);
    PointF segment_end(const SegmentEndId& id) const;
    void set_segment_end(const SegmentEndId& id, const PointF& point);
    // The walls differ from the file.
    bool changed() const { return m_changed; }
    // A missing file leaves the walls as they are; a damaged one is
    // reported and leaves them too.
    void load();
    void save();

    // Where a person with this picture (half its diagonal is its radius)
    // ends up when it tries to go from `from` to `to`.
    PointF position_dst(const Vorn::Image* picture, const PointF& from, const PointF& to);
    // Whether the sight line crosses an opaque wall.
    bool collision_exists(const SegmentF& line) const;
    // The walls and counts, for developers.
    void draw(Vorn::Graphics& graphics) const;

    std::size_t obstacle_count() const { return m_obstacles.size(); }
    static float person_radius(const Vorn::Image* picture);

private:
    struct Contact
    {
        bool found = false;
        PointF point;
        std::shared_ptr<Obstacle> obstacle;
    };
    struct Slid
    {
        bool stopped = false;
        PointF point;
    };

    Walk* game() const;
    void invalidate();
    void create_obstacles(float radius);
    PointF move(const Path& path, float radius);
    Slid move_along_obstacle(const Obstacle& obstacle, const Path& path, const PointF& target, float radius);
    Contact find_first_collision(const Path& path, float radius) const;

    Walk* m_game = nullptr;
    std::vector<WallSegment> m_segments;
    bool m_changed = false;
    std::vector<std::shared_ptr<Obstacle>> m_obstacles;
    ObstacleIndex m_index;
    float m_obj_radius_hack = -1;
};

} // namespace vantr::walk
