#pragma once

#include "framework/resources/MusicFade.h"
#include "framework/resources/MusicInterface.h"

#include <map>
#include <string>

namespace platform {
class Window;
namespace fmod {
struct Sample;
struct Song;
}
} // namespace platform

namespace Vorn {

// Music through the library "fmod.dll": modules by file name, and sample
// songs decoded whole (through a WAV cache) that play on the FMOD channel
// numbered by their music id, so sample songs use ids 0 to 63. The sound
// manager initialises the library; this player only takes it. Unloading,
// pausing or resuming everything, volume caps and amplification do nothing.
class FModMusicInterface : public MusicInterface
{
public:
    explicit FModMusicInterface(platform::Window* window);
    ~FModMusicInterface() override;
    FModMusicInterface(const FModMusicInterface&) = delete;
    FModMusicInterface& operator=(const FModMusicInterface&) = delete;

    bool LoadMusic(int songId, const std::string& fileName) override;
    void PlayMusic(int songId, int offset, bool noLoop) override;
    void StopMusic(int songId) override;
    void PauseMusic(int songId) override;
    void ResumeMusic(int songId) override;
    void StopAllMusic() override;
    void FadeInMusic(int songId, int offset, double speed, bool noLoop) override;
    void FadeOutMusic(int songId, bool stopWhenFaded, double speed) override;
    void FadeOutAllMusic(bool stopWhenFaded, double speed) override;
    void SetSongVolume(int songId, double volume) override;
    bool IsMusicPlaying(int songId) override;
    void SetGlobalMusicVolume(double volume) override;
    void UpdateFades() override;

    // A song that plays `introName` once and then repeats `loopName`; both
    // need the same frequency and layout. Names come without extension.
    virtual bool LoadIntroLoopSong(int songId, const std::string& introName, const std::string& loopName,
                                   bool repeats);
    // A sample song of `name` (without extension) that loops when `repeats`.
    virtual bool LoadSampleSong(int songId, const std::string& name, bool repeats);

private:
    struct FModMusicInfo : MusicFade
    {
        platform::fmod::Sample* mSample = nullptr;
        platform::fmod::Song* mModule = nullptr;
        bool mRepeats = false;
    };

    FModMusicInfo* Find(int songId);
    void ApplyVolume(int songId, const FModMusicInfo& info);
    void StopSong(int songId, FModMusicInfo& info);
    void StartSample(int songId, const FModMusicInfo& info);
    // The decoded sample of `name`: from the WAV cache, else from name +
    // ".ogg", then written to the cache. Null when neither loads.
    platform::fmod::Sample* LoadCachedSample(const std::string& name);
    // Adds a sample song unless the id has one; a sample not kept is freed.
    bool AddSampleSong(int songId, platform::fmod::Sample* sample, bool repeats);

    std::map<int, FModMusicInfo> mMusicMap;
    double mMasterVolume = 1.0;
    int mMaxModuleVolume = 100;
    int mMaxSampleVolume = 100;
};

} // namespace Vorn
