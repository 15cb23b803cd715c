/*
 * Keeps loaded sounds in a fixed table of ids and the instances made from them in a fixed table of
 * slots. LoadSound finds or picks an id, LoadSoundFile fills it through ReadSound, and
 * CreateInstance duplicates the buffer and hands the id's default volume and pan to the new
 * instance. Apart from explicit releases, ids and slots are reclaimed only when a new one is
 * wanted, by asking the instances whether they are released. Whether m_device is set decides if
 * sound is on.
 */
#include "framework/sound/DSoundManager.h"

#include "framework/app/util/PathUtils.h"
#include "framework/resources/FMOD_INSTANCE.h"
#include "framework/sound/DSoundInstance.h"
#include "framework/sound/SoundCache.h"
#include "framework/sound/SoundFileReaders.h"

#include "platform/system/Clock.h"
#include "platform/system/LibraryLoader.h"
#include "platform/sound/SoundBuffer.h"
#include "platform/sound/SoundDevice.h"
#include "platform/sound/SoundFlags.h"
#include "platform/sound/SoundModule.h"
#include "platform/sound/WaveOutVolume.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

namespace Vorn {

namespace {

// What the primary buffer is asked to play: CD-quality stereo.
platform::WaveFormat PrimaryFormat()
{
    platform::WaveFormat format;
    format.format_tag = platform::WAVE_FORMAT_PCM;
    format.channels = 2;
    format.samples_per_second = 44100;
    format.bits_per_sample = 16;
    // Two channels of two bytes make a 4-byte frame, so 44100 frames take 176400 bytes a second.
    format.block_align = 4;
    format.bytes_per_second = 44100 * 4;
    format.extra_size = 18;
    return format;
}

} // namespace

DSoundManager::DSoundManager(platform::Window* window, bool useFMod) : m_useFMod(useFMod)
{
    if (window == nullptr)
        return;
    m_library = platform::load_library("dsound.dll");
    const auto create =
        reinterpret_cast<platform::CreateSoundEntry>(platform::get_proc_address(m_library, "DirectSoundCreate"));
    if (create == nullptr || platform::failed(create(m_device))) {
        // An empty m_device is the mark for sound being off that the other methods test.
        m_device.reset();
        return;
    }
    if (m_useFMod) {
        LoadFModLibrary();
        gFMod->FSOUND_SetHWND(window);
        gFMod->FSOUND_SetBufferSize(200);
        gFMod->FSOUND_Init(44100, 64, 2);
    }
    // DirectSound lets only a priority-level program set the primary buffer's format, so at normal
    // level the format is left alone.
    if (platform::failed(m_device->set_cooperative_level(window, platform::DSSCL_PRIORITY))) {
        m_device->set_cooperative_level(window, platform::DSSCL_NORMAL);
        return;
    }
    const platform::SoundBufferDescription primary{platform::DSBCAPS_PRIMARYBUFFER, 0, nullptr};
    if (!platform::failed(m_device->create_buffer(primary, m_primary)))
        m_primary->set_format(PrimaryFormat());
}

DSoundManager::~DSoundManager()
{
    // Everything made by the device goes before the device, and the device before its library is
    // unloaded, because releasing them still runs code in that library.
    ReleaseAllInstances();
    ReleaseAllSounds();
    m_primary.reset();
    // FMOD was started only when the device was made.
    if (m_device) {
        if (m_useFMod)
            gFMod->FSOUND_Close();
        m_device.reset();
        if (m_useFMod)
            FreeFModLibrary();
    }
    if (m_library != nullptr)
        platform::free_library(m_library);
}

bool DSoundManager::IsInitialized()
{
    return m_device != nullptr;
}

int DSoundManager::LoadSound(const std::string& name)
{
    for (int id = 0; id < kSoundCount; ++id) {
        Sound& sound = m_sounds[id];
        // A free id is told by its empty buffer, so the name is compared only for loaded sounds. A
        // hit refreshes lastUse, which protects the sound from being given up soon.
        if (sound.buffer && sound.name == name) {
            sound.lastUse = ++m_useCount;
            return id;
        }
    }
    // Names fill the table from the top down, while FindFreeSoundId searches from 0 up. With sound
    // off no buffer is ever stored, so each call gets the top id, kSoundCount - 1.
    int id = kSoundCount - 1;
    while (id >= 0 && m_sounds[id].buffer)
        --id;
    if (id < 0)
        id = GiveUpIdleSound();
    if (id < 0 || !LoadSoundFile(id, name))
        return -1;
    // Marked only after the load, because LoadSoundFile resets the whole entry through
    // ReleaseSound.
    m_sounds[id].byName = true;
    m_sounds[id].lastUse = ++m_useCount;
    return id;
}

bool DSoundManager::HasLiveInstance(int id) const
{
    for (int slot = 0; slot < kInstanceSlots; ++slot) {
        // m_instanceSounds keeps its old id after a slot is emptied, so the instance itself must
        // be checked too. IsReleased may release a finished auto-release instance here, which
        // makes its sound available.
        if (m_instanceSounds[slot] == id && m_instances[slot] && !m_instances[slot]->IsReleased())
            return true;
    }
    return false;
}

int DSoundManager::CountPlayingInstances(int id) const
{
    int playing = 0;
    for (int slot = 0; slot < kInstanceSlots; ++slot)
        if (m_instanceSounds[slot] == id && m_instances[slot] && !m_instances[slot]->IsReleased() &&
            m_instances[slot]->IsPlaying())
            ++playing;
    return playing;
}

int DSoundManager::GiveUpIdleSound()
{
    int oldest = -1;
    for (int id = 0; id < kSoundCount; ++id) {
        const Sound& sound = m_sounds[id];
        // With lastUse values 3, 5 and 7 and a live instance on the first, the second is chosen.
        // The instance scan comes last because it walks all slots.
        if (sound.buffer && sound.byName && (oldest < 0 || sound.lastUse < m_sounds[oldest].lastUse) &&
            !HasLiveInstance(id))
            oldest = id;
    }
    // With no candidate oldest is -1, which ReleaseSound ignores and the caller receives as
    // failure.
    ReleaseSound(oldest);
    return oldest;
}

bool DSoundManager::LoadSoundFile(int id, const std::string& name)
{
    if (!ValidId(id))
        return false;
    // The old sound goes before the new one is read, so a failed load does not bring it back.
    ReleaseSound(id);
    if (!m_device)
        return true;
    auto buffer = ReadSound(name);
    if (!buffer)
        return false;
    m_sounds[id].buffer = std::move(buffer);
    m_sounds[id].name = name;
    return true;
}

std::shared_ptr<platform::SoundBuffer> DSoundManager::ReadSound(const std::string& name)
{
    const std::string cacheFile = SoundCacheFileName(name);
    if (!cacheFile.empty()) {
        // ReadWaveFile also returns null when the copy's recorded source has changed, so an
        // outdated copy falls through to the source files below.
        if (auto cached = ReadWaveFile(*m_device, cacheFile))
            return cached;
        CreateFolderTree(PathFolder(cacheFile, false));
    }
    if (auto wave = ReadWaveFile(*m_device, name + ".wav"))
        return wave;
    using Reader = std::shared_ptr<platform::SoundBuffer> (*)(platform::SoundDevice&, std::string_view);
    static constexpr struct
    {
        const char* extension;
        Reader read;
        bool needsFMod;
    } kDecoded[] = {{".mp3", ReadFModSample, true}, {".ogg", ReadOggFile, false}, {".au", ReadAuFile, false}};
    for (const auto& [extension, read, needsFMod] : kDecoded) {
        if (needsFMod && !m_useFMod)
            continue;
        const std::string source = name + extension;
        if (auto decoded = read(*m_device, source)) {
            WriteSoundCache(*decoded, cacheFile, source);
            return decoded;
        }
    }
    return nullptr;
}

void DSoundManager::ReleaseSound(int id)
{
    if (!ValidId(id))
        return;
    // The next sound in the id starts from the defaults, not from this one's.
    m_sounds[id] = Sound{};
}

void DSoundManager::SetEffectsVolume(double volume)
{
    // Stored first, because each ApplyVolume reads it back through EffectsVolume.
    m_effectsVolume = volume;
    for (auto& instance : m_instances) {
        if (instance)
            instance->ApplyVolume();
    }
}

bool DSoundManager::SetDefaultVolume(int id, double volume)
{
    if (!ValidId(id))
        return false;
    // Loading or releasing the id resets this to 1.0, so it has to be set after the load.
    // Instances that already exist keep the value they were created with.
    m_sounds[id].baseVolume = volume;
    return true;
}

bool DSoundManager::SetDefaultPan(int id, int pan)
{
    if (!ValidId(id))
        return false;
    m_sounds[id].basePan = pan;
    return true;
}

SoundInstance* DSoundManager::CreateInstance(int id)
{
    if (!ValidId(id))
        return nullptr;
    const int slot = FreeInstanceSlot();
    if (slot < 0)
        return nullptr;
    const Sound& sound = m_sounds[id];
    // An empty id is an error only while sound is on; without a device the instance is made with
    // no buffer and stays silent.
    if (m_device && !sound.buffer)
        return nullptr;
    auto& instance = m_instances[slot];
    instance = std::make_unique<DSoundInstance>(*this, sound.buffer);
    m_instanceSounds[slot] = id;
    instance->SetDefaultPan(sound.basePan);
    instance->SetDefaultVolume(sound.baseVolume);
    // The manager keeps ownership: once the instance is released, a later CreateInstance may
    // destroy it and leave this pointer dangling.
    return instance.get();
}

int DSoundManager::FreeInstanceSlot()
{
    const uint32_t now = platform::time_get_time();
    // The search below stops at the first free slot, so without this sweep released instances in
    // higher slots could hold their buffers for long.
    if (platform::elapsed_ms(m_lastPurge, now) > kPurgeIntervalMs) {
        for (auto& instance : m_instances) {
            if (instance && instance->IsReleased())
                instance.reset();
        }
        m_lastPurge = now;
    }
    for (int slot = 0; slot < kInstanceSlots; ++slot) {
        auto& instance = m_instances[slot];
        if (instance && instance->IsReleased())
            instance.reset();
        if (!instance)
            return slot;
    }
    return -1;
}

void DSoundManager::ReleaseAllSounds()
{
    for (int id = 0; id < kSoundCount; ++id)
        ReleaseSound(id);
}

void DSoundManager::ReleaseAllInstances()
{
    for (auto& instance : m_instances)
        instance.reset();
}

double DSoundManager::GetSystemVolume()
{
    return double(platform::wave_out_volume()) / platform::kWaveOutVolumeMax;
}

void DSoundManager::SetSystemVolume(double volume)
{
    // NaN would pass through std::clamp, and its conversion to an integer is undefined, so it
    // becomes 0.
    const double level = std::isnan(volume) ? 0.0 : std::clamp(volume, 0.0, 1.0) * platform::kWaveOutVolumeMax;
    platform::set_wave_out_volume(uint32_t(level));
}

void DSoundManager::SetWindow(platform::Window* window, bool /*windowed*/)
{
    if (m_device)
        m_device->set_cooperative_level(window, platform::DSSCL_NORMAL);
}

void DSoundManager::StopAllInstances()
{
    for (auto& instance : m_instances) {
        if (instance)
            instance->StopKeepingAutoRelease();
    }
}

int DSoundManager::FindFreeSoundId()
{
    // The id is not reserved: until something is loaded into it, another call can return the same
    // one.
    for (int id = 0; id < kSoundCount; ++id) {
        if (!m_sounds[id].buffer)
            return id;
    }
    return GiveUpIdleSound();
}

int DSoundManager::CountLoadedSounds()
{
    return int(std::count_if(m_sounds.begin(), m_sounds.end(), [](const Sound& sound) { return sound.buffer != nullptr; }));
}

int DSoundManager::VolumeToDecibels(double volume)
{
    // Volume 1 gives log10(10) - 1 = 0, full level; 0.5 gives log10(5.5) - 1, about -0.26, and so
    // -605; 0 gives -2333, which is under the limit and becomes silence.
    const double scaled = 9.0 * volume + 1.0;
    // Written as a negation so that NaN ends here as well, along with volumes for which the
    // logarithm does not exist.
    if (!(scaled > 0.0))
        return platform::DSBVOLUME_MIN;
    const double units = std::trunc((std::log10(scaled) - 1.0) * 2333.0);
    if (units < -2000.0)
        return platform::DSBVOLUME_MIN;
    return int(std::min(units, double(INT_MAX)));
}

} // namespace Vorn
