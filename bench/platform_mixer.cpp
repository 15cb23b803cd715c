// The software mixer with 32 looping buffers playing at once: mono and
// stereo, at their own rate or resampled, each at its own volume and pan.
#include "platform/sound/SoundBuffer.h"
#include "platform/sound/SoundDevice.h"
#include "platform/sound/SoundFlags.h"
#include "platform/sound/SoundMixer.h"
#include "platform/sound/SoundOutput.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using namespace platform;

// Returns a buffer that is already playing, with its settings derived from index: odd ones are
// stereo, multiples of 3 run at 44100 Hz and the rest at 22050.
std::shared_ptr<SoundBuffer> looping_buffer(SoundDevice& device, int index)
{
    const uint16_t channels = index % 2 ? 2 : 1;
    const uint32_t rate = index % 3 ? 22050 : 44100;
    WaveFormat format;
    format.channels = channels;
    format.samples_per_second = rate;
    format.bits_per_sample = 16;
    // Two bytes per 16-bit sample: index 1, stereo at 22050 Hz, gets 4 bytes a frame and 88200
    // bytes for its second.
    format.block_align = uint16_t(2 * channels);
    format.bytes_per_second = format.block_align * rate;
    const uint32_t bytes = rate * format.block_align;  // one second
    std::shared_ptr<SoundBuffer> buffer;
    device.create_buffer({DSBCAPS_STATIC | DSBCAPS_CTRLVOLUME | DSBCAPS_CTRLPAN | DSBCAPS_CTRLFREQUENCY, bytes, &format},
                         buffer);
    LockedRegion first, second;
    buffer->lock(0, bytes, first, second, 0);
    for (uint32_t i = 0; i + 1 < first.bytes; i += 2) {
        // The mask keeps samples within 0 to 16383; index shifts where each buffer's pattern
        // starts.
        const auto sample = int16_t((i * 37 + uint32_t(index) * 1000) & 0x3FFF);
        std::memcpy(first.data + i, &sample, 2);
    }
    buffer->unlock(first, second);
    // Over the 32 buffers volume falls from 0 to -3100 while pan climbs from -9000 to 9600.
    buffer->set_volume(-100 * index);
    buffer->set_pan(index * 600 - 9000);
    // Every fourth buffer leaves its format's rate: index 3 plays at 47100, index 7 at 25050.
    if (index % 4 == 3)
        buffer->set_frequency(rate + 3000);
    buffer->play(DSBPLAY_LOOPING);
    return buffer;
}

void BM_Mix32Buffers(benchmark::State& state)
{
    // Set before the device is created; the final 0 keeps a driver already chosen in the
    // environment.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::shared_ptr<SoundDevice> device;
    if (SoundDevice::create(device) != 0) {
        state.SkipWithError("no audio device");
        return;
    }
    device->output().set_hand_driven(true);
    std::vector<std::shared_ptr<SoundBuffer>> buffers;
    for (int i = 0; i < 32; ++i)
        buffers.push_back(looping_buffer(*device, i));

    const size_t frames = 4096;
    std::vector<int16_t> out(frames * SoundMixer::kChannels);
    for (auto _ : state) {
        device->output().mixer()->mix(out.data(), frames);
        benchmark::DoNotOptimize(out.data());
    }
    // One iteration counts as 4096 items, however many buffers went into the mix.
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(frames));
    state.SetLabel("items = output frames");
}

} // namespace

BENCHMARK(BM_Mix32Buffers);
