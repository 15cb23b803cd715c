#pragma once

#include "framework/graphics/Color.h"
#include "vantr/Point2.h"

#include <memory>
#include <vector>

namespace Vorn {
class MemoryImage;
}

namespace vantr::pipe_move {

// Cuts the pipe picture into pieces along the cutting mask: every region of
// one colour (all four channels, neighbours across sides only) becomes a
// piece with its own picture and shadow, the size of the region's bounding
// box. Pieces come in the order of their first pixel, column by column.
// A picture and mask of different sizes are cut over their common area.
class PipeCutter
{
public:
    struct Piece
    {
        std::shared_ptr<Vorn::MemoryImage> image;
        // Black, with alpha = shadow alpha × picture alpha / 256.
        std::shared_ptr<Vorn::MemoryImage> shadow;
        // The bounding box's left-top corner in the picture.
        math::Point2<int> origin;
        // The region's colour in the cutting mask.
        Vorn::Color colour;
    };

    PipeCutter(std::shared_ptr<Vorn::MemoryImage> image, std::shared_ptr<Vorn::MemoryImage> mask,
               unsigned int shadow_alpha);
    ~PipeCutter();

    std::vector<Piece> pieces;

private:
    Piece cut(int x, int y);

    std::shared_ptr<Vorn::MemoryImage> m_image;
    std::shared_ptr<Vorn::MemoryImage> m_mask;
    unsigned int m_shadow_alpha;
    int m_width = 0;
    int m_height = 0;
    std::vector<bool> m_taken;
    std::vector<bool> m_region;
    std::vector<math::Point2<int>> m_stack;
};

} // namespace vantr::pipe_move
