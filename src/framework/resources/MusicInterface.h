#pragma once

#include <string>

namespace Vorn {

// Background music: songs loaded under music ids, then played, paused,
// stopped and faded by id. This base plays nothing (the application's
// no-sound choice); the players derive from it. Fade speeds are volume units
// per UpdateFades call, which the application makes once per update step.
class MusicInterface
{
public:
    virtual ~MusicInterface();

    virtual bool LoadMusic(int songId, const std::string& fileName);
    virtual void PlayMusic(int songId, int offset, bool noLoop);
    virtual void StopMusic(int songId);
    virtual void PauseMusic(int songId);
    virtual void ResumeMusic(int songId);
    virtual void StopAllMusic();
    virtual void UnloadMusic(int songId);
    virtual void UnloadAllMusic();
    virtual void PauseAllMusic();
    virtual void ResumeAllMusic();
    virtual void FadeInMusic(int songId, int offset, double speed, bool noLoop);
    virtual void FadeOutMusic(int songId, bool stopWhenFaded, double speed);
    virtual void FadeOutAllMusic(bool stopWhenFaded, double speed);
    virtual void SetSongVolume(int songId, double volume);
    virtual void SetSongVolumeCap(int songId, double cap);
    virtual bool IsMusicPlaying(int songId);
    virtual void SetGlobalMusicVolume(double volume);
    virtual void SetModuleAmplify(int songId, double amplification);
    virtual void UpdateFades();
};

} // namespace Vorn
