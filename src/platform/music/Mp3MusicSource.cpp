/*
 * Decodes MPEG audio from memory through libmpg123, whose file access is replaced by callbacks
 * over the caller's bytes. Opening sets the accepted output formats, attaches the callbacks and
 * then asks for the first format, which fixes the channel count and rate that later reads rely on.
 * The decoder state lives on the heap, so the address given to the library as its file handle
 * stays valid.
 */
#include "platform/music/Mp3MusicSource.h"

#include <mpg123.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace platform {

// The decoder reads the memory copy through replaced reader functions.
struct Mp3MusicSource::Decoder
{
    std::span<const uint8_t> data;
    size_t position = 0;
    mpg123_handle* handle = nullptr;

    static mpg123_ssize_t read(void* self, void* to, size_t count)
    {
        auto& d = *static_cast<Decoder*>(self);
        // The count is cut to what is left; at the end this gives 0, which the library takes as
        // the end of the file.
        const size_t n = std::min(count, d.data.size() - d.position);
        if (n > 0)  // empty data has no address to copy from
            std::memcpy(to, d.data.data() + d.position, n);
        d.position += n;
        return mpg123_ssize_t(n);
    }

    static off_t seek(void* self, off_t offset, int whence)
    {
        auto& d = *static_cast<Decoder*>(self);
        const off_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? off_t(d.position) : off_t(d.data.size());
        const off_t to = base + offset;
        // The position just past the last byte is allowed. A refused seek leaves the old position,
        // so position never exceeds the size and the subtraction in read cannot wrap.
        if (to < 0 || to > off_t(d.data.size()))
            return -1;
        d.position = size_t(to);
        return to;
    }
};

Mp3MusicSource::Mp3MusicSource(std::span<const uint8_t> data) : decoder_(std::make_unique<Decoder>())
{
    decoder_->data = data;
}

Mp3MusicSource::~Mp3MusicSource()
{
    // The handle is null when mpg123_new failed in open, which destroys the half-built source on
    // its way out.
    if (decoder_->handle) {
        mpg123_close(decoder_->handle);
        mpg123_delete(decoder_->handle);
    }
}

std::unique_ptr<Mp3MusicSource> Mp3MusicSource::open(std::span<const uint8_t> data, std::string& error)
{
    static std::once_flag initialised;
    std::call_once(initialised, [] { mpg123_init(); });

    std::unique_ptr<Mp3MusicSource> source(new Mp3MusicSource(data));
    Decoder& d = *source->decoder_;
    d.handle = mpg123_new(nullptr, nullptr);
    if (!d.handle) {
        error = "the MPEG audio decoder does not start";
        return nullptr;
    }
    // Every rate and channel count the data has, always as 16-bit samples.
    mpg123_param(d.handle, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
    // The accepted formats are cleared first, so only the 16-bit ones added below remain for the
    // decoder to choose from.
    mpg123_format_none(d.handle);
    const long* rates = nullptr;
    size_t count = 0;
    mpg123_rates(&rates, &count);
    for (size_t i = 0; i < count; ++i)
        mpg123_format(d.handle, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);

    long rate = 0;
    int channels = 0, encoding = 0;
    if (mpg123_replace_reader_handle(d.handle, &Decoder::read, &Decoder::seek, nullptr) != MPG123_OK ||
        mpg123_open_handle(d.handle, &d) != MPG123_OK ||
        mpg123_getformat(d.handle, &rate, &channels, &encoding) != MPG123_OK || (channels != 1 && channels != 2) ||
        encoding != MPG123_ENC_SIGNED_16) {
        error = "no MPEG audio frames";
        return nullptr;
    }
    source->set_format(uint16_t(channels), uint32_t(rate));
    return source;
}

size_t Mp3MusicSource::read(int16_t* samples, size_t frames)
{
    const size_t frame_bytes = size_t(channels()) * 2;
    unsigned char* to = reinterpret_cast<unsigned char*>(samples);
    size_t bytes = 0;
    while (bytes < frames * frame_bytes) {
        size_t done = 0;
        const int result = mpg123_read(decoder_->handle, to + bytes, frames * frame_bytes - bytes, &done);
        bytes += done;
        // This code announces an output format and is no end; bytes delivered with it are already
        // counted.
        if (result == MPG123_NEW_FORMAT)
            continue;
        if (result != MPG123_OK || done == 0)
            break;  // the end, or damage the decoder cannot pass
    }
    return bytes / frame_bytes;
}

bool Mp3MusicSource::seek(uint64_t frame)
{
    // The offset counts decoded frames, not bytes or MPEG frames; a negative result is an error.
    return mpg123_seek(decoder_->handle, off_t(frame), SEEK_SET) >= 0;
}

} // namespace platform
