#pragma once

#include <memory>
#include <vector>

namespace Vorn {
class MemoryImage;
}

namespace vantr::puzzle {

class Piece;
class Puzzle;

// Cuts the picture into pieces along the mask: every region of one colour
// (neighbours across sides only) becomes a piece, in the order of its first
// pixel column by column. A mask pixel of alpha 0 counts as opaque, so it
// joins the opaque region of its colour; black regions are placed at once.
// A picture and mask of different sizes are cut over their common area.
class PieceCutter
{
public:
    PieceCutter(Puzzle& owner, std::shared_ptr<Vorn::MemoryImage> picture, const Vorn::MemoryImage& mask,
                unsigned int shadow_alpha);

    std::vector<std::shared_ptr<Piece>> pieces;
};

} // namespace vantr::puzzle
