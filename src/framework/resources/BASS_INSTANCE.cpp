/*
 * Loads the music library at run time, collects its entry points by name and turns them into typed
 * function pointers that callers reach through gBass. The constructor looks up the names first,
 * which also settles the library's version, and then fills the pointers from mEntries.
 * LoadBassLibrary and FreeBassLibrary share one table by counting references, with a lock around
 * its creation and destruction. Pointers taken from the table are valid only while a reference is
 * held.
 */
#include "framework/resources/BASS_INSTANCE.h"

#include "framework/resources/MusicLibraryFailure.h"

#include <atomic>
#include <mutex>

namespace Vorn {

BASS_INSTANCE* gBass = nullptr;

namespace {

std::atomic<int> gBassRefCount{0};
std::mutex gBassTableLock;  // two first references must not make two tables

template <typename F>
F As(platform::ProcAddress address)
{
    // The cast is unchecked, so the type named by the caller must match the library's real
    // signature.
    return reinterpret_cast<F>(address);
}

} // namespace

BASS_INSTANCE::BASS_INSTANCE(std::string_view dllName)
{
    mModule = platform::load_library(dllName);
    if (!mModule)
        MusicLibraryFailure("Can't find bass.dll.");

    for (const char* name : {"BASS_Init", "BASS_Free", "BASS_Stop", "BASS_Start"})
        Find(name, true);
    // Either volume call is enough. BASS_SetVolume serves only this test and gets no typed
    // pointer.
    const bool globalVolumes = Find("BASS_SetGlobalVolumes", false) != nullptr;
    const bool volume = Find("BASS_SetVolume", false) != nullptr;
    if (!globalVolumes && !volume)
        MusicLibraryFailure("Neither BASS_SetGlobalVolumes or BASS_SetVolume found in bass.dll");
    // This flag decides which signatures are used below for BASS_Init and BASS_MusicLoad; a call
    // through the wrong form would pass mismatched arguments.
    mVersion2 = Find("BASS_SetConfig", false) != nullptr;
    Find("BASS_GetConfig", false);
    for (const char* name :
         {"BASS_GetVolume", "BASS_GetInfo", "BASS_GetVersion", "BASS_ChannelStop", "BASS_ChannelPlay",
          "BASS_ChannelPause", "BASS_ChannelSetAttributes", "BASS_ChannelGetAttributes", "BASS_ChannelSetPosition",
          "BASS_ChannelGetPosition", "BASS_ChannelIsActive", "BASS_ChannelSetFlags", "BASS_ChannelSlideAttributes",
          "BASS_ChannelIsSliding", "BASS_ChannelGetLevel", "BASS_ChannelSetSync", "BASS_ChannelRemoveSync",
          "BASS_ChannelGetData", "BASS_FXSetParameters", "BASS_FXGetParameters", "BASS_ChannelSetFX",
          "BASS_ChannelRemoveFX", "BASS_MusicLoad", "BASS_MusicFree", "BASS_MusicGetAttribute",
          "BASS_MusicSetAttribute", "BASS_StreamCreateFile", "BASS_StreamFree", "BASS_MusicGetOrders",
          "BASS_MusicGetOrderPosition", "BASS_SampleLoad", "BASS_SampleFree", "BASS_SampleSetInfo",
          "BASS_SampleGetInfo", "BASS_SampleGetChannel", "BASS_SampleStop", "BASS_ErrorGetCode"})
        Find(name, true);
    // These stay optional even here, so code reading mEntries must expect them to be absent.
    if (mVersion2)
        for (const char* name : {"BASS_PluginLoad", "BASS_ChannelGetLength", "BASS_ChannelPreBuf"})
            Find(name, false);

    // at() throws on an absent name, so ask only for names that were required or that a flag above
    // reports as found.
    const auto entry = [this](const char* name) { return mEntries.at(name); };
    if (mVersion2) {
        BASS_Init2 = As<platform::bass::InitV2>(entry("BASS_Init"));
        BASS_MusicLoad2 = As<platform::bass::MusicLoadV2>(entry("BASS_MusicLoad"));
        BASS_SetConfig = As<platform::bass::SetConfig>(entry("BASS_SetConfig"));
    } else {
        BASS_Init1 = As<platform::bass::InitV1>(entry("BASS_Init"));
        BASS_MusicLoad1 = As<platform::bass::MusicLoadV1>(entry("BASS_MusicLoad"));
    }
    // The pointer stays null when the library lacks the function, so callers have to test it.
    if (globalVolumes)
        BASS_SetGlobalVolumes = As<platform::bass::SetGlobalVolumes>(entry("BASS_SetGlobalVolumes"));
    BASS_Free = As<platform::bass::Control>(entry("BASS_Free"));
    BASS_Stop = As<platform::bass::Control>(entry("BASS_Stop"));
    BASS_Start = As<platform::bass::Control>(entry("BASS_Start"));
    BASS_ChannelStop = As<platform::bass::ChannelCall>(entry("BASS_ChannelStop"));
    BASS_ChannelPlay = As<platform::bass::ChannelPlay>(entry("BASS_ChannelPlay"));
    BASS_ChannelPause = As<platform::bass::ChannelCall>(entry("BASS_ChannelPause"));
    BASS_ChannelSetAttributes = As<platform::bass::ChannelSetAttributes>(entry("BASS_ChannelSetAttributes"));
    BASS_ChannelSetPosition = As<platform::bass::ChannelSetPosition>(entry("BASS_ChannelSetPosition"));
    BASS_ChannelIsActive = As<platform::bass::ChannelIsActive>(entry("BASS_ChannelIsActive"));
    BASS_ChannelSetFlags = As<platform::bass::ChannelSetFlags>(entry("BASS_ChannelSetFlags"));
    BASS_MusicFree = As<platform::bass::ChannelCall>(entry("BASS_MusicFree"));
    BASS_MusicSetAttribute = As<platform::bass::MusicSetAttribute>(entry("BASS_MusicSetAttribute"));
    BASS_StreamCreateFile = As<platform::bass::StreamCreateFile>(entry("BASS_StreamCreateFile"));
    BASS_StreamFree = As<platform::bass::ChannelCall>(entry("BASS_StreamFree"));
}

BASS_INSTANCE::~BASS_INSTANCE()
{
    // Addresses in mEntries and in the typed pointers are dead after this.
    platform::free_library(mModule);
}

platform::ProcAddress BASS_INSTANCE::Find(const char* name, bool required)
{
    const platform::ProcAddress address = platform::get_proc_address(mModule, name);
    if (address)
        mEntries.emplace(name, address);
    else if (required)
        MusicLibraryFailure(std::string(name) + " function not found in bass.dll");
    return address;
}

void LoadBassLibrary()
{
    // Counting before taking the lock lets a FreeBassLibrary that has not yet dropped its
    // reference see this one and keep the table. If the table is already gone, the null test below
    // makes a new one.
    ++gBassRefCount;
    std::lock_guard<std::mutex> guard(gBassTableLock);
    if (!gBass)
        gBass = new BASS_INSTANCE(".\\bass.dll");
}

void FreeBassLibrary()
{
    std::lock_guard<std::mutex> guard(gBassTableLock);
    // With two holders the first call takes the count from 2 to 1 and keeps the table; the second
    // reaches 0 and deletes it. Without a table the count is not touched.
    if (gBass && --gBassRefCount <= 0) {
        delete gBass;
        gBass = nullptr;
    }
}

} // namespace Vorn
