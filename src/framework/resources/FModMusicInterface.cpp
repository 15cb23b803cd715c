/*
 * Plays two kinds of song through one map keyed by music id: modules, which FMOD plays from their
 * own handle, and samples, which play on the channel whose number is the id. A non-null mModule
 * marks the first kind, and the playback methods branch on it. Loading fills the map, playing and
 * fading change the volume state stored in each entry, and ApplyVolume turns that state into a
 * library volume. Fades advance only when UpdateFades is called, so it has to run regularly.
 * Methods given an id that is not in the map do nothing.
 */
#include "framework/resources/FModMusicInterface.h"

#include "framework/app/util/PathUtils.h"
#include "framework/app/SystemInfo.h"
#include "framework/resources/FMOD_INSTANCE.h"
#include "platform/files/FileHandle.h"
#include "platform/files/FileSystem.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace Vorn {

namespace {

using namespace platform::fmod;

// Converts toward zero, with NaN as 0 and out-of-range values clamped, because casting those
// straight to int is undefined. A volume of 0.29 with master 1.0 and maximum 100 gives 28.999...,
// so 28.
int Truncate(double value)
{
    if (std::isnan(value))
        return 0;
    return int(std::clamp(value, double(INT_MIN), double(INT_MAX)));
}

// A plain 44-byte-header WAV file of `length` bytes of frames.
void WriteCacheFile(const std::string& path, const void* data, uint32_t length, uint16_t channels,
                    uint32_t frequency, uint16_t blockAlign, uint16_t bits)
{
    std::string header;
    // Writes the lowest byte first, as WAV requires, whatever the byte order of the machine: 44100
    // (0xAC44) becomes 44 AC 00 00.
    const auto put32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) header += char(v >> (8 * i)); };
    const auto put16 = [&](uint16_t v) { header += char(v & 0xFF); header += char(v >> 8); };
    header += "RIFF";
    // The RIFF size leaves out its own 8-byte tag and size field: 44 header bytes less 8 is 36,
    // plus the data.
    put32(length + 36);
    header += "WAVEfmt ";
    put32(16);
    put16(1);
    put16(channels);
    put32(frequency);
    // Bytes per second: 16-bit stereo at 44100 Hz has 4-byte frames, so 4 * 44100 = 176400.
    put32(blockAlign * frequency);
    put16(blockAlign);
    put16(bits);
    header += "data";
    put32(length);

    platform::FileHandle file;
    using namespace platform::open_mode;
    if (!file.open(path, kOut | kTrunc | kBinary))
        return;  // an unwritable cache is skipped
    size_t done = 0;
    if (!file.write(header.data(), header.size(), done) || !file.write(data, length, done)) {
        file.close();
        platform::delete_file(path);  // a half-written cache would be read back as damaged music
    }
}

} // namespace

FModMusicInterface::FModMusicInterface(platform::Window* /*window*/)
{
    // This reference is held until the destructor, so the other methods use gFMod without checking
    // it for null.
    LoadFModLibrary();
}

FModMusicInterface::~FModMusicInterface()
{
    FreeFModLibrary();
    mMusicMap.clear();
}

FModMusicInterface::FModMusicInfo* FModMusicInterface::Find(int songId)
{
    // The pointer stays valid while other songs are added, since map insertion does not move
    // entries.
    const auto found = mMusicMap.find(songId);
    return found == mMusicMap.end() ? nullptr : &found->second;
}

bool FModMusicInterface::LoadMusic(int songId, const std::string& fileName)
{
    Song* module = gFMod->FMUSIC_LoadSong(fileName.c_str());
    if (!module)
        return false;
    FModMusicInfo info;
    info.mModule = module;
    mMusicMap.emplace(songId, info);  // an id already present keeps its song
    return true;
}

// Multiplies master volume, song volume and the maximum for the kind of song, so master 0.5 and
// song 0.5 with maximum 100 give 25. Call it after any change to one of these, as the library
// keeps the last value it was given.
void FModMusicInterface::ApplyVolume(int songId, const FModMusicInfo& info)
{
    if (info.mModule)
        gFMod->FMUSIC_SetMasterVolume(info.mModule, Truncate(mMasterVolume * info.mVolume * mMaxModuleVolume));
    else
        gFMod->FSOUND_SetVolume(songId, Truncate(mMasterVolume * info.mVolume * mMaxSampleVolume));
}

