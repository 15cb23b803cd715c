/*
 * Loads the sound library once for the whole process and turns its exported functions into typed
 * pointers that callers reach through gFMod. LoadFModLibrary builds the shared table for the first
 * holder, and the constructor fills it through Bind, so a table that exists is complete.
 * FreeFModLibrary gives a holder's reference back. Each load call therefore needs one matching
 * free call, and gFMod may be used only between the two.
 */
#include "framework/resources/FMOD_INSTANCE.h"

#include "framework/resources/MusicLibraryFailure.h"

#include <atomic>
#include <mutex>
#include <string>

namespace Vorn {

FMOD_INSTANCE* gFMod = nullptr;

namespace {

// Counts the holders of gFMod. It is atomic because LoadFModLibrary raises it before taking the
// lock.
std::atomic<int> gFModRefCount{0};
std::mutex gFModTableLock;  // two first references must not make two tables

// Sets `slot` to the entry point, or ends the program when there is none.
template <typename F>
void Bind(platform::LibraryModule* module, const char* name, F& slot)
{
    const platform::ProcAddress address = platform::get_proc_address(module, name);
    if (!address)
        MusicLibraryFailure("\"" + std::string(name) + "\" function not found in fmod.dll");
    // F is deduced from the slot and the cast checks nothing, so the member's declared type must
    // match the real signature and calling convention of the export.
    slot = reinterpret_cast<F>(address);
}

} // namespace

FMOD_INSTANCE::FMOD_INSTANCE(std::string_view dllName)
{
    mModule = platform::load_library(dllName);
    if (!mModule)
        MusicLibraryFailure("Can't find fmod.dll.");
    // The names use the 32-bit stdcall form, where the number after @ is the size of the arguments
    // in bytes: @12 means three 4-byte arguments. The lookup needs the exact text.
    Bind(mModule, "_FSOUND_SetBufferSize@4", FSOUND_SetBufferSize);
    Bind(mModule, "_FSOUND_SetHWND@4", FSOUND_SetHWND);
    Bind(mModule, "_FSOUND_Init@12", FSOUND_Init);
    Bind(mModule, "_FSOUND_Close@0", FSOUND_Close);
    Bind(mModule, "_FSOUND_Sample_Load@16", FSOUND_Sample_Load);
    Bind(mModule, "_FSOUND_Sample_Alloc@28", FSOUND_Sample_Alloc);
    Bind(mModule, "_FSOUND_Sample_Free@4", FSOUND_Sample_Free);
    Bind(mModule, "_FSOUND_Sample_Lock@28", FSOUND_Sample_Lock);
    Bind(mModule, "_FSOUND_Sample_Unlock@20", FSOUND_Sample_Unlock);
    Bind(mModule, "_FSOUND_Sample_SetLoopPoints@12", FSOUND_Sample_SetLoopPoints);
    Bind(mModule, "_FSOUND_Sample_GetLength@4", FSOUND_Sample_GetLength);
    Bind(mModule, "_FSOUND_Sample_GetDefaults@20", FSOUND_Sample_GetDefaults);
    Bind(mModule, "_FSOUND_Sample_GetMode@4", FSOUND_Sample_GetMode);
    Bind(mModule, "_FSOUND_PlaySound@8", FSOUND_PlaySound);
    Bind(mModule, "_FSOUND_StopSound@4", FSOUND_StopSound);
    Bind(mModule, "_FSOUND_SetVolume@8", FSOUND_SetVolume);
    Bind(mModule, "_FSOUND_SetPaused@8", FSOUND_SetPaused);
    Bind(mModule, "_FSOUND_SetLoopMode@8", FSOUND_SetLoopMode);
    Bind(mModule, "_FSOUND_IsPlaying@4", FSOUND_IsPlaying);
    Bind(mModule, "_FSOUND_Stream_OpenFile@12", FSOUND_Stream_OpenFile);
    Bind(mModule, "_FSOUND_Stream_Close@4", FSOUND_Stream_Close);
    Bind(mModule, "_FSOUND_Stream_Play@8", FSOUND_Stream_Play);
    Bind(mModule, "_FMUSIC_LoadSong@4", FMUSIC_LoadSong);
    Bind(mModule, "_FMUSIC_PlaySong@4", FMUSIC_PlaySong);
    Bind(mModule, "_FMUSIC_StopSong@4", FMUSIC_StopSong);
    Bind(mModule, "_FMUSIC_SetLooping@8", FMUSIC_SetLooping);
    Bind(mModule, "_FMUSIC_SetOrder@8", FMUSIC_SetOrder);
    Bind(mModule, "_FMUSIC_SetPaused@8", FMUSIC_SetPaused);
    Bind(mModule, "_FMUSIC_SetMasterVolume@8", FMUSIC_SetMasterVolume);
    Bind(mModule, "_FMUSIC_IsPlaying@4", FMUSIC_IsPlaying);
}

FMOD_INSTANCE::~FMOD_INSTANCE()
{
    platform::free_library(mModule);
}

void LoadFModLibrary()
{
    // Counting before locking lets a release that runs at the same moment see the new holder: with
    // one holder left, the count goes 1, 2, 1 and the table stays.
    ++gFModRefCount;
    std::lock_guard<std::mutex> guard(gFModTableLock);
    if (!gFMod)
        gFMod = new FMOD_INSTANCE("fmod.dll");
}

void FreeFModLibrary()
{
    std::lock_guard<std::mutex> guard(gFModTableLock);
    // With no table the count is left alone, so a surplus call cannot push it below zero.
    if (gFMod && --gFModRefCount <= 0) {
        delete gFMod;
        // Null makes the next LoadFModLibrary build a new table.
        gFMod = nullptr;
    }
}

} // namespace Vorn
