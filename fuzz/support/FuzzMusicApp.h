#pragma once

#include "framework/resources/MusicInterface.h"
#include "framework/runtime/VornApp.h"

#include <map>
#include <memory>
#include <set>
#include <string>

namespace platform {
class SoundOutput;
class Window;
}

namespace fuzzsupport {

// The application object of the music playlist's target: its sound manager
// is up on a headless window, and its music interface plays a track whose
// name has a music file's extension until the target ends it. The music
// files themselves have targets of their own.
class FuzzMusicApp : public Vorn::VornApp
{
public:
    class Music : public Vorn::MusicInterface
    {
    public:
        bool LoadMusic(int songId, const std::string& fileName) override;
        void UnloadMusic(int songId) override;
        void FadeInMusic(int songId, int offset, double speed, bool noLoop) override;
        bool IsMusicPlaying(int songId) override;

        // Every track playing stops, as at the end of its music.
        void EndAll() { mPlaying.clear(); }

    private:
        std::map<int, std::string> mLoaded;
        std::set<int> mPlaying;
    };

    FuzzMusicApp();
    ~FuzzMusicApp() override;

    Music& music() { return *mMusic; }

private:
    std::unique_ptr<platform::Window> mSoundWindow;
    std::shared_ptr<platform::SoundOutput> mOutput;
    Music* mMusic = nullptr;
};

} // namespace fuzzsupport
