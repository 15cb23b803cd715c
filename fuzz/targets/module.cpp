// Tracker modules for the music libraries: loaded, played a while, sent to
// an order and row, played on past the end of a pass.
#include "platform/music/ModuleMusicSource.h"

#include "support/FuzzInput.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string error;
    const auto source = platform::ModuleMusicSource::open(fuzzsupport::Bytes(data, size), error);
    if (!source)
        return 0;
    std::vector<int16_t> samples(4096 * 2);
    for (int block = 0; block < 16 && source->read(samples.data(), 4096) == 4096; ++block) {
    }
    source->next_pass();
    if (source->seek_order(1, 2))
        source->read(samples.data(), 4096);
    source->seek(44100);
    source->read(samples.data(), 4096);
    return 0;
}
