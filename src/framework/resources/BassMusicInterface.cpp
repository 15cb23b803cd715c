/*
 * Plays songs by id through the function pointers in gBass, which the constructor obtains and the
 * destructor gives back. LoadMusic reads a file into memory, makes either a stream or a module
 * from it and stores the handle in mMusicMap; the other calls look the song up there and do
 * nothing for an unknown id. Volumes and fades are kept per song in the MusicFade part, and
 * ApplyVolume passes them to the library. A fade only moves when UpdateFades is called, so that
 * has to happen regularly.
 */
#include "framework/resources/BassMusicInterface.h"

#include "framework/app/util/StringUtils.h"
#include "framework/resources/BASS_INSTANCE.h"
#include "framework/resources/PakFileLayer.h"
#include "platform/sound/WaveOutVolume.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

namespace Vorn {

namespace {

using namespace platform::bass;

// Truncates toward zero as the library's integer arguments want; a value
// that is not a number, or beyond an int, is pinned instead of undefined.
int Truncate(double value)
{
    if (std::isnan(value))
        return 0;
    return int(std::clamp(value, double(INT_MIN), double(INT_MAX)));
}

// The whole file through the file layer, so that packed files play.
bool ReadWholeFile(const std::string& fileName, std::vector<uint8_t>& data)
{
    PakFile* file = PakOpen(fileName, "rb");
    if (!file)
        return false;
    PakSeek(file, 0, SEEK_END);
    const int length = PakTell(file);
    PakSeek(file, 0, SEEK_SET);
    // A negative length must not reach resize, where the cast would turn it into a huge size.
    bool complete = length >= 0;
    if (complete) {
        data.resize(size_t(length));
        complete = PakRead(data.data(), 1, data.size(), file) == data.size();
    }
    PakClose(file);
    return complete;
}

} // namespace

BassMusicInterface::BassMusicInterface(platform::Window* window)
{
    LoadBassLibrary();
    // Starting the library must not change the user's system volume.
    const uint32_t systemVolume = platform::wave_out_volume();
    // Only the BASS_Init pointer that fits the library's version is set; the other is null.
    if (gBass->mVersion2) {
        gBass->BASS_Init2(1, 44100, 0, window, nullptr);
        gBass->BASS_SetConfig(kConfigBuffer, 2000);
    } else {
        gBass->BASS_Init1(-1, 44100, 0, window);
    }
    platform::set_wave_out_volume(systemVolume);
    gBass->BASS_Start();
    mMaxMusicVolume = 40;
    mMusicLoadFlags = gBass->mVersion2 ? (kLoop | kModuleRamp) : kLoop;
}

BassMusicInterface::~BassMusicInterface()
{
    // The library is shut down before the reference is dropped, because gBass may be null
    // afterwards.
    gBass->BASS_Stop();
    gBass->BASS_Free();
    FreeBassLibrary();
    mMusicMap.clear();  // the stream copies go after the streams reading them
}

BassMusicInterface::BassMusicInfo* BassMusicInterface::Find(int songId)
{
    const auto found = mMusicMap.find(songId);
    return found == mMusicMap.end() ? nullptr : &found->second;
}

bool BassMusicInterface::LoadMusic(int songId, const std::string& fileName)
{
    const size_t dot = fileName.rfind('.');
    const std::string extension = dot == std::string::npos ? std::string() : ToLowerA(fileName.substr(dot + 1));

    BassMusicInfo info;
    std::vector<uint8_t> data;
    if (!ReadWholeFile(fileName, data) || data.empty() || data.size() > UINT32_MAX)
        return false;
    if (extension == "wav" || extension == "ogg" || extension == "mp3") {
        info.mHStream = gBass->BASS_StreamCreateFile(1, data.data(), 0, data.size(), 0);
        // Moving the vector keeps its buffer at the same address, so the pointer the library was
        // given stays valid, also after the move into the map.
        if (info.mHStream)
            info.mStreamData = std::move(data);
    } else {
        // The length bounds what the library reads of the copy.
        const auto length = uint32_t(data.size());
        info.mHMusic = gBass->mVersion2 ? gBass->BASS_MusicLoad2(1, data.data(), 0, length, mMusicLoadFlags, 0)
                                        : gBass->BASS_MusicLoad1(1, data.data(), 0, length, mMusicLoadFlags);
    }
    if (!info.GetHandle())
        return false;
    // The id is checked only after loading, so an unreadable file gives false even when the id
    // already has a song.
    if (mMusicMap.count(songId)) {
        FreeSong(info);  // the song already under the id stays; this one is not kept
        return true;
    }
    mMusicMap.emplace(songId, std::move(info));
    return true;
}

void BassMusicInterface::ApplyVolume(const BassMusicInfo& info)
{
    // A volume of 0.5 is sent as 50. Truncation can cost one step: 0.29 * 100 lies just below 29
    // in floating point and is sent as 28.
    gBass->BASS_ChannelSetAttributes(info.GetHandle(), -1, Truncate(info.mVolume * 100), -101);
}

void BassMusicInterface::PlayModuleAt(const BassMusicInfo& info, int offset, uint32_t flags)
{
    const uint32_t channel = info.GetHandle();
    gBass->BASS_ChannelStop(channel);
    // Only the low 16 bits of the offset are kept, and the top bit marks the value as an order.
    // Offset 5 becomes 0x80000005, which sign extension widens to 0xFFFFFFFF80000005.
    const auto order = int32_t(uint32_t(offset & 0xFFFF) | 0x80000000u);
    gBass->BASS_ChannelSetPosition(channel, uint64_t(int64_t(order)));
    gBass->BASS_ChannelSetFlags(channel, flags);
    gBass->BASS_ChannelPlay(channel, 0);
}

void BassMusicInterface::PlayStream(const BassMusicInfo& info, int offset, bool noLoop)
{
    const uint32_t channel = info.GetHandle();
    gBass->BASS_ChannelSetFlags(channel, noLoop ? 0 : kLoop);
    // The second argument asks for a restart. Offset -1 plays on without one, 0 restarts at the
    // beginning, and 5000 restarts and then seeks to 5000.
    gBass->BASS_ChannelPlay(channel, offset != -1);
    if (offset >= 1)
        gBass->BASS_ChannelSetPosition(channel, uint64_t(offset));
}

void BassMusicInterface::PlayMusic(int songId, int offset, bool noLoop)
{
    BassMusicInfo* info = Find(songId);
    if (!info)
        return;
    // A plain play jumps straight to the song's cap and cancels a fade in progress.
    info->mVolume = info->mVolumeCap;
    info->mVolumeAdd = 0.0;
    info->mStopOnFade = noLoop;
    ApplyVolume(*info);
    gBass->BASS_ChannelStop(info->GetHandle());
    // The ramp and position-reset flags are passed only to a version 2 library.
    if (info->mHMusic)
        PlayModuleAt(*info, offset, (noLoop ? 0 : kLoop) | (gBass->mVersion2 ? kModuleRamp | kModulePositionReset : 0));
    else
        PlayStream(*info, offset, noLoop);
}

void BassMusicInterface::FadeInMusic(int songId, int offset, double speed, bool noLoop)
{
    BassMusicInfo* info = Find(songId);
    if (!info)
        return;
    // mVolume is left as it is, so the fade rises from the present level; after StopSong that is
    // silence.
    info->mVolumeAdd = speed;
    info->mStopOnFade = noLoop;
    gBass->BASS_ChannelStop(info->GetHandle());
    ApplyVolume(*info);
    if (info->mHMusic) {
        // Offset -1 restarts the module without choosing an order or changing its flags.
        if (offset == -1)
            gBass->BASS_ChannelPlay(info->mHMusic, 1);
        else
            PlayModuleAt(*info, offset, (noLoop ? 0 : kLoop) | (gBass->mVersion2 ? kModuleRamp : 0));
    } else {
        PlayStream(*info, offset, noLoop);
    }
}

void BassMusicInterface::StopSong(BassMusicInfo& info)
{
    // The zero gives a later FadeInMusic a silent start; PlayMusic overwrites it with the cap.
    info.mVolume = 0.0;
    gBass->BASS_ChannelStop(info.GetHandle());
}

void BassMusicInterface::FreeSong(const BassMusicInfo& info)
{
    // LoadMusic fills just one of the two handles, so a song without a stream handle is a module.
    // The map entry is left to the caller, which must drop it afterwards so that stream data
    // outlives its stream.
    if (info.mHStream)
        gBass->BASS_StreamFree(info.mHStream);
    else
        gBass->BASS_MusicFree(info.mHMusic);
}

void BassMusicInterface::StopMusic(int songId)
{
    if (BassMusicInfo* info = Find(songId))
        StopSong(*info);
}

void BassMusicInterface::PauseMusic(int songId)
{
    if (BassMusicInfo* info = Find(songId))
        gBass->BASS_ChannelPause(info->GetHandle());
}

void BassMusicInterface::ResumeMusic(int songId)
{
    if (BassMusicInfo* info = Find(songId))
        gBass->BASS_ChannelPlay(info->GetHandle(), 0);
}

void BassMusicInterface::StopAllMusic()
{
    for (auto& [id, info] : mMusicMap)
        StopSong(info);
}

void BassMusicInterface::UnloadMusic(int songId)
{
    BassMusicInfo* info = Find(songId);
    if (!info)
        return;
    // The erase comes last because it destroys the entry that info points to.
    StopSong(*info);
    FreeSong(*info);
    mMusicMap.erase(songId);
}

void BassMusicInterface::UnloadAllMusic()
{
    StopAllMusic();
    for (const auto& [id, info] : mMusicMap)
        FreeSong(info);
    mMusicMap.clear();
}

void BassMusicInterface::PauseAllMusic()
{
    for (const auto& [id, info] : mMusicMap)
        if (gBass->BASS_ChannelIsActive(info.GetHandle()) == kActivePlaying)
            gBass->BASS_ChannelPause(info.GetHandle());
}

void BassMusicInterface::ResumeAllMusic()
{
    // Stopped songs are left alone, but a song paused on its own through PauseMusic is resumed as
    // well.
    for (const auto& [id, info] : mMusicMap)
        if (gBass->BASS_ChannelIsActive(info.GetHandle()) == kActivePaused)
            gBass->BASS_ChannelPlay(info.GetHandle(), 0);
}

void BassMusicInterface::FadeOutMusic(int songId, bool stopWhenFaded, double speed)
{
    BassMusicInfo* info = Find(songId);
    if (!info)
        return;
    // The speed is stored negated, so callers pass a positive number. A song already at zero has
    // nothing to fade and only takes the new stop setting.
    if (info->mVolume != 0.0)
        info->mVolumeAdd = -speed;
    info->mStopOnFade = stopWhenFaded;
}

void BassMusicInterface::FadeOutAllMusic(bool stopWhenFaded, double speed)
{
    for (auto& [id, info] : mMusicMap)
        info.FadeOut(stopWhenFaded, speed);
}

void BassMusicInterface::SetSongVolume(int songId, double volume)
{
    if (BassMusicInfo* info = Find(songId)) {
        // The value is not limited to mVolumeCap, and a running fade is not cancelled.
        info->mVolume = volume;
        ApplyVolume(*info);
    }
}

void BassMusicInterface::SetSongVolumeCap(int songId, double cap)
{
    if (BassMusicInfo* info = Find(songId)) {
        info->mVolumeCap = cap;
        // Lowering the cap to 0.5 pulls a volume of 0.8 down to 0.5 but leaves 0.3 unchanged;
        // raising it never makes the song louder by itself.
        info->mVolume = std::min(info->mVolume, cap);
        ApplyVolume(*info);
    }
}

bool BassMusicInterface::IsMusicPlaying(int songId)
{
    const BassMusicInfo* info = Find(songId);
    // A paused song counts as not playing.
    return info && gBass->BASS_ChannelIsActive(info->GetHandle()) == kActivePlaying;
}

void BassMusicInterface::SetGlobalMusicVolume(double volume)
{
    if (gBass->mVersion2) {
        // Modules and streams have separate settings, so both are written; a volume of 0.5 sends
        // 50 to each.
        gBass->BASS_SetConfig(kConfigMusicVolume, uint32_t(Truncate(volume * 100)));
        gBass->BASS_SetConfig(kConfigStreamVolume, uint32_t(Truncate(volume * 100)));
    } else if (gBass->BASS_SetGlobalVolumes) {
        // A library with only the output volume has no music volume to set.
        const int level = Truncate(mMaxMusicVolume * volume);
        gBass->BASS_SetGlobalVolumes(level, level, level);
    }
}

void BassMusicInterface::SetModuleAmplify(int songId, double amplification)
{
    if (const BassMusicInfo* info = Find(songId))
        gBass->BASS_MusicSetAttribute(info->GetHandle(), kAmplify, uint32_t(Truncate(amplification * 100)));
}

void BassMusicInterface::UpdateFades()
{
    for (auto& [id, info] : mMusicMap) {
        // Each call advances a song by one step, so the speed of a fade depends on how often this
        // runs.
        const MusicFade::Step step = info.Update();
        if (step == MusicFade::Step::Still)
            continue;
        if (step == MusicFade::Step::FadedOut)
            gBass->BASS_ChannelStop(info.GetHandle());
        ApplyVolume(info);
    }
}

} // namespace Vorn
