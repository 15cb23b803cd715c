/*
 * Supplies the silent defaults of the music interface: commands return without any effect, and
 * loading and the playing query answer false. The arguments are ignored, so no id or call order is
 * required. A derived player that leaves a method out inherits this silence instead of failing to
 * compile.
 */
#include "framework/resources/MusicInterface.h"

namespace Vorn {

MusicInterface::~MusicInterface() = default;

bool MusicInterface::LoadMusic(int, const std::string&) { return false; }
void MusicInterface::PlayMusic(int, int, bool) {}
void MusicInterface::StopMusic(int) {}
void MusicInterface::PauseMusic(int) {}
void MusicInterface::ResumeMusic(int) {}
void MusicInterface::StopAllMusic() {}
void MusicInterface::UnloadMusic(int) {}
void MusicInterface::UnloadAllMusic() {}
void MusicInterface::PauseAllMusic() {}
void MusicInterface::ResumeAllMusic() {}
void MusicInterface::FadeInMusic(int, int, double, bool) {}
void MusicInterface::FadeOutMusic(int, bool, double) {}
void MusicInterface::FadeOutAllMusic(bool, double) {}
void MusicInterface::SetSongVolume(int, double) {}
void MusicInterface::SetSongVolumeCap(int, double) {}
bool MusicInterface::IsMusicPlaying(int) { return false; }
void MusicInterface::SetGlobalMusicVolume(double) {}
void MusicInterface::SetModuleAmplify(int, double) {}
void MusicInterface::UpdateFades() {}

} // namespace Vorn