void FModMusicInterface::StartSample(int songId, const FModMusicInfo& info)
{
    gFMod->FSOUND_PlaySound(songId, info.mSample);
    // Looping is set on the channel, not the sample, so it follows the call that puts the sample
    // there.
    gFMod->FSOUND_SetLoopMode(songId, info.mRepeats ? kLoopNormal : kLoopOff);
}

void FModMusicInterface::PlayMusic(int songId, int offset, bool noLoop)
{
    FModMusicInfo* info = Find(songId);
    if (!info)
        return;
    // Starts at the full cap and clears the fade step, so a fade still in progress does not carry
    // on into the new playback.
    info->mVolume = info->mVolumeCap;
    info->mVolumeAdd = 0.0;
    if (info->mModule) {
        ApplyVolume(songId, *info);
        gFMod->FMUSIC_SetLooping(info->mModule, !noLoop);
        gFMod->FMUSIC_PlaySong(info->mModule);
        // The jump to the starting order comes after the start, because starting a song begins it
        // from the top. Sample songs ignore both offset and noLoop; their looping was fixed when
        // they were loaded.
        gFMod->FMUSIC_SetOrder(info->mModule, offset);
    } else {
        StartSample(songId, *info);
        ApplyVolume(songId, *info);
    }
}

void FModMusicInterface::StopSong(int songId, FModMusicInfo& info)
{
    // Zero here lets a later FadeInMusic climb from silence instead of from the old level.
    info.mVolume = 0.0;
    if (info.mModule)
        gFMod->FMUSIC_StopSong(info.mModule);
    else
        gFMod->FSOUND_StopSound(songId);
}

void FModMusicInterface::StopMusic(int songId)
{
    if (FModMusicInfo* info = Find(songId))
        StopSong(songId, *info);
}

void FModMusicInterface::PauseMusic(int songId)
{
    if (FModMusicInfo* info = Find(songId)) {
        if (info->mModule)
            gFMod->FMUSIC_SetPaused(info->mModule, 1);
        else
            gFMod->FSOUND_SetPaused(songId, 1);
    }
}

void FModMusicInterface::ResumeMusic(int songId)
{
    if (FModMusicInfo* info = Find(songId)) {
        if (info->mModule)
            gFMod->FMUSIC_SetPaused(info->mModule, 0);
        else
            gFMod->FSOUND_SetPaused(songId, 0);
    }
}

void FModMusicInterface::StopAllMusic()
{
    for (auto& [id, info] : mMusicMap)
        StopSong(id, info);
}

void FModMusicInterface::FadeInMusic(int songId, int offset, double speed, bool noLoop)
{
    FModMusicInfo* info = Find(songId);
    if (!info)
        return;
    // Only the step is set and the volume is kept, so a song caught halfway through a fade-out
    // rises again from its present level.
    info->mVolumeAdd = speed;
    if (info->mModule) {
        ApplyVolume(songId, *info);
        gFMod->FMUSIC_SetLooping(info->mModule, !noLoop);
        // A song already playing is not restarted, which would make it jump back to its beginning.
        if (!gFMod->FMUSIC_IsPlaying(info->mModule))
            gFMod->FMUSIC_PlaySong(info->mModule);
        // An offset of -1 leaves the song at its current position.
        if (offset != -1)
            gFMod->FMUSIC_SetOrder(info->mModule, offset);
    } else {
        if (!gFMod->FSOUND_IsPlaying(songId))
            StartSample(songId, *info);
        ApplyVolume(songId, *info);
    }
}

void FModMusicInterface::FadeOutMusic(int songId, bool stopWhenFaded, double speed)
{
    // Only records the fade; the volume falls, and the song stops if asked to, in later
    // UpdateFades calls.
    if (FModMusicInfo* info = Find(songId))
        info->FadeOut(stopWhenFaded, speed);
}

