#include "framework/sound/SoundFileReaders.h"

#include "framework/resources/FMOD_INSTANCE.h"
#include "framework/sound/SoundBufferFill.h"

#include "platform/sound/SoundFlags.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace Vorn {

namespace {

// Sample modes as the library reports them.
constexpr unsigned kMonoMode = 0x20;
constexpr unsigned k8BitMode = 0x08;

struct SampleFree
{
    void operator()(platform::fmod::Sample* sample) const { gFMod->FSOUND_Sample_Free(sample); }
};
using SampleHandle = std::unique_ptr<platform::fmod::Sample, SampleFree>;

} // namespace

std::shared_ptr<platform::SoundBuffer> ReadFModSample(platform::SoundDevice& device, std::string_view fileName)
{
    if (gFMod == nullptr)
        return nullptr;
    // The library opens the file itself: packed files are not seen.
    const SampleHandle sample(gFMod->FSOUND_Sample_Load(-1, std::string(fileName).c_str(), 0, 0));
    if (!sample)
        return nullptr;
    const unsigned mode = gFMod->FSOUND_Sample_GetMode(sample.get());
    int rate = 0;
    gFMod->FSOUND_Sample_GetDefaults(sample.get(), &rate, nullptr, nullptr, nullptr);
    const uint16_t channels = mode & kMonoMode ? 1 : 2;
    const uint16_t bits = mode & k8BitMode ? 8 : 16;
    const uint64_t length = uint64_t(gFMod->FSOUND_Sample_GetLength(sample.get())) * channels * (bits / 8);
    if (rate <= 0 || length > platform::DSBSIZE_MAX)
        return nullptr;

    SoundBufferFill fill;
    if (!fill.Create(device, channels, uint32_t(rate), bits, uint32_t(length)))
        return nullptr;
    void* first = nullptr;
    void* second = nullptr;
    unsigned firstLength = 0;
    unsigned secondLength = 0;
    // A sample that does not hand out all its bytes would leave silence
    // behind a load that reports success: refuse it instead.
    if (!gFMod->FSOUND_Sample_Lock(sample.get(), 0, int(length), &first, &second, &firstLength, &secondLength))
        return nullptr;
    const bool whole = first != nullptr && firstLength >= length;
    if (whole)
        std::memcpy(fill.Data(), first, size_t(length));
    gFMod->FSOUND_Sample_Unlock(sample.get(), first, second, firstLength, secondLength);
    return whole ? fill.Finish() : nullptr;
}

} // namespace Vorn
