#pragma once

#include "framework/resources/MusicFade.h"
#include "framework/resources/MusicInterface.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace platform {
class Window;
}

namespace Vorn {

// Music through the library "bass.dll": WAV, Ogg Vorbis and MP3 files play
// as streams from a memory copy, any other file as a tracker module.
class BassMusicInterface : public MusicInterface
{
public:
    // Starts the library on the default output for `window`.
    explicit BassMusicInterface(platform::Window* window);
    ~BassMusicInterface() override;
    BassMusicInterface(const BassMusicInterface&) = delete;
    BassMusicInterface& operator=(const BassMusicInterface&) = delete;

    bool LoadMusic(int songId, const std::string& fileName) override;
    void PlayMusic(int songId, int offset, bool noLoop) override;
    void StopMusic(int songId) override;
    void PauseMusic(int songId) override;
    void ResumeMusic(int songId) override;
    void StopAllMusic() override;
    void UnloadMusic(int songId) override;
    void UnloadAllMusic() override;
    void PauseAllMusic() override;
    void ResumeAllMusic() override;
    void FadeInMusic(int songId, int offset, double speed, bool noLoop) override;
    void FadeOutMusic(int songId, bool stopWhenFaded, double speed) override;
    void FadeOutAllMusic(bool stopWhenFaded, double speed) override;
    void SetSongVolume(int songId, double volume) override;
    void SetSongVolumeCap(int songId, double cap) override;
    bool IsMusicPlaying(int songId) override;
    void SetGlobalMusicVolume(double volume) override;
    void SetModuleAmplify(int songId, double amplification) override;
    void UpdateFades() override;

private:
    struct BassMusicInfo : MusicFade
    {
        uint32_t mHMusic = 0;   // a module song's handle
        uint32_t mHStream = 0;  // a streamed song's handle
        std::vector<uint8_t> mStreamData;  // the file the stream reads, freed with it

        uint32_t GetHandle() const { return mHMusic ? mHMusic : mHStream; }
    };

    BassMusicInfo* Find(int songId);
    void ApplyVolume(const BassMusicInfo& info);
    void StopSong(BassMusicInfo& info);
    void FreeSong(const BassMusicInfo& info);
    // The module part of a play: stop, position at an order, flags, play.
    void PlayModuleAt(const BassMusicInfo& info, int offset, uint32_t flags);
    // The stream part of a play.
    void PlayStream(const BassMusicInfo& info, int offset, bool noLoop);

    std::map<int, BassMusicInfo> mMusicMap;
    int mMaxMusicVolume = 40;
    uint32_t mMusicLoadFlags = 0;
};

} // namespace Vorn
