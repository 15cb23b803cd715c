/*
 * Encodes float samples as Vorbis packets, wraps these in Ogg pages and gathers the whole file in
 * memory before writing it. The encoder's calls have an order: the headers once, then blocks of
 * samples, then one call without samples that ends the stream and drains what the encoder still
 * holds. Settings that the encoder refuses throw before the output file is touched.
 */
#include "OggWriter.h"

#include <ogg/ogg.h>
#include <vorbis/codec.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <string>

namespace {

// Each page header carries this number to tell logical streams apart; the file has just one
// stream.
constexpr int kSerial = 0x564E5452;
// Feeding the sound in pieces keeps the encoder's input buffer small however long the sound is.
constexpr int kFramesPerWrite = 4096;

// The encoder's state, torn down in the reverse order of its set-up.
class Encoder
{
public:
    Encoder(const PcmSound& sound, float quality)
    {
        vorbis_info_init(&m_info);
        if (vorbis_encode_init_vbr(&m_info, sound.channels, sound.rate, quality) != 0) {
            // The destructor does not run when a constructor throws, so the only part set up so
            // far is cleared here.
            vorbis_info_clear(&m_info);
            throw std::runtime_error("the Vorbis encoder refuses " + std::to_string(sound.channels) +
                                     " channels at " + std::to_string(sound.rate) + " Hz");
        }
        vorbis_comment_init(&m_comment);
        vorbis_analysis_init(&m_dsp, &m_info);
        vorbis_block_init(&m_dsp, &m_block);
        ogg_stream_init(&m_stream, kSerial);
    }

    ~Encoder()
    {
        ogg_stream_clear(&m_stream);
        vorbis_block_clear(&m_block);
        vorbis_dsp_clear(&m_dsp);
        vorbis_comment_clear(&m_comment);
        vorbis_info_clear(&m_info);
    }

    // The library structures own heap memory and point to one another, so a copy would free the
    // same memory twice.
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;

    // The three header packets, flushed onto pages of their own.
    void WriteHeaders(std::string& out)
    {
        ogg_packet identification, comments, codebooks;
        vorbis_analysis_headerout(&m_dsp, &m_comment, &identification, &comments, &codebooks);
        ogg_stream_packetin(&m_stream, &identification);
        ogg_stream_packetin(&m_stream, &comments);
        ogg_stream_packetin(&m_stream, &codebooks);
        ogg_page page;
        // Flushing gives out pages even when they are not full, so that the audio starts on a
        // fresh page, as Vorbis in Ogg requires.
        while (ogg_stream_flush(&m_stream, &page) != 0)
            Append(out, page);
    }

    // Feeds `frames` frames of interleaved samples; none marks the end.
    void Write(std::string& out, const float* samples, int frames, int channels)
    {
        if (frames > 0) {
            // The encoder wants one array per channel: in stereo, frame 5 of channel 1 comes from
            // sample 11.
            float** buffer = vorbis_analysis_buffer(&m_dsp, frames);
            for (int frame = 0; frame < frames; ++frame)
                for (int channel = 0; channel < channels; ++channel)
                    buffer[channel][frame] = samples[frame * channels + channel];
        }
        // A count of 0 tells the encoder that the input is over, which is why the samples may then
        // be null.
        vorbis_analysis_wrote(&m_dsp, frames);
        Drain(out);
    }

private:
    static void Append(std::string& out, const ogg_page& page)
    {
        // The page points into the stream's own memory, which later calls may reuse, so its bytes
        // are copied at once.
        out.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
        out.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
    }

    // Runs until the encoder needs more input. A call may add nothing to the output, as blocks and
    // pages come out only once enough has gathered.
    void Drain(std::string& out)
    {
        while (vorbis_analysis_blockout(&m_dsp, &m_block) == 1) {
            // No packet is asked for here, because the bitrate management below hands them out.
            vorbis_analysis(&m_block, nullptr);
            vorbis_bitrate_addblock(&m_block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&m_dsp, &packet) == 1) {
                ogg_stream_packetin(&m_stream, &packet);
                // The last packet carries the end-of-stream mark, which
                // makes the stream give out its final page here too.
                ogg_page page;
                while (ogg_stream_pageout(&m_stream, &page) != 0)
                    Append(out, page);
            }
        }
    }

    vorbis_info m_info{};
    vorbis_comment m_comment{};
    vorbis_dsp_state m_dsp{};
    vorbis_block m_block{};
    ogg_stream_state m_stream{};
};

} // namespace

void WriteOgg(const std::filesystem::path& path, const PcmSound& sound, float quality)
{
    Encoder encoder(sound, quality);
    std::string bytes;
    encoder.WriteHeaders(bytes);
    const size_t frames = sound.Frames();
    // A sound of 10000 frames goes in as 4096, 4096 and 1808.
    for (size_t first = 0; first < frames; first += kFramesPerWrite) {
        const auto count = static_cast<int>(std::min<size_t>(kFramesPerWrite, frames - first));
        encoder.Write(bytes, sound.samples.data() + first * static_cast<size_t>(sound.channels), count,
                      sound.channels);
    }
    // Without this call the last samples would stay in the encoder and the stream would have no
    // end mark.
    encoder.Write(bytes, nullptr, 0, sound.channels);

    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush())
        throw std::runtime_error("cannot write " + path.string());
}
