// A player's picture of the painting board, "image.png" in the player's
// picture folder, read as the board reads it when it opens: decoded by file
// name, a picture that does not decode kept as damaged, and its pixels
// copied over the board's only when the sizes agree (the demo's board is
// 300 by 240).
#include "core/PlayerFile.h"
#include "framework/resources/ImageLib.h"
#include "support/FuzzInput.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    constexpr int kBoardWidth = 300;
    constexpr int kBoardHeight = 240;
    static std::vector<std::uint32_t> board(std::size_t{kBoardWidth} * kBoardHeight);
    const std::string file = fuzzsupport::InputFile(data, size, "image.png");
    const std::unique_ptr<Vorn::ImageLib::Image> image = Vorn::ImageLib::DecodeImageFile(file, false);
    if (!image) {
        vantr::game::core::PlayerFile::keep_damaged(file, Vorn::ImageLib::LastError());
        return 0;
    }
    if (image->mWidth != kBoardWidth || image->mHeight != kBoardHeight)
        return 0;
    std::memcpy(board.data(), image->mBits.get(), board.size() * sizeof(std::uint32_t));
    return 0;
}