void FModMusicInterface::FadeOutAllMusic(bool stopWhenFaded, double speed)
{
    for (auto& [id, info] : mMusicMap)
        info.FadeOut(stopWhenFaded, speed);
}

void FModMusicInterface::SetSongVolume(int songId, double volume)
{
    if (FModMusicInfo* info = Find(songId)) {
        info->mVolume = volume;
        ApplyVolume(songId, *info);
    }
}

bool FModMusicInterface::IsMusicPlaying(int songId)
{
    const FModMusicInfo* info = Find(songId);
    return info && gFMod->FMUSIC_IsPlaying(info->mModule) != 0;
}

void FModMusicInterface::SetGlobalMusicVolume(double volume)
{
    // Stored as well as applied, so songs loaded or started later use it too.
    mMasterVolume = volume;
    for (const auto& [id, info] : mMusicMap)
        ApplyVolume(id, info);
}

// Moves every song's fade on by one step per call, so the speed of a fade depends on how often
// this runs.
void FModMusicInterface::UpdateFades()
{
    for (auto& [id, info] : mMusicMap) {
        const MusicFade::Step step = info.Update();
        // A song that is not fading needs no library call.
        if (step == MusicFade::Step::Still)
            continue;
        if (step == MusicFade::Step::FadedOut) {
            if (info.mModule)
                gFMod->FMUSIC_StopSong(info.mModule);
            else
                gFMod->FSOUND_StopSound(id);
        }
        ApplyVolume(id, info);
    }
}

Sample* FModMusicInterface::LoadCachedSample(const std::string& name)
{
    const std::string cacheName = CommonDataFolder() + "cached\\" + PathFileName(name, true) + ".wav";
    CreateFolderTree(PathFolder(cacheName, false));
    // A cached WAV that loads is used at once, and the .ogg is then not opened at all.
    if (Sample* cached = gFMod->FSOUND_Sample_Load(-1, cacheName.c_str(), 0, 0))
        return cached;

    const std::string source = name + ".ogg";
    Sample* sample = gFMod->FSOUND_Sample_Load(-1, source.c_str(), 0, 0);
    if (!sample)
        return nullptr;
    const unsigned mode = gFMod->FSOUND_Sample_GetMode(sample);
    int frequency = 0;
    gFMod->FSOUND_Sample_GetDefaults(sample, &frequency, nullptr, nullptr, nullptr);
    const uint16_t channels = mode & kMono ? 1 : 2;
    const uint16_t bits = mode & k8Bits ? 8 : 16;
    // Bytes per frame: stereo at 16 bits gives 2 * 16 / 8 = 4, so 10000 frames take 40000 bytes.
    // The length from FMOD counts frames, while locking counts bytes.
    const auto blockAlign = uint16_t(channels * bits / 8);
    const uint64_t length = uint64_t(gFMod->FSOUND_Sample_GetLength(sample)) * blockAlign;
    void* first = nullptr;
    void* second = nullptr;
    unsigned firstLength = 0, secondLength = 0;
    // The lock takes an int, so a longer sample is not cached. Neither that nor a failed lock
    // matters to the caller, who still gets the decoded sample.
    if (length <= INT_MAX &&
        gFMod->FSOUND_Sample_Lock(sample, 0, int(length), &first, &second, &firstLength, &secondLength)) {
        WriteCacheFile(cacheName, first, uint32_t(std::min<uint64_t>(length, firstLength)), channels,
                       uint32_t(frequency), blockAlign, bits);
        gFMod->FSOUND_Sample_Unlock(sample, first, second, firstLength, secondLength);
    }
    return sample;
}

// Takes ownership of the sample in both cases, so the caller must not use or free it afterwards.
// An id already present also counts as success.
bool FModMusicInterface::AddSampleSong(int songId, Sample* sample, bool repeats)
{
    if (mMusicMap.count(songId)) {
        gFMod->FSOUND_Sample_Free(sample);  // the id keeps its song; nothing holds this one
        return true;
    }
    FModMusicInfo info;
    info.mSample = sample;
    info.mRepeats = repeats;
    mMusicMap.emplace(songId, info);
    return true;
}

