#pragma once

#include "framework/graphics/TexturedTriangle.h"
#include "minigames/walk/WalkGeometry.h"

#include <memory>

namespace Vorn {
class Graphics;
class MemoryImage;
}

namespace vantr::walk {

class Walk;
class WalkPerson;

// The sector a person sees: the game's vision picture laid on the ground
// with its bottom edge centred on the person and its top toward the
// facing. Opaque walls cut away what lies behind them before it is drawn as
// a fan of textured triangles. The picture's height is the sight range and
// its width gives the half-angle.
class WalkVision
{
public:
    using Triangle = Vorn::TexturedTriangle;

    // The one triangle list all visions draw through.
    static constexpr int g_triangles_num_max = 128;

    explicit WalkVision(const WalkPerson& person);

    void draw(Vorn::Graphics& graphics) const;
    // Whether the point is within range and angle and no opaque wall hides it.
    bool sees(const PointF& point) const;
    // The range: the picture's height; 0 without a picture.
    float radius() const;
    float cos_half_angle() const;
    Walk* game() const;

    // The triangles of the last drawn sector.
    static const Triangle* triangles();
    static int triangles_num();

    // Tests on the fan's triangles (apex first).
    static bool is_small_triangle(const PointF& p0, const PointF& p1, const PointF& p2, float limit);
    static bool is_point_on_segment(const PointF& p, const SegmentF& segment, float tolerance);
    static bool point_in_triangle(const PointF& a, const PointF& b, const PointF& c, const PointF& p);
    // Puts the fan's triangles in the order of its sweep, from the facing's
    // left to its right, by the angle of each one's second vertex seen from
    // its first.
    static void sort_by_angle(Triangle* triangles, int count, float facing);

private:
    std::shared_ptr<Vorn::MemoryImage> picture() const;
    // Builds the clipped fan in the shared list.
    void build(Vorn::MemoryImage& picture) const;

    const WalkPerson& m_person;
};

} // namespace vantr::walk
