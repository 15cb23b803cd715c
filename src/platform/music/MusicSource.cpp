/*
 * Chooses the decoder for a streamed file from its first four bytes.
 */
#include "platform/music/MusicSource.h"

#include "platform/music/Mp3MusicSource.h"
#include "platform/music/OggMusicSource.h"
#include "platform/music/WavMusicSource.h"

#include <cstring>

namespace platform {

std::unique_ptr<MusicSource> open_stream_source(std::span<const uint8_t> data, std::string& error)
{
    const auto starts_with = [&](const char* magic) {
        // The size is tested first, so data shorter than the mark is never compared.
        return data.size() >= std::strlen(magic) && std::memcmp(data.data(), magic, std::strlen(magic)) == 0;
    };
    if (starts_with("RIFF"))
        return WavMusicSource::open(data, error);
    if (starts_with("OggS"))
        return OggMusicSource::open(data, error);
    // Anything unmarked goes to the MPEG decoder, which rejects data without frames.
    return Mp3MusicSource::open(data, error);
}

} // namespace platform
