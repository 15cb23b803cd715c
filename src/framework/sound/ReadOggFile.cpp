/*
 * Decodes an Ogg Vorbis file into a 16-bit sound buffer with the Tremor decoder, which reads
 * through callbacks on the file layer. The stream's stated length is only a claim until decoding
 * has produced exactly that many bytes, so samples are gathered in a vector first and copied into
 * a sound buffer last.
 */
#include "framework/sound/SoundFileReaders.h"

#include "framework/resources/PakFileLayer.h"
#include "framework/sound/SoundBufferFill.h"
#include "framework/sound/SoundFile.h"

#include "platform/sound/SoundFlags.h"

#include <tremor/ivorbisfile.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace Vorn {

namespace {

// Tremor's ov_read delivers 16-bit samples only, so the sample size does not depend on the file.
constexpr uint16_t kBits = 16;

// The decoder reads through the file layer, so packed files decode too.
size_t ReadCallback(void* buffer, size_t size, size_t count, void* file)
{
    return PakRead(buffer, size, count, static_cast<PakFile*>(file));
}

int SeekCallback(void* file, ogg_int64_t offset, int origin)
{
    return file != nullptr ? PakSeek(static_cast<PakFile*>(file), offset, origin) : -1;
}

long TellCallback(void* file)
{
    return PakTell(static_cast<PakFile*>(file));
}

// The file is closed by its SoundFile, after the decoder is cleared.
const ov_callbacks kCallbacks{ReadCallback, SeekCallback, nullptr, TellCallback};

// Owns the decoder state and clears it only after a successful open, since a failed open leaves
// nothing to clear.
class Decoder
{
public:
    bool Open(PakFile* file)
    {
        m_open = ov_open_callbacks(file, &m_vorbis, nullptr, 0, kCallbacks) == 0;
        return m_open;
    }
    ~Decoder()
    {
        if (m_open)
            ov_clear(&m_vorbis);
    }
    OggVorbis_File* get() { return &m_vorbis; }

private:
    OggVorbis_File m_vorbis{};
    bool m_open = false;
};

} // namespace

std::shared_ptr<platform::SoundBuffer> ReadOggFile(platform::SoundDevice& device, std::string_view fileName)
{
    SoundFile file;
    // Declared after the file so that it is destroyed first, while the file it reads from is still
    // open.
    Decoder decoder;
    if (!file.Open(fileName) || !decoder.Open(file.File()))
        return nullptr;
    const vorbis_info* info = ov_info(decoder.get(), -1);
    const ogg_int64_t frames = ov_pcm_total(decoder.get(), -1);
    if (info == nullptr || info->channels < 1 || info->channels > 2 || info->rate <= 0 || info->rate > UINT32_MAX ||
        frames <= 0)
        return nullptr;
    const uint16_t channels = uint16_t(info->channels);
    // Frames count one sample per channel: 44100 stereo frames take 44100 * 2 * 2 = 176400 bytes.
    const uint64_t length = uint64_t(frames) * channels * (kBits / 8);
    if (length > platform::DSBSIZE_MAX)
        return nullptr;
    // The length comes from the stream's last page: collect what really
    // decodes before allocating the whole buffer, so a damaged length costs
    // nothing.
    std::vector<uint8_t> pcm;
    char chunk[4096];
    while (pcm.size() < length) {
        // Asking for no more than is missing keeps the vector from growing past length.
        const int ask = int(std::min<uint64_t>(sizeof chunk, length - pcm.size()));
        int section = 0;
        const long got = ov_read(decoder.get(), chunk, ask, &section);
        // Zero is the end of the stream and a negative value an error; both leave the loop, and
        // the size check after it refuses a short result.
        if (got <= 0)
            break;
        pcm.insert(pcm.end(), chunk, chunk + got);
    }
    if (pcm.size() != length)
        return nullptr;
    SoundBufferFill fill;
    if (!fill.Create(device, channels, uint32_t(info->rate), kBits, uint32_t(length)))
        return nullptr;
    std::memcpy(fill.Data(), pcm.data(), pcm.size());
    return fill.Finish();
}

} // namespace Vorn
