#pragma once

#include "vantr/Point2.h"

#include <memory>

namespace Vorn {
class Graphics;
class MemoryImage;
}

namespace vantr::puzzle {

class Puzzle;

// One jigsaw piece: free, held, travelling home after a snap, or placed.
// A piece let go near its home snaps and travels there along a straight
// line, its progress accelerating; its position stays where it was let go.
class Piece
{
public:
    // `image` holds the piece's pixels of the picture over its bounding box,
    // whose left-top corner in the picture is `home`; `shadow` is black with
    // the shadow's alpha where the piece has pixels.
    Piece(Puzzle& owner, const math::Point2<int>& home, std::shared_ptr<Vorn::MemoryImage> image,
          std::shared_ptr<Vorn::MemoryImage> shadow);
    ~Piece();
    Piece(const Piece&) = delete;
    Piece& operator=(const Piece&) = delete;

    void update(float seconds);
    // The shadow first, then the piece.
    void draw(Vorn::Graphics& graphics);
    // Nothing for a piece that has snapped; a held piece is caught anew.
    void on_catch();
    // Lets go of a held piece: it snaps when near its home.
    void on_release();
    // Whether the piece has a pixel of alpha 10 or more at the point.
    bool hit(const math::Point2<int>& point) const;
    // Whether the piece lies within the attach distance of its target.
    bool near_home() const;

    void set_position(const math::Point2<int>& position) { m_position = position; }
    // At home for good.
    void set_placed();

    const math::Point2<int>& home() const { return m_home; }
    // Where the piece belongs, in game coordinates.
    math::Point2<int> target() const;
    const math::Point2<int>& position() const { return m_position; }
    Vorn::MemoryImage& image() const { return *m_image; }
    Vorn::MemoryImage& shadow() const { return *m_shadow; }
    bool is_held() const { return m_held; }
    bool is_attached() const { return m_attached; }
    bool is_placed() const { return m_placed; }
    float progress() const { return m_progress; }

private:
    Puzzle& m_owner;
    math::Point2<int> m_home;
    math::Point2<int> m_position;
    std::shared_ptr<Vorn::MemoryImage> m_image;
    std::shared_ptr<Vorn::MemoryImage> m_shadow;
    bool m_held = false;
    math::Point2<int> m_grab_offset;
    bool m_attached = false;
    bool m_placed = false;
    float m_progress = 0;
    float m_speed = 0;
};

} // namespace vantr::puzzle
