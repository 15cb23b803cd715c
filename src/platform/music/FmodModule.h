#pragma once

namespace platform {

// Makes the music library "fmod.dll" loadable by name through the library
// loader, its entry points under their decorated names (FmodEntryPoints.h).
void register_fmod_module();

} // namespace platform
