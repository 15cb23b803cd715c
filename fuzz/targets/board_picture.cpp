// A player's picture of the painting board, "image.png" in the player's
// picture folder, read as the board reads it when it opens: decoded by file
// name, and its pixels copied over the board's when the sizes agree.
#include "framework/resources/ImageLib.h"
#include "support/FuzzInput.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::unique_ptr<Vorn::ImageLib::Image> image =
        Vorn::ImageLib::DecodeImageFile(fuzzsupport::InputFile(data, size, "image.png"), false);
    if (!image || image->mWidth <= 0 || image->mHeight <= 0)
        return 0;
    const std::size_t count = static_cast<std::size_t>(image->mWidth) * static_cast<std::size_t>(image->mHeight);
    std::vector<std::uint32_t> board(count);
    std::memcpy(board.data(), image->mBits.get(), count * sizeof(std::uint32_t));
    return 0;
}