bool FModMusicInterface::LoadSampleSong(int songId, const std::string& name, bool repeats)
{
    Sample* sample = LoadCachedSample(name);
    return sample && AddSampleSong(songId, sample, repeats);
}

bool FModMusicInterface::LoadIntroLoopSong(int songId, const std::string& introName, const std::string& loopName,
                                           bool repeats)
{
    Sample* intro = LoadCachedSample(introName);
    Sample* loop = LoadCachedSample(loopName);
    // Either pointer may be null here, since one part can load while the other fails.
    const auto freeBoth = [&] {
        if (intro)
            gFMod->FSOUND_Sample_Free(intro);
        if (loop)
            gFMod->FSOUND_Sample_Free(loop);
    };
    int introFrequency = 0, loopFrequency = 0;
    if (intro)
        gFMod->FSOUND_Sample_GetDefaults(intro, &introFrequency, nullptr, nullptr, nullptr);
    if (loop)
        gFMod->FSOUND_Sample_GetDefaults(loop, &loopFrequency, nullptr, nullptr, nullptr);
    const unsigned mode = intro ? gFMod->FSOUND_Sample_GetMode(intro) : 0;
    // The parts are joined byte for byte, so a difference in rate, channels or bit depth would
    // make the second one play wrongly. The null tests come first and keep GetMode from being
    // called on a missing loop.
    if (!intro || !loop || introFrequency != loopFrequency || mode != gFMod->FSOUND_Sample_GetMode(loop)) {
        freeBoth();  // nothing else holds them
        return false;
    }

    const uint64_t introLength = gFMod->FSOUND_Sample_GetLength(intro);
    const uint64_t loopLength = gFMod->FSOUND_Sample_GetLength(loop);
    const uint64_t frameSize = (mode & kMono ? 1 : 2) * (mode & k8Bits ? 1 : 2);
    // Computed in 64 bits before the casts to int below, so two long parts cannot wrap round to a
    // small size.
    if ((introLength + loopLength) * frameSize > INT_MAX) {
        freeBoth();
        return false;
    }
    Sample* song = gFMod->FSOUND_Sample_Alloc(-1, int(introLength + loopLength), mode | kLoopNormal, introFrequency,
                                              255, 128, 0);
    if (!song) {
        freeBoth();
        return false;
    }
    void* to = nullptr;
    void* toSecond = nullptr;
    unsigned toLength = 0, toSecondLength = 0;
    if (gFMod->FSOUND_Sample_Lock(song, 0, int((introLength + loopLength) * frameSize), &to, &toSecond, &toLength,
                                  &toSecondLength)) {
        uint64_t at = 0;
        for (const auto& [part, frames] : {std::pair{intro, introLength}, std::pair{loop, loopLength}}) {
            void* from = nullptr;
            void* fromSecond = nullptr;
            unsigned fromLength = 0, fromSecondLength = 0;
            if (gFMod->FSOUND_Sample_Lock(part, 0, int(frames * frameSize), &from, &fromSecond, &fromLength,
                                          &fromSecondLength)) {
                // Copies no more than the source holds or the target has left. The inner minimum
                // keeps the unsigned subtraction from wrapping when `at` lies beyond the locked
                // length.
                const uint64_t bytes = std::min<uint64_t>(fromLength, toLength - std::min<uint64_t>(at, toLength));
                std::memcpy(static_cast<char*>(to) + at, from, size_t(bytes));
                gFMod->FSOUND_Sample_Unlock(part, from, fromSecond, fromLength, fromSecondLength);
            }
            // Advances by the full size of the part even if its lock failed, so the loop part
            // still begins where the loop points expect it.
            at += frames * frameSize;
        }
        gFMod->FSOUND_Sample_Unlock(song, to, toSecond, toLength, toSecondLength);
    }
    freeBoth();
    // The end point is inclusive, hence the -1: an intro of 1000 frames and a loop of 3000 repeat
    // frames 1000 to 3999. With `repeats` false, StartSample turns looping off and both parts play
    // once.
    gFMod->FSOUND_Sample_SetLoopPoints(song, int(introLength), int(introLength + loopLength - 1));
    return AddSampleSong(songId, song, repeats);
}

} // namespace Vorn
