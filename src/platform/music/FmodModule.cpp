/*
 * Publishes a set of plain functions under the name "fmod.dll", so that callers who look up
 * decorated names reach FmodLibrary. The functions hold no state: they drop arguments the library
 * has no use for, turn integer flags into booleans and pass handles through unchecked, leaving
 * validation to the library. Registration hands the loader one fixed table that pairs each name
 * with its function.
 */
#include "platform/music/FmodModule.h"

#include "platform/music/FmodEntryPoints.h"
#include "platform/music/FmodLibrary.h"
#include "platform/system/LibraryLoader.h"

namespace platform {

namespace {

using namespace fmod;

FmodLibrary& lib() { return FmodLibrary::instance(); }

// The library answers with a boolean, which converts to the 1 or 0 that callers expect.
int set_buffer_size(int milliseconds) { return lib().set_buffer_size(milliseconds); }
int set_window(Window* window) { return lib().set_window(window); }
// The mixing rate and the flags are dropped; only the number of channels matters to the library.
int init(int, int channels, unsigned) { return lib().init(channels); }
void close() { lib().close(); }
// The mode argument has no effect because the library derives the mode from the decoded file.
Sample* sample_load(int, const char* name, unsigned, int offset) { return lib().load_sample(name, offset); }
// Unlike in sample_load, the mode counts here, as it decides the frame size of the new buffer.
// Only the index is dropped.
Sample* sample_alloc(int, int length, unsigned mode, int frequency, int volume, int pan, int priority)
{
    return lib().allocate_sample(length, mode, frequency, volume, pan, priority);
}
void sample_free(Sample* sample) { lib().free_sample(sample); }
int sample_lock(Sample* sample, int offset, int length, void** first, void** second, unsigned* first_length,
                unsigned* second_length)
{
    return lib().lock_sample(sample, offset, length, first, second, first_length, second_length);
}
// Locking hands out a pointer into the sample itself, so there is nothing to copy back, and the
// pointers and lengths can be ignored. The result only tells whether the handle is known.
int sample_unlock(Sample* sample, void*, void*, unsigned, unsigned) { return lib().unlock_sample(sample); }
int sample_set_loop_points(Sample* sample, int first, int last) { return lib().set_loop_points(sample, first, last); }
unsigned sample_get_length(Sample* sample) { return lib().sample_length(sample); }
unsigned sample_get_mode(Sample* sample) { return lib().sample_mode(sample); }
int sample_get_defaults(Sample* sample, int* frequency, int* volume, int* pan, int* priority)
{
    return lib().sample_defaults(sample, frequency, volume, pan, priority);
}
// The result is a channel number or -1, so 0 means success on channel 0 here, not failure.
int play_sound(int channel, Sample* sample) { return lib().play_sample(channel, sample); }
int stop_sound(int channel) { return lib().stop_channel(channel); }
int set_volume(int channel, int volume) { return lib().set_channel_volume(channel, volume); }
int set_paused(int channel, int paused) { return lib().set_channel_paused(channel, paused != 0); }
// The cast keeps the bits as they are, so the library can test the loop flag in them.
int set_loop_mode(int channel, int mode) { return lib().set_channel_loop_mode(channel, unsigned(mode)); }
// A paused channel gives 0, as does one that is stopped or has never been used.
int is_playing(int channel) { return lib().channel_playing(channel); }
Song* load_song(const char* name) { return lib().load_song(name); }
int play_song(Song* song) { return lib().play_song(song); }
int stop_song(Song* song) { return lib().stop_song(song); }
int set_looping(Song* song, int looping) { return lib().set_song_looping(song, looping != 0); }
int set_order(Song* song, int order) { return lib().set_song_order(song, order); }
int set_song_paused(Song* song, int paused) { return lib().set_song_paused(song, paused != 0); }
int set_master_volume(Song* song, int volume) { return lib().set_song_volume(song, volume); }
int song_is_playing(Song* song) { return lib().song_playing(song); }

// The stream calls exist for a look-up to find them; this program's player
// never calls them, and they do nothing.
void not_used() {}

// F is deduced from the argument, which fails for an overloaded name. The functions above
// therefore need distinct names, as with set_paused for channels and set_song_paused for songs.
template <typename F>
ProcAddress entry(F function)
{
    // The signature is lost in the cast, so a caller must cast back to the matching type in
    // FmodEntryPoints.h before calling.
    return reinterpret_cast<ProcAddress>(function);
}

} // namespace

void register_fmod_module()
{
    // The number after "@" is the size of the arguments in bytes: "_FSOUND_Init@12" takes three of
    // four bytes each. It is part of the name being looked up, so a changed argument list needs a
    // changed name too. The placeholder already has the table's function type and goes in without
    // a cast.
    register_builtin_module("fmod.dll", {
        {"_FSOUND_SetBufferSize@4", entry(&set_buffer_size)},
        {"_FSOUND_SetHWND@4", entry(&set_window)},
        {"_FSOUND_Init@12", entry(&init)},
        {"_FSOUND_Close@0", entry(&close)},
        {"_FSOUND_Sample_Load@16", entry(&sample_load)},
        {"_FSOUND_Sample_Alloc@28", entry(&sample_alloc)},
        {"_FSOUND_Sample_Free@4", entry(&sample_free)},
        {"_FSOUND_Sample_Lock@28", entry(&sample_lock)},
        {"_FSOUND_Sample_Unlock@20", entry(&sample_unlock)},
        {"_FSOUND_Sample_SetLoopPoints@12", entry(&sample_set_loop_points)},
        {"_FSOUND_Sample_GetLength@4", entry(&sample_get_length)},
        {"_FSOUND_Sample_GetDefaults@20", entry(&sample_get_defaults)},
        {"_FSOUND_Sample_GetMode@4", entry(&sample_get_mode)},
        {"_FSOUND_PlaySound@8", entry(&play_sound)},
        {"_FSOUND_StopSound@4", entry(&stop_sound)},
        {"_FSOUND_SetVolume@8", entry(&set_volume)},
        {"_FSOUND_SetPaused@8", entry(&set_paused)},
        {"_FSOUND_SetLoopMode@8", entry(&set_loop_mode)},
        {"_FSOUND_IsPlaying@4", entry(&is_playing)},
        {"_FSOUND_Stream_OpenFile@12", &not_used},
        {"_FSOUND_Stream_Close@4", &not_used},
        {"_FSOUND_Stream_Play@8", &not_used},
        {"_FMUSIC_LoadSong@4", entry(&load_song)},
        {"_FMUSIC_PlaySong@4", entry(&play_song)},
        {"_FMUSIC_StopSong@4", entry(&stop_song)},
        {"_FMUSIC_SetLooping@8", entry(&set_looping)},
        {"_FMUSIC_SetOrder@8", entry(&set_order)},
        {"_FMUSIC_SetPaused@8", entry(&set_song_paused)},
        {"_FMUSIC_SetMasterVolume@8", entry(&set_master_volume)},
        {"_FMUSIC_IsPlaying@4", entry(&song_is_playing)},
    });
}

} // namespace platform
