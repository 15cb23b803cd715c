/*
 * Music here is bookkeeping only: loading records an id with its name, and fading in marks a
 * loaded id as playing until it is unloaded or EndAll clears the set. The constructor sets up the
 * sound side, then gives the music object to mMusicInterface and keeps a plain pointer, which
 * music() relies on.
 */
#include "support/FuzzMusicApp.h"

#include "framework/sound/DSoundManager.h"

#include "platform/files/Folders.h"
#include "platform/sound/SoundModule.h"
#include "platform/sound/SoundOutput.h"
#include "platform/window/Window.h"

namespace fuzzsupport {

namespace {

bool music_file_name(const std::string& name)
{
    // The match is case-sensitive: "tune.ogg" passes, "tune.OGG" does not.
    for (const char* extension : {".ogg", ".mod", ".wav", ".mp3"})
        if (name.ends_with(extension))
            return true;
    return false;
}

} // namespace

bool FuzzMusicApp::Music::LoadMusic(int songId, const std::string& fileName)
{
    if (!music_file_name(fileName))
        return false;
    mLoaded[songId] = fileName;
    return true;
}

void FuzzMusicApp::Music::UnloadMusic(int songId)
{
    mLoaded.erase(songId);
    mPlaying.erase(songId);
}

void FuzzMusicApp::Music::FadeInMusic(int songId, int, double, bool)
{
    // An id that isn't loaded is ignored, so the playing ids stay a subset of the loaded ones.
    if (mLoaded.count(songId))
        mPlaying.insert(songId);
}

bool FuzzMusicApp::Music::IsMusicPlaying(int songId)
{
    return mPlaying.count(songId) != 0;
}

FuzzMusicApp::FuzzMusicApp()
{
    mProgramFolder = platform::current_folder();
    mCompanyName = "VantrelFuzz";
    mProductName = "Playlist";
    platform::register_sound_module();
    mSoundWindow = std::make_unique<platform::Window>("Sound", 64, 64);
    mSoundManager = std::make_unique<Vorn::DSoundManager>(mSoundWindow.get());
    mOutput = platform::SoundOutput::acquire();
    if (mOutput)
        mOutput->set_hand_driven(true);
    auto music = std::make_unique<Music>();
    // Taken before the move below, which leaves `music` empty.
    mMusic = music.get();
    mMusicInterface = std::move(music);
}

FuzzMusicApp::~FuzzMusicApp()
{
    // The sound manager goes before the window it plays through.
    mSoundManager.reset();
    mOutput.reset();
}

} // namespace fuzzsupport
