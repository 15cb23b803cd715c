#pragma once

#include "gui/render/ObjDrawer.h"

#include <array>
#include <map>

namespace vantr::game::gui {

// Lays a picture onto the four corners of its drawing parameters with
// perspective: the quadrilateral is cut along lines that are straight in
// perspective until every piece is small enough to be drawn as two affine
// triangles. Each warp has its own working state, so the level loading
// worker and the main thread may warp at the same time.
class QuadWarp
{
public:
    struct Vertex
    {
        math::Point2<float> position;
        float u = 0;
        float v = 0;
    };
    struct Piece
    {
        std::array<Vertex, 4> vertices;
        bool across_u = false;
    };
    // Pieces by the length of their longest edge.
    using Pieces = std::multimap<float, Piece>;

    static constexpr std::size_t kMaxPieces = 512;
    static constexpr float kMaxPieceEdge = 20.0f;

    explicit QuadWarp(const logic::TextureQuad& params);

    // Cuts until every piece is small enough or the limits are reached; a
    // rectangle, turned or scaled, stays one piece.
    void subdivide();
    const Pieces& pieces() const { return m_pieces; }
    // The pieces drawn into a new image the size of the corners' bounding
    // box, cleared to transparent.
    std::shared_ptr<Vorn::MemoryImage> render(Vorn::MemoryImage& texture) const;

    // Warps the cache's recoloured image into its image_cache and sets its
    // offset.
    static void warp(ObjDrawer::PresentationCache& cache);
    // Shrinks the cache's recoloured image when its corners show it at
    // below 95%.
    static void downscale(ObjDrawer::PresentationCache& cache);
    // Opposite edges and the diagonals each equal within 0.1.
    static bool is_rectangle(const logic::TextureQuad& params);

private:
    void insert(const Piece& piece);
    void split(const Piece& piece);
    // The cut of `piece` through `centre`: its points on the two cut edges.
    std::array<math::Point2<float>, 2> cut_through(const Piece& piece, bool across_u,
                                                   const math::Point2<float>& centre);

    logic::TextureQuad m_params;
    Pieces m_pieces;
    int m_split_count = 0;
};

} // namespace vantr::game::gui
