#pragma once

#include "vantr/Line.h"
#include "vantr/Point2.h"

#include <array>
#include <cstdint>

namespace vantr::io {
class IStream;
class OStream;
}

namespace vantr::game::logic {

// How an object's image is drawn: rotated about its centre, scaled, and its
// (rotated) box distorted onto four corners relative to the object's
// position, so that a flat picture fits the perspective of the scene.
// Corners: 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left; edge i
// joins corners i and i + 1. Refits keep the distortion's perspective.
class TextureQuad
{
public:
    // Extents of an image box from its origin: left, right, top, bottom, in
    // units of the current rotated box.
    struct Extents
    {
        float left, right, top, bottom;
    };
    // A corner with its texture coordinates, as the renderers draw it.
    struct Vertex
    {
        math::Point2<float> position;
        float u = 0.0f, v = 0.0f;
        float w = 0.0f;
    };
    using VertexQuad = std::array<Vertex, 4>;

    TextureQuad() { reset(); }
    void reset();

    math::Point2<float>& corner(int index) { return corners[std::size_t(index)]; }
    const math::Point2<float>& corner(int index) const { return corners[std::size_t(index)]; }

    // Vertex-quad helpers.
    static math::Vector2<float> edge(const VertexQuad& quad, int index);
    static int longest_edge(const VertexQuad& quad);
    static math::Point2<float> diagonal_intersection(const VertexQuad& quad);
    // (i & 1, 1 - (i & 1), i >> 1): how a vertex quad is cut along edge i.
    static std::array<int, 3> split_pattern(int edge_index);
    static std::array<int, 2> diagonal(int index);

    // The line through `point` pointing away from the vanishing point of the
    // opposite edges of pair `pair` (0: top and bottom, 1: right and left).
    math::Line iso_line(int pair, const math::Point2<float>& point) const;
    math::Line edge_line(int index) const;
    static int edge_of_corners(int a, int b);

    // `p` (a fraction of an image of `image_size`) rotated by `angle` about
    // the centre, as a fraction of the rotated image's bounding box.
    static math::Point2<float> rotate_point(const math::Vector2<float>& image_size, float angle,
                                            const math::Point2<float>& p);
    // The point of the quad at texture coordinates (u, v).
    math::Point2<float> point_at(float u, float v) const;
    // Where the image point `p` (fractions of its size) is drawn.
    math::Point2<float> map_point(const math::Point2<float>& p, float image_width, float image_height) const;

    bool is_rectangle() const;
    static bool is_valid(const std::array<math::Point2<float>, 4>& points);

    // Refits that keep the perspective; false (and the quad unchanged)
    // where the result would have an edge shorter than half a pixel.
    bool set_scale(float scale);
    bool set_rotation(float angle);
    void set_image_box(const math::Vector2<float>& size, const math::Vector2<float>& origin);
    bool rescale(float kx, float ky, const math::Point2<float>& origin);
    bool refit(Extents current, const Extents& wanted);
    bool refit_rectangle(const Extents& current, const Extents& wanted);
    bool grow();

    // The place editor's edge handles: move the two corners of edge `index`
    // along it, never folding the quad over its vanishing point.
    void slide_edge(int index, float d_to, float d_from);
    void stretch_edge(int index, float x) { slide_edge(index, x, -x); }
    void shift_edge(int index, float x) { slide_edge(index, x, x); }

    void write(io::OStream& stream) const;
    void read(io::IStream& stream);

    friend bool operator==(const TextureQuad& a, const TextureQuad& b);

    std::array<float, 4> display_values{};
    float alpha = 0.0f;
    std::array<float, 3> extra_values{};
    std::uint8_t display_flag = 0;
    std::array<std::uint8_t, 12> display_block{};
    std::array<std::uint8_t, 2> display_flags{};
    float angle = 0.0f;
    float scale = 1.0f;
    std::array<math::Point2<float>, 4> corners{};
    math::Vector2<float> image_size{128.0f, 128.0f};
    math::Vector2<float> origin{0.5f, 0.5f};

private:
    VertexQuad vertex_quad() const;
    math::Point2<float> rotated_origin() const { return rotate_point(image_size, angle, origin); }
};

} // namespace vantr::game::logic
