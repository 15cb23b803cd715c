/*
 * Decodes Ogg Vorbis from memory with the Tremor library, which reaches the caller's bytes through
 * file-like callbacks. Opening checks the stream's channels and rate and records them; reads then
 * fill the caller's buffer in pieces until it is full or the stream stops. The decoder state is on
 * the heap, so the pointer the library keeps for its callbacks stays valid.
 */
#include "platform/music/OggMusicSource.h"

#include "platform/sound/SoundFlags.h"

#include <tremor/ivorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace platform {

// The decoder reads the memory copy through the file callbacks.
struct OggMusicSource::Decoder
{
    std::span<const uint8_t> data;
    size_t position = 0;
    OggVorbis_File file{};
    bool opened = false;

    static size_t read(void* to, size_t size, size_t count, void* self)
    {
        auto& d = *static_cast<Decoder*>(self);
        if (size == 0)
            return 0;
        // Like fread, this hands out whole items only: with 10 bytes left and a size of 4 it
        // copies 2 items and moves on by 8.
        const size_t items = std::min(count, (d.data.size() - d.position) / size);
        if (items > 0)  // empty data has no address to copy from
            std::memcpy(to, d.data.data() + d.position, items * size);
        d.position += items * size;
        return items;
    }

    static int seek(void* self, ogg_int64_t offset, int whence)
    {
        auto& d = *static_cast<Decoder*>(self);
        const ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? ogg_int64_t(d.position) : ogg_int64_t(d.data.size());
        const ogg_int64_t to = base + offset;
        // Seeking to the very end is allowed, anything outside the data is not, so the subtraction
        // in read cannot wrap.
        if (to < 0 || to > ogg_int64_t(d.data.size()))
            return -1;
        d.position = size_t(to);
        return 0;
    }

    static long tell(void* self) { return long(static_cast<Decoder*>(self)->position); }
};

OggMusicSource::OggMusicSource(std::span<const uint8_t> data) : decoder_(std::make_unique<Decoder>())
{
    decoder_->data = data;
}

OggMusicSource::~OggMusicSource()
{
    if (decoder_->opened)
        ov_clear(&decoder_->file);
}

std::unique_ptr<OggMusicSource> OggMusicSource::open(std::span<const uint8_t> data, std::string& error)
{
    std::unique_ptr<OggMusicSource> source(new OggMusicSource(data));
    Decoder& d = *source->decoder_;
    // The close callback is null because the bytes belong to the caller, so ov_clear has nothing
    // to close.
    const ov_callbacks callbacks{&Decoder::read, &Decoder::seek, nullptr, &Decoder::tell};
    if (ov_open_callbacks(&d, &d.file, nullptr, 0, callbacks) != 0) {
        error = "not an Ogg Vorbis stream";
        return nullptr;
    }
    // Set only after a successful open, so the destructor calls ov_clear just for a file that was
    // really opened, including one refused below for its format.
    d.opened = true;
    const vorbis_info* info = ov_info(&d.file, -1);
    if (!info || (info->channels != 1 && info->channels != 2) || info->rate < long(DSBFREQUENCY_MIN) ||
        info->rate > long(DSBFREQUENCY_MAX)) {
        error = "unsupported Ogg Vorbis format";
        return nullptr;
    }
    source->set_format(uint16_t(info->channels), uint32_t(info->rate));
    return source;
}

size_t OggMusicSource::read(int16_t* samples, size_t frames)
{
    const size_t frame_bytes = size_t(channels()) * 2;
    char* to = reinterpret_cast<char*>(samples);
    size_t bytes = 0;
    while (bytes < frames * frame_bytes) {
        int section = 0;
        // ov_read takes its length as an int, so a request is capped at 65536 bytes; the loop
        // makes up the rest.
        const int wanted = int(std::min<size_t>(frames * frame_bytes - bytes, 1 << 16));
        const long got = ov_read(&decoder_->file, to + bytes, wanted, &section);
        if (got == OV_HOLE)
            continue;  // a gap in the data: decoding goes on after it
        if (got <= 0)
            break;     // the end, or damage the decoder cannot pass
        bytes += size_t(got);
    }
    return bytes / frame_bytes;
}

bool OggMusicSource::seek(uint64_t frame)
{
    // The position counts decoded frames, and ov_pcm_seek answers 0 on success.
    return ov_pcm_seek(&decoder_->file, ogg_int64_t(frame)) == 0;
}

} // namespace platform
