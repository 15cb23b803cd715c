#pragma once

#include "platform/music/BassEntryPoints.h"
#include "platform/system/LibraryLoader.h"

#include <map>
#include <string>
#include <string_view>

namespace Vorn {

// The entry points of the music library "bass.dll", looked up by name. A
// missing library or required entry point ends the program
// (MusicLibraryFailure) before any music plays.
class BASS_INSTANCE
{
public:
    explicit BASS_INSTANCE(std::string_view dllName);
    virtual ~BASS_INSTANCE();
    BASS_INSTANCE(const BASS_INSTANCE&) = delete;
    BASS_INSTANCE& operator=(const BASS_INSTANCE&) = delete;

    platform::LibraryModule* mModule = nullptr;
    bool mVersion2 = false;  // "BASS_SetConfig" exists
    // Every entry point found, by name.
    std::map<std::string, platform::ProcAddress, std::less<>> mEntries;

    // The entry points the player calls; of the two forms of "BASS_Init" and
    // "BASS_MusicLoad" only the library's version is set.
    platform::bass::InitV2 BASS_Init2 = nullptr;
    platform::bass::InitV1 BASS_Init1 = nullptr;
    platform::bass::Control BASS_Free = nullptr;
    platform::bass::Control BASS_Stop = nullptr;
    platform::bass::Control BASS_Start = nullptr;
    platform::bass::SetGlobalVolumes BASS_SetGlobalVolumes = nullptr;
    platform::bass::SetConfig BASS_SetConfig = nullptr;
    platform::bass::ChannelCall BASS_ChannelStop = nullptr;
    platform::bass::ChannelPlay BASS_ChannelPlay = nullptr;
    platform::bass::ChannelCall BASS_ChannelPause = nullptr;
    platform::bass::ChannelSetAttributes BASS_ChannelSetAttributes = nullptr;
    platform::bass::ChannelSetPosition BASS_ChannelSetPosition = nullptr;
    platform::bass::ChannelIsActive BASS_ChannelIsActive = nullptr;
    platform::bass::ChannelSetFlags BASS_ChannelSetFlags = nullptr;
    platform::bass::MusicLoadV2 BASS_MusicLoad2 = nullptr;
    platform::bass::MusicLoadV1 BASS_MusicLoad1 = nullptr;
    platform::bass::ChannelCall BASS_MusicFree = nullptr;
    platform::bass::MusicSetAttribute BASS_MusicSetAttribute = nullptr;
    platform::bass::StreamCreateFile BASS_StreamCreateFile = nullptr;
    platform::bass::ChannelCall BASS_StreamFree = nullptr;

private:
    // The entry point, or null; a required one that is missing ends the program.
    platform::ProcAddress Find(const char* name, bool required);
};

// The process's table while anyone holds it; null otherwise.
extern BASS_INSTANCE* gBass;

// Takes a reference, creating the table for ".\bass.dll" on the first.
void LoadBassLibrary();
// Drops a reference; the last one destroys the table.
void FreeBassLibrary();

} // namespace Vorn
