#pragma once

#include "platform/music/FmodEntryPoints.h"
#include "platform/system/LibraryLoader.h"

#include <string_view>

namespace Vorn {

// The entry points of the sound library "fmod.dll", looked up by their
// decorated names; every one is required. A missing library or entry point
// ends the program (MusicLibraryFailure).
class FMOD_INSTANCE
{
public:
    explicit FMOD_INSTANCE(std::string_view dllName);
    virtual ~FMOD_INSTANCE();
    FMOD_INSTANCE(const FMOD_INSTANCE&) = delete;
    FMOD_INSTANCE& operator=(const FMOD_INSTANCE&) = delete;

    platform::LibraryModule* mModule = nullptr;

    platform::fmod::SetBufferSize FSOUND_SetBufferSize = nullptr;
    platform::fmod::SetWindow FSOUND_SetHWND = nullptr;
    platform::fmod::Init FSOUND_Init = nullptr;
    platform::fmod::Close FSOUND_Close = nullptr;
    platform::fmod::SampleLoad FSOUND_Sample_Load = nullptr;
    platform::fmod::SampleAlloc FSOUND_Sample_Alloc = nullptr;
    platform::fmod::SampleFree FSOUND_Sample_Free = nullptr;
    platform::fmod::SampleLock FSOUND_Sample_Lock = nullptr;
    platform::fmod::SampleUnlock FSOUND_Sample_Unlock = nullptr;
    platform::fmod::SampleSetLoopPoints FSOUND_Sample_SetLoopPoints = nullptr;
    platform::fmod::SampleGetLength FSOUND_Sample_GetLength = nullptr;
    platform::fmod::SampleGetDefaults FSOUND_Sample_GetDefaults = nullptr;
    platform::fmod::SampleGetMode FSOUND_Sample_GetMode = nullptr;
    platform::fmod::PlaySound FSOUND_PlaySound = nullptr;
    platform::fmod::ChannelCall FSOUND_StopSound = nullptr;
    platform::fmod::ChannelSet FSOUND_SetVolume = nullptr;
    platform::fmod::ChannelSet FSOUND_SetPaused = nullptr;
    platform::fmod::ChannelSet FSOUND_SetLoopMode = nullptr;
    platform::fmod::ChannelCall FSOUND_IsPlaying = nullptr;
    platform::ProcAddress FSOUND_Stream_OpenFile = nullptr;  // present, never called
    platform::ProcAddress FSOUND_Stream_Close = nullptr;
    platform::ProcAddress FSOUND_Stream_Play = nullptr;
    platform::fmod::LoadSong FMUSIC_LoadSong = nullptr;
    platform::fmod::SongCall FMUSIC_PlaySong = nullptr;
    platform::fmod::SongCall FMUSIC_StopSong = nullptr;
    platform::fmod::SongSet FMUSIC_SetLooping = nullptr;
    platform::fmod::SongSet FMUSIC_SetOrder = nullptr;
    platform::fmod::SongSet FMUSIC_SetPaused = nullptr;
    platform::fmod::SongSet FMUSIC_SetMasterVolume = nullptr;
    platform::fmod::SongCall FMUSIC_IsPlaying = nullptr;
};

// The process's table while anyone holds it; null otherwise.
extern FMOD_INSTANCE* gFMod;

// Takes a reference, creating the table for "fmod.dll" on the first.
void LoadFModLibrary();
// Drops a reference; the last one destroys the table.
void FreeFModLibrary();

} // namespace Vorn
