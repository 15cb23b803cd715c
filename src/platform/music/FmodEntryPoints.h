#pragma once

#include <cstdint>

namespace platform {

class Window;

// The calls of the built-in module "fmod.dll", the other music library, as
// its entry points (looked up by their decorated names, such as
// "_FSOUND_Init@12") have them. Samples and songs are handles the library
// checks on every call: a freed or unknown one fails the call. Results are
// 1 for success and 0 for failure unless said otherwise.
namespace fmod {

struct Sample;  // a sound held in memory, played on numbered channels
struct Song;    // a tracker module

// Sample modes.
constexpr unsigned kLoopOff = 0x01;
constexpr unsigned kLoopNormal = 0x02;
constexpr unsigned k8Bits = 0x08;   // signed 8-bit samples
constexpr unsigned k16Bits = 0x10;
constexpr unsigned kMono = 0x20;
constexpr unsigned kStereo = 0x40;

// Sample volumes run from 0 to kMaxSampleVolume, song volumes from 0 to
// kMaxSongVolume; pan 0 is left, 128 the middle, 255 right.
constexpr int kMaxSampleVolume = 255;
constexpr int kMaxSongVolume = 256;

// "_FSOUND_SetBufferSize@4" (milliseconds), "_FSOUND_SetHWND@4".
using SetBufferSize = int (*)(int milliseconds);
using SetWindow = int (*)(Window* window);
// "_FSOUND_Init@12": opens the output with 1 to 1024 sample channels.
using Init = int (*)(int mix_rate, int channels, unsigned flags);
// "_FSOUND_Close@0": stops everything and closes the output; samples and
// songs stay valid.
using Close = void (*)();
// "_FSOUND_Sample_Load@16": a WAV, Ogg Vorbis or MP3 file decoded whole,
// from byte `offset` of the file. `index` and `mode` are not used. Null when
// the file does not open or decode.
using SampleLoad = Sample* (*)(int index, const char* name, unsigned mode, int offset);
// "_FSOUND_Sample_Alloc@28": `length` silent frames of `mode`'s layout.
using SampleAlloc = Sample* (*)(int index, int length, unsigned mode, int frequency, int volume, int pan,
                                int priority);
// "_FSOUND_Sample_Free@4": channels playing the sample finish it first.
using SampleFree = void (*)(Sample* sample);
// "_FSOUND_Sample_Lock@28": the bytes from `offset` for `length`, all in
// the first part (the second is always empty).
using SampleLock = int (*)(Sample* sample, int offset, int length, void** first, void** second,
                           unsigned* first_length, unsigned* second_length);
using SampleUnlock = int (*)(Sample* sample, void* first, void* second, unsigned first_length,
                             unsigned second_length);
// "_FSOUND_Sample_SetLoopPoints@12": the first and the last frame of the loop.
using SampleSetLoopPoints = int (*)(Sample* sample, int first, int last);
// "_FSOUND_Sample_GetLength@4": frames; "_FSOUND_Sample_GetMode@4".
using SampleGetLength = unsigned (*)(Sample* sample);
using SampleGetMode = unsigned (*)(Sample* sample);
// "_FSOUND_Sample_GetDefaults@20": any pointer may be null.
using SampleGetDefaults = int (*)(Sample* sample, int* frequency, int* volume, int* pan, int* priority);
// "_FSOUND_PlaySound@8": plays from the start on `channel`, replacing what it
// played, with the sample's volume and loop mode. The channel, or -1.
using PlaySound = int (*)(int channel, Sample* sample);
// "_FSOUND_StopSound@4", "_FSOUND_IsPlaying@4" (1 while playing, not paused).
using ChannelCall = int (*)(int channel);
// "_FSOUND_SetVolume@8", "_FSOUND_SetPaused@8", "_FSOUND_SetLoopMode@8".
using ChannelSet = int (*)(int channel, int value);
// "_FMUSIC_LoadSong@4": a module file, read by the library itself. Needs an
// initialised library. Null when it does not open or is no module.
using LoadSong = Song* (*)(const char* name);
// "_FMUSIC_PlaySong@4" (from the start), "_FMUSIC_StopSong@4",
// "_FMUSIC_IsPlaying@4" (1 while playing, not paused).
using SongCall = int (*)(Song* song);
// "_FMUSIC_SetLooping@8", "_FMUSIC_SetOrder@8", "_FMUSIC_SetPaused@8",
// "_FMUSIC_SetMasterVolume@8".
using SongSet = int (*)(Song* song, int value);

} // namespace fmod
} // namespace platform
