/*
 * Puts a table of C-style functions behind the name "bass.dll", so that code looking up entry
 * points by name reaches BassLibrary. Each forwarding function turns the caller's plain integers
 * into the library's types, drops arguments the library does not take, and calls the one shared
 * instance, which holds the state. The registration function picks the variant of the calls whose
 * argument lists differ between versions, adds placeholders for the remaining names and hands the
 * finished table to the library loader.
 */
#include "platform/music/BassModule.h"

#include "platform/music/BassEntryPoints.h"
#include "platform/music/BassLibrary.h"
#include "platform/system/LibraryLoader.h"

namespace platform {

namespace {

BassLibrary& lib() { return BassLibrary::instance(); }

// Only the device reaches the library; the other arguments are accepted so that the signature
// matches what a version 2 caller passes. The boolean result becomes 1 or 0.
int init_v2(int device, uint32_t, uint32_t, Window*, const void*) { return lib().init(device); }
int init_v1(int device, uint32_t, uint32_t, Window*) { return lib().init(device); }
int free_all() { return lib().free_all(); }
int start() { return lib().start_output(); }
int stop() { return lib().stop_output(); }
int set_config(uint32_t option, uint32_t value) { return lib().set_config(option, value); }
uint32_t get_config(uint32_t option) { return lib().get_config(option); }
// The middle volume is dropped, because the library keeps one volume for modules and one for
// streams.
int set_global_volumes(int music, int, int stream) { return lib().set_global_volumes(music, stream); }
int set_volume(uint32_t volume) { return lib().set_volume(volume); }
uint32_t get_volume() { return lib().get_volume(); }
int channel_stop(uint32_t handle) { return lib().stop(handle); }
// Any nonzero restart value counts as true, not just 1.
int channel_play(uint32_t handle, int restart) { return lib().play(handle, restart != 0); }
int channel_pause(uint32_t handle) { return lib().pause(handle); }
int channel_set_attributes(uint32_t handle, int frequency, int volume, int pan)
{
    return lib().set_attributes(handle, frequency, volume, pan);
}
int channel_set_position(uint32_t handle, uint64_t position) { return lib().set_position(handle, position); }
uint32_t channel_is_active(uint32_t handle) { return lib().is_active(handle); }
int channel_set_flags(uint32_t handle, uint32_t flags) { return lib().set_flags(handle, flags); }
// The 64-bit offset and the trailing argument set this apart from the version 1 form. The two
// cannot stand in for each other, since a caller using the wrong one would have its later
// arguments misread.
uint32_t music_load_v2(int memory, const void* file, uint64_t offset, uint32_t length, uint32_t flags, uint32_t)
{
    return lib().load_module(memory != 0, file, offset, length, flags);
}
// The offset is 32 bits wide here and is widened on the way to the library, so both versions share
// one loader.
uint32_t music_load_v1(int memory, const void* file, uint32_t offset, uint32_t length, uint32_t flags)
{
    return lib().load_module(memory != 0, file, offset, length, flags);
}
int music_free(uint32_t handle) { return lib().free_module(handle); }
int music_set_attribute(uint32_t handle, uint32_t attribute, uint32_t value)
{
    return lib().set_module_attribute(handle, attribute, value);
}
uint32_t stream_create_file(int memory, const void* file, uint64_t offset, uint64_t length, uint32_t flags)
{
    return lib().create_stream(memory != 0, file, offset, length, flags);
}
int stream_free(uint32_t handle) { return lib().free_stream(handle); }
int error_get_code() { return lib().error_code(); }

// Entry points the library has but this program's players never call: they
// are exported so that a look-up finds them, and do nothing.
void not_used() {}

template <typename F>
ProcAddress entry(F function)
{
    // The cast erases the signature, and the compiler can no longer check it. A caller has to cast
    // the address back to the exact type of the function before calling it.
    return reinterpret_cast<ProcAddress>(function);
}

} // namespace

void register_bass_module(int version)
{
    // Values of 2 and above select the version 2 table; 1, 0 and negative values select version 1.
    const bool v2 = version >= 2;
    EntryPoints entries{
        {"BASS_Init", v2 ? entry(&init_v2) : entry(&init_v1)},
        {"BASS_Free", entry(&free_all)},
        {"BASS_Stop", entry(&stop)},
        {"BASS_Start", entry(&start)},
        {"BASS_SetVolume", entry(&set_volume)},
        {"BASS_GetVolume", entry(&get_volume)},
        {"BASS_ChannelStop", entry(&channel_stop)},
        {"BASS_ChannelPlay", entry(&channel_play)},
        {"BASS_ChannelPause", entry(&channel_pause)},
        {"BASS_ChannelSetAttributes", entry(&channel_set_attributes)},
        {"BASS_ChannelSetPosition", entry(&channel_set_position)},
        {"BASS_ChannelIsActive", entry(&channel_is_active)},
        {"BASS_ChannelSetFlags", entry(&channel_set_flags)},
        {"BASS_MusicLoad", v2 ? entry(&music_load_v2) : entry(&music_load_v1)},
        {"BASS_MusicFree", entry(&music_free)},
        {"BASS_MusicSetAttribute", entry(&music_set_attribute)},
        {"BASS_StreamCreateFile", entry(&stream_create_file)},
        {"BASS_StreamFree", entry(&stream_free)},
        {"BASS_ErrorGetCode", entry(&error_get_code)},
    };
    // These names resolve to a non-null address, so a caller that checks each look-up still
    // succeeds. To give one a real function, take it out of this list and add it to the table
    // above, so that the name is not entered twice.
    for (const char* name :
         {"BASS_GetInfo", "BASS_GetVersion", "BASS_ChannelGetAttributes", "BASS_ChannelGetPosition",
          "BASS_ChannelSlideAttributes", "BASS_ChannelIsSliding", "BASS_ChannelGetLevel", "BASS_ChannelSetSync",
          "BASS_ChannelRemoveSync", "BASS_ChannelGetData", "BASS_FXSetParameters", "BASS_FXGetParameters",
          "BASS_ChannelSetFX", "BASS_ChannelRemoveFX", "BASS_MusicGetAttribute", "BASS_MusicGetOrders",
          "BASS_MusicGetOrderPosition", "BASS_SampleLoad", "BASS_SampleFree", "BASS_SampleSetInfo",
          "BASS_SampleGetInfo", "BASS_SampleGetChannel", "BASS_SampleStop"})
        entries.emplace_back(name, &not_used);
    // Names that exist in one version only are added here, so looking up "BASS_SetConfig" in a
    // version 1 table finds no entry.
    if (v2) {
        entries.emplace_back("BASS_SetConfig", entry(&set_config));
        entries.emplace_back("BASS_GetConfig", entry(&get_config));
        for (const char* name : {"BASS_PluginLoad", "BASS_ChannelGetLength", "BASS_ChannelPreBuf"})
            entries.emplace_back(name, &not_used);
    } else {
        entries.emplace_back("BASS_SetGlobalVolumes", entry(&set_global_volumes));
    }
    register_builtin_module("bass.dll", std::move(entries));
}

} // namespace platform
