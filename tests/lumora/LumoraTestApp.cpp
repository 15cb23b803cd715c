/*
 * Stands in for a real application and music player in tests: music requests are written to a text
 * log, and containers keyed by song id record what is loaded and playing. A song must be loaded
 * before a fade in can start it, and it then counts as playing until it is unloaded or the test
 * ends it. Sound and music exist only after their start methods are called, and the application
 * object then owns them.
 */
#include "LumoraTestApp.h"

#include "framework/graphics/MemoryImage.h"
#include "framework/sound/DSoundManager.h"

#include "platform/files/Folders.h"
#include "platform/sound/SoundModule.h"
#include "platform/sound/SoundOutput.h"
#include "platform/window/Window.h"

#include <gtest/gtest.h>

namespace lumoratest {

bool ScriptedMusic::LoadMusic(int songId, const std::string& fileName)
{
    // Logged before the check, so failed loads appear too.
    mCalls.push_back("load " + std::to_string(songId) + " " + fileName);
    if (!mLoadable.count(fileName))
        return false;
    mLoaded[songId] = fileName;
    return true;
}

void ScriptedMusic::UnloadMusic(int songId)
{
    mCalls.push_back("unload " + std::to_string(songId));
    mLoaded.erase(songId);
    mPlaying.erase(songId);
}

void ScriptedMusic::FadeInMusic(int songId, int, double speed, bool noLoop)
{
    // std::to_string prints six decimals: a speed of 0.01 is logged as 0.010000.
    mCalls.push_back("fade in " + std::to_string(songId) + " " + std::to_string(speed) + (noLoop ? " once" : ""));
    if (mLoaded.count(songId))
    {
        mPlaying.insert(songId);
        mStarted.push_back(mLoaded[songId]);
    }
}

void ScriptedMusic::FadeOutMusic(int songId, bool stopWhenFaded, double)
{
    // The track stays in mPlaying, so the test decides when the fade has finished.
    mCalls.push_back("fade out " + std::to_string(songId) + (stopWhenFaded ? " stop" : ""));
}

bool ScriptedMusic::IsMusicPlaying(int songId)
{
    return mPlaying.count(songId) != 0;
}

LumoraTestApp::LumoraTestApp()
{
    mProgramFolder = platform::current_folder();
    mCompanyName = "LumoraTest";
    // current_test_info is null outside a running test, so construct this object within one.
    mProductName = std::string("LumoraTest.") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
}

LumoraTestApp::~LumoraTestApp()
{
    // The sound manager goes before the window it plays through.
    mSoundManager.reset();
    mOutput.reset();
}

void LumoraTestApp::StartSound()
{
    platform::register_sound_module();
    mSoundWindow = std::make_unique<platform::Window>("Sound", 64, 64);
    mSoundManager = std::make_unique<Vorn::DSoundManager>(mSoundWindow.get());
    mOutput = platform::SoundOutput::acquire();
    if (mOutput)
        mOutput->set_hand_driven(true);
}

std::unique_ptr<Vorn::MemoryImage> LumoraTestApp::LoadAppImage(const std::string& fileName, bool commitBits)
{
    ++mImageLoads;
    return VornApp::LoadAppImage(fileName, commitBits);
}

ScriptedMusic& LumoraTestApp::StartMusic()
{
    auto music = std::make_unique<ScriptedMusic>();
    ScriptedMusic& scripted = *music;
    mMusicInterface = std::move(music);
    return scripted;
}

} // namespace lumoratest
