// The music libraries' streamed files (WAV, Ogg Vorbis, MPEG audio), as
// held in memory: recognised, decoded a while, sought and decoded again.
#include "platform/music/MusicSource.h"

#include "support/FuzzInput.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The library's copy has no address when empty, as here.
    const std::vector<uint8_t> held(data, data + size);
    std::string error;
    const auto source = platform::open_stream_source(held, error);
    if (!source)
        return 0;
    std::vector<int16_t> samples(4096 * 2);
    for (int block = 0; block < 64 && source->read(samples.data(), 4096) == 4096; ++block) {
    }
    if (source->seek(1000))
        source->read(samples.data(), 4096);
    source->restart();
    source->read(samples.data(), 4096);
    return 0;
}
