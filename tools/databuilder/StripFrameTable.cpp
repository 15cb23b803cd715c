/*
 * Writes a binary table of equal frame rectangles. The two public functions share one writer and
 * differ only in the step between frames: along x for a strip, along y for a column. The order and
 * width of the fields are the file format, so they must not change.
 */
#include "StripFrameTable.h"

#include "vantr/OFStream.h"

#include <cstdint>

namespace {

// Frame i's rectangle starts at (i * step_x, i * step_y).
void SaveFrameTable(const std::filesystem::path& path, int frames, int frame_width, int frame_height, int step_x,
                    int step_y)
{
    vantr::io::OFStream stream(path.string(), 18, 13);
    stream.write_pod1(std::uint8_t(1));
    stream.write_pod4(std::int32_t(frames));
    for (int i = 0; i < frames; ++i) {
        stream.write_pod1(std::uint8_t(1));
        const int left = i * step_x, top = i * step_y;
        // Frame 2 of a strip of 64 by 32 frames gives 128, 0, 192, 32.
        for (const int value : {left, top, left + frame_width, top + frame_height, 0, 0})
            stream.write_pod4(std::int32_t(value));
    }
    stream.write_pod4(std::int32_t(frame_width));
    stream.write_pod4(std::int32_t(frame_height));
}

} // namespace

void SaveStripFrameTable(const std::filesystem::path& path, int frames, int frame_width, int frame_height)
{
    SaveFrameTable(path, frames, frame_width, frame_height, frame_width, 0);
}

void SaveColumnFrameTable(const std::filesystem::path& path, int frames, int frame_width, int frame_height)
{
    SaveFrameTable(path, frames, frame_width, frame_height, 0, frame_height);
}
