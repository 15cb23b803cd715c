/*
 * Splits a picture into pieces by flooding regions of equal colour in a mask and copying the
 * pixels under each region. The constructor scans the common area and calls cut for each pixel
 * that no earlier piece has taken, so the pieces cover the area without overlapping. The taken
 * flags last over all cuts, while the region flags are reset for each one. Each bitmap is indexed
 * with its own width, which may exceed that of the common area.
 */
#include "minigames/pipe_move/PipeCutter.h"

#include "minigames/pipe_move/PixelColour.h"

#include "framework/graphics/MemoryImage.h"
#include "vantr/Box2.h"
#include "vantr/Expect.h"

#include <algorithm>

namespace vantr::pipe_move {

namespace {

constexpr math::Point2<int> kNeighbours[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

} // namespace

PipeCutter::PipeCutter(std::shared_ptr<Vorn::MemoryImage> image, std::shared_ptr<Vorn::MemoryImage> mask,
                       unsigned int shadow_alpha)
    : m_image(std::move(image)), m_mask(std::move(mask)), m_shadow_alpha(shadow_alpha)
{
    // Without both pictures the list of pieces stays empty.
    if (!VANTR_EXPECT(m_image && m_mask))
        return;
    // Only the area both cover can be cut.
    VANTR_EXPECT(m_image->GetHeight() == m_mask->GetHeight() && m_image->GetWidth() == m_mask->GetWidth());
    m_width = std::min(m_image->GetWidth(), m_mask->GetWidth());
    m_height = std::min(m_image->GetHeight(), m_mask->GetHeight());
    m_taken.assign(std::size_t(m_width) * std::size_t(m_height), false);
    for (int x = 0; x < m_width; ++x) {
        for (int y = 0; y < m_height; ++y) {
            if (!m_taken[std::size_t(x + y * m_width)])
                pieces.push_back(cut(x, y));
        }
    }
}

PipeCutter::~PipeCutter() = default;

PipeCutter::Piece PipeCutter::cut(int x, int y)
{
    const std::uint32_t* mask = m_mask->GetBits();
    const int mask_width = m_mask->GetWidth();
    const auto mask_at = [&](int px, int py) { return mask[px + py * mask_width]; };
    const std::uint32_t seed = mask_at(x, y);
    const auto index = [&](int px, int py) { return std::size_t(px + py * m_width); };

    // The bounding box may also hold pixels of other pieces, so the copy below needs flags for
    // this region alone; m_taken would let earlier pieces in.
    m_region.assign(m_taken.size(), false);
    m_region[index(x, y)] = true;
    m_taken[index(x, y)] = true;
    m_stack.clear();
    m_stack.reserve(m_taken.size());
    m_stack.push_back({x, y});
    math::Box2<int> box(x, y, x, y);
    while (!m_stack.empty()) {
        const math::Point2<int> p = m_stack.back();
        m_stack.pop_back();
        for (const math::Point2<int>& step : kNeighbours) {
            const math::Point2<int> n = p + step;
            // The bounds come first, as the region flags and the mask are read at this point.
            if (n.x < 0 || n.y < 0 || n.x >= m_width || n.y >= m_height || m_region[index(n.x, n.y)])
                continue;
            if (mask_at(n.x, n.y) != seed)
                continue;
            m_region[index(n.x, n.y)] = true;
            m_taken[index(n.x, n.y)] = true;
            m_stack.push_back(n);
            box.extend(n.x, n.y, n.x, n.y);
        }
    }

    // Both box edges are inside the region, hence the 1: columns 3 to 7 are 5 wide.
    const int w = box.right - box.left + 1;
    const int h = box.bottom - box.top + 1;
    Piece piece;
    piece.image = std::make_shared<Vorn::MemoryImage>();
    piece.shadow = std::make_shared<Vorn::MemoryImage>();
    for (const auto& made : {piece.image, piece.shadow}) {
        made->Create(w, h);
        // Pixels of the box outside the region are skipped by the copy and stay as cleared here.
        made->Clear();
    }
    std::uint32_t* out = piece.image->GetBits();
    std::uint32_t* shadow = piece.shadow->GetBits();
    const std::uint32_t* picture = m_image->GetBits();
    const int picture_width = m_image->GetWidth();
    for (int px = box.left; px <= box.right; ++px) {
        for (int py = box.top; py <= box.bottom; ++py) {
            if (!m_region[index(px, py)])
                continue;
            const std::uint32_t s = picture[px + py * picture_width];
            const std::size_t i = std::size_t((px - box.left) + (py - box.top) * w);
            // The picture pixel is copied whole, alpha included, while the shadow holds alpha
            // alone: shadow alpha 128 over an opaque pixel gives 128 * 255 >> 8 = 127.
            out[i] = s;
            // A shadow alpha above 256 would carry into nothing; it saturates.
            shadow[i] = std::min((m_shadow_alpha * (s >> 24)) >> 8, 255u) << 24;
        }
    }
    // The pixels were written directly through GetBits, so both images are told that they changed.
    piece.image->BitsChanged();
    piece.shadow->BitsChanged();
    piece.origin = {box.left, box.top};
    piece.colour = pixel_colour(seed);
    return piece;
}

} // namespace vantr::pipe_move
