#pragma once

#include <cstdint>

namespace platform {

class Window;

// The calls of the built-in module "bass.dll", one of the two music
// libraries, as its entry points have them (cast back from the loader's
// ProcAddress), with the values they take and answer. Handles name streams
// and modules; 0 is none. Failures answer 0 and leave a code for
// BASS_ErrorGetCode.
namespace bass {

// "BASS_Init": the version-2 library takes a fifth argument (unused here),
// the version-1 library does not. Device -1 or 1 is the default output.
using InitV2 = int (*)(int device, uint32_t frequency, uint32_t flags, Window* window, const void* reserved);
using InitV1 = int (*)(int device, uint32_t frequency, uint32_t flags, Window* window);
// "BASS_Free" (frees every stream and module), "BASS_Start", "BASS_Stop"
// (suspends all output until the next start).
using Control = int (*)();
// "BASS_SetConfig" answers 1 when set; "BASS_GetConfig" the value or ~0u.
using SetConfig = int (*)(uint32_t option, uint32_t value);
using GetConfig = uint32_t (*)(uint32_t option);
// "BASS_SetGlobalVolumes" of the version-1 library, each 0 to 100.
using SetGlobalVolumes = int (*)(int music, int sample, int stream);
// "BASS_SetVolume" and "BASS_GetVolume": the output volume, 0 to 100.
using SetVolume = int (*)(uint32_t volume);
using GetVolume = uint32_t (*)();
// "BASS_ChannelStop", "BASS_ChannelPause", "BASS_StreamFree", "BASS_MusicFree".
using ChannelCall = int (*)(uint32_t handle);
// "BASS_ChannelPlay": `restart` starts from the beginning, else plays on.
using ChannelPlay = int (*)(uint32_t handle, int restart);
// "BASS_ChannelSetAttributes": frequency (100 to 100000, 0 the original,
// -1 unchanged), volume (0 to 100, -1 unchanged), pan (-100 left to 100
// right, -101 unchanged).
using ChannelSetAttributes = int (*)(uint32_t handle, int frequency, int volume, int pan);
// "BASS_ChannelSetPosition": a stream's byte position in its decoded 16-bit
// data; a module takes a byte position of its 44100 Hz stereo output, or
// (with kModuleOrderPosition) the order in the low 16 bits and the row in
// the next 15.
using ChannelSetPosition = int (*)(uint32_t handle, uint64_t position);
// "BASS_ChannelIsActive": one of the kActive values.
using ChannelIsActive = uint32_t (*)(uint32_t handle);
// "BASS_ChannelSetFlags": kLoop and the module flags.
using ChannelSetFlags = int (*)(uint32_t handle, uint32_t flags);
// "BASS_MusicLoad": from memory (`memory` 1, `file` the data of `length`
// bytes from `offset`) or from a file named by `file` (length 0: to its end).
using MusicLoadV2 = uint32_t (*)(int memory, const void* file, uint64_t offset, uint32_t length, uint32_t flags,
                                 uint32_t frequency);
using MusicLoadV1 = uint32_t (*)(int memory, const void* file, uint32_t offset, uint32_t length, uint32_t flags);
// "BASS_MusicSetAttribute": kAmplify, 0 to 100 percent of the module's level.
using MusicSetAttribute = int (*)(uint32_t handle, uint32_t attribute, uint32_t value);
// "BASS_StreamCreateFile": a WAV, Ogg Vorbis or MP3 stream. From memory the
// data must stay until the stream is freed.
using StreamCreateFile = uint32_t (*)(int memory, const void* file, uint64_t offset, uint64_t length, uint32_t flags);
// "BASS_ErrorGetCode": the code of the last call.
using ErrorGetCode = int (*)();

// BASS_ChannelIsActive answers.
constexpr uint32_t kActiveStopped = 0;
constexpr uint32_t kActivePlaying = 1;
constexpr uint32_t kActivePaused = 3;

// Channel flags.
constexpr uint32_t kLoop = 0x4;
constexpr uint32_t kModuleRamp = 0x200;
constexpr uint32_t kModulePositionReset = 0x8000;

constexpr uint64_t kModuleOrderPosition = 0x80000000u;

// Configuration options.
constexpr uint32_t kConfigBuffer = 0;        // playback buffer, milliseconds
constexpr uint32_t kConfigStreamVolume = 5;  // global volume of streams, 0 to 100
constexpr uint32_t kConfigMusicVolume = 6;   // global volume of modules, 0 to 100

// BASS_MusicSetAttribute attributes.
constexpr uint32_t kAmplify = 0;

// Error codes.
constexpr int kOk = 0;
constexpr int kErrorFileOpen = 2;
constexpr int kErrorHandle = 5;
constexpr int kErrorFormat = 6;
constexpr int kErrorPosition = 7;
constexpr int kErrorNotInitialised = 8;
constexpr int kErrorAlready = 14;
constexpr int kErrorParameter = 20;
constexpr int kErrorDevice = 23;
constexpr int kErrorNotPlaying = 24;

} // namespace bass
} // namespace platform
