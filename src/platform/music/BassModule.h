#pragma once

namespace platform {

// Makes the music library "bass.dll" loadable by name through the library
// loader, with every entry point a player looks up (BassEntryPoints.h).
// Version 2 exports "BASS_SetConfig" and takes the longer argument lists of
// "BASS_Init" and "BASS_MusicLoad"; version 1 exports "BASS_SetGlobalVolumes"
// in place of the configuration calls. Registering again replaces the table.
void register_bass_module(int version = 2);

} // namespace platform
