#include "StripFrameTable.h"

#include "vantr/OFStream.h"

#include <cstdint>

void SaveStripFrameTable(const std::filesystem::path& path, int frames, int frame_width, int frame_height)
{
    vantr::io::OFStream stream(path.string(), 18, 13);
    stream.write_pod1(std::uint8_t(1));
    stream.write_pod4(std::int32_t(frames));
    for (int i = 0; i < frames; ++i) {
        stream.write_pod1(std::uint8_t(1));
        for (const int value : {i * frame_width, 0, (i + 1) * frame_width, frame_height, 0, 0})
            stream.write_pod4(std::int32_t(value));
    }
    stream.write_pod4(std::int32_t(frame_width));
    stream.write_pod4(std::int32_t(frame_height));
}
