#pragma once

#include "framework/resources/MusicInterface.h"
#include "framework/runtime/VornApp.h"

#include <atomic>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace platform {
class SoundOutput;
class Window;
}

namespace lumoratest {

// A music interface that plays what a test tells it: files named in
// `loadable` load and play once faded in, until `end` stops them.
class ScriptedMusic : public Vorn::MusicInterface
{
public:
    bool LoadMusic(int songId, const std::string& fileName) override;
    void UnloadMusic(int songId) override;
    void FadeInMusic(int songId, int offset, double speed, bool noLoop) override;
    void FadeOutMusic(int songId, bool stopWhenFaded, double speed) override;
    bool IsMusicPlaying(int songId) override;
    void PauseAllMusic() override { mCalls.push_back("pause all"); }
    void ResumeAllMusic() override { mCalls.push_back("resume all"); }

    // The track loaded under the id stops playing.
    void End(int songId) { mPlaying.erase(songId); }
    // The file names of the ids faded in, in order.
    std::vector<std::string> mStarted;
    std::vector<std::string> mCalls;
    std::set<std::string> mLoadable;
    std::map<int, std::string> mLoaded;
    std::set<int> mPlaying;
};

// The application object of the adapter's tests, in the current folder,
// without a window; sound and music are added on request.
class LumoraTestApp : public Vorn::VornApp
{
public:
    LumoraTestApp();
    ~LumoraTestApp() override;

    // A sound manager on a headless window whose mixer runs only by hand.
    void StartSound();
    ScriptedMusic& StartMusic();

    // Counts the image files loaded.
    std::unique_ptr<Vorn::MemoryImage> LoadAppImage(const std::string& fileName, bool commitBits) override;
    std::atomic<int> mImageLoads{0};

private:
    std::unique_ptr<platform::Window> mSoundWindow;
    std::shared_ptr<platform::SoundOutput> mOutput;
};

} // namespace lumoratest
