#include "minigames/puzzle/PieceCutter.h"

#include "minigames/pipe_move/PipeCutter.h"
#include "minigames/puzzle/Piece.h"

#include "framework/graphics/Color.h"
#include "framework/graphics/MemoryImage.h"

#include <cstdint>

namespace vantr::puzzle {

namespace {

// The mask as the jigsaw compares its colours: an alpha of 0 reads as 255,
// as the packed-colour constructor reads it.
std::shared_ptr<Vorn::MemoryImage> opaque_copy(const Vorn::MemoryImage& mask)
{
    auto copy = std::make_shared<Vorn::MemoryImage>(mask);
    std::uint32_t* bits = copy->GetBits();
    const std::size_t count = std::size_t(copy->GetWidth()) * std::size_t(copy->GetHeight());
    for (std::size_t i = 0; i < count; ++i) {
        if ((bits[i] >> 24) == 0)
            bits[i] |= 0xFF000000u;
    }
    copy->BitsChanged();
    return copy;
}

} // namespace

PieceCutter::PieceCutter(Puzzle& owner, std::shared_ptr<Vorn::MemoryImage> picture, const Vorn::MemoryImage& mask,
                         unsigned int shadow_alpha)
{
    // The regions are cut as the pipe-move game cuts its pipe.
    const pipe_move::PipeCutter cutter(std::move(picture), opaque_copy(mask), shadow_alpha);
    const Vorn::Color black(0, 0, 0, 255);
    for (const pipe_move::PipeCutter::Piece& cut : cutter.pieces) {
        auto piece = std::make_shared<Piece>(owner, cut.origin, cut.image, cut.shadow);
        // Black parts of the picture lie in place from the start.
        if (cut.colour == black)
            piece->set_placed();
        pieces.push_back(piece);
    }
}

} // namespace vantr::puzzle
