/*
 * Runs a list of music files as a small state machine driven by update. start sets the playing
 * flag and calls play_next, which fades out the current song, parks it in a fading list and loads
 * the next track that really starts. While a song is current and the list is not paused, update
 * unloads parked songs that have gone silent and calls play_next once the current one ends. The
 * methods share one Impl_, in which a current song of -1 means that there is none and makes update
 * idle.
 */
#include "lumora/MusicPlaylist.h"

#include "lumora/PackFile.h"
#include "lumora/Sounds.h"

#include "framework/runtime/VornApp.h"
#include "framework/sound/DSoundManager.h"

#include "platform/system/Clock.h"

#include "vantr/LogChannel.h"

#include <list>
#include <random>
#include <vector>

namespace vantr::lumora {

struct MusicPlaylist::Impl_
{
    bool playing = false;
    bool paused = false;
    int mode = kInOrder;
    std::vector<std::string> tracks;
    int current_song = -1;
    // -1 until a track is picked and again after stop, so that playing in order begins at track 0.
    int current_index = -1;
    // Songs already replaced but perhaps still audible; they stay loaded until update finds them
    // silent.
    std::list<int> fading;
    double fade_in_speed = 0.002;
    double fade_out_speed = 0.002;
    std::string file;
    // A track ends by the sound device's clock, which a recorded demo does
    // not repeat: its random successor is drawn here, not from the runtime
    // generator the game's layouts and effects draw from.
    std::minstd_rand random{static_cast<std::minstd_rand::result_type>(platform::performance_counter())};

    // Hands the current song to the fading list rather than unloading it, because it is still
    // needed while it fades. Without a current song it does nothing, so callers need not check
    // first.
    void fade_out_current()
    {
        if (current_song == -1)
            return;
        fade_out_music(current_song, true, fade_out_speed);
        fading.push_back(current_song);
        current_song = -1;
    }
};

namespace {

LogChannel g_playlist_log("LumoraWrapper.MusicPlaylist", LogChannel::kWarning, 0);

bool sound_initialized()
{
    // The cast gives null when there is no application object or it is of another type; both count
    // as no sound.
    auto* app = dynamic_cast<Vorn::VornApp*>(Vorn::gVornAppBase);
    return app && app->mSoundManager && app->mSoundManager->IsInitialized();
}

} // namespace

MusicPlaylist::MusicPlaylist() : m_impl(std::make_unique<Impl_>())
{
}

// Defaulted here, where Impl_ is a complete type, because unique_ptr has to be able to delete it.
MusicPlaylist::~MusicPlaylist() = default;

bool MusicPlaylist::load(const std::string& file_name)
{
    Vorn::PakFile* in = pack_fopen(file_name, "rt");
    if (!in)
        return false;
    m_impl->file = file_name;
    m_impl->tracks.clear();
    char line[1024];
    while (pack_fgets(line, sizeof line, in))
    {
        std::string track = line;
        if (!track.empty() && track.back() == '\n')
            track.pop_back();
        else if (!track.empty() && track.back() == '\r')
            track.pop_back();
        m_impl->tracks.push_back(std::move(track));
    }
    pack_fclose(in);
    return true;
}

void MusicPlaylist::start()
{
    m_impl->playing = true;
    play_next();
}

void MusicPlaylist::stop()
{
    m_impl->playing = false;
    m_impl->fade_out_current();
    m_impl->current_index = -1;
}

void MusicPlaylist::update()
{
    Impl_& impl = *m_impl;
    // A paused list takes no step at all, so a pause cannot be mistaken for the end of a track.
    if (!impl.playing || impl.current_song == -1 || impl.paused)
        return;
    for (auto it = impl.fading.begin(); it != impl.fading.end();)
    {
        if (is_music_playing(*it))
        {
            ++it;
            continue;
        }
        unload_music(*it);
        it = impl.fading.erase(it);
    }
    // A song that ended by itself also passes through the fading list: play_next puts it there and
    // a later pass unloads it.
    if (!is_music_playing(impl.current_song))
        play_next();
}

void MusicPlaylist::play_next()
{
    Impl_& impl = *m_impl;
    // Checked before the fade, so without sound the current song and the position stay as they
    // are.
    if (!sound_initialized())
        return;
    impl.fade_out_current();
    if (impl.tracks.empty())
        return;
    const int count = static_cast<int>(impl.tracks.size());
    // A track that does not start did not load: the next one is tried at
    // once, and a whole round of them stops the list rather than retrying
    // on every pass. A random pick is drawn once; the tracks after it are
    // its fallbacks, so the round tries every track.
    for (int tried = 0; tried < count; ++tried)
    {
        // With four tracks and a draw of 2, the round tries 2, 3, 0 and 1. In order, an index of
        // -1 or of the last track leads to 0.
        if (impl.mode == kRandom && tried == 0)
            impl.current_index = static_cast<int>(impl.random() % static_cast<unsigned>(count));
        else if (impl.mode == kInOrder || impl.mode == kRandom)
            impl.current_index =
                impl.current_index == -1 || impl.current_index == count - 1 ? 0 : impl.current_index + 1;
        else
            return;
        impl.current_song = load_music(impl.tracks[static_cast<size_t>(impl.current_index)]);
        fade_in_music(impl.current_song, 0, impl.fade_in_speed, true);
        if (is_music_playing(impl.current_song))
            return;
        unload_music(impl.current_song);
        // Reset so that the stop after a failed round does not fade out a song that is already
        // unloaded.
        impl.current_song = -1;
    }
    log_text(g_playlist_log, "No track of the playlist " + impl.file + " plays; the playlist stops") << std::endl;
    stop();
}

void MusicPlaylist::pause()
{
    m_impl->paused = true;
    pause_all_music();
}

void MusicPlaylist::resume()
{
    m_impl->paused = false;
    resume_all_music();
}

bool MusicPlaylist::is_playing() const
{
    return m_impl->playing;
}

bool MusicPlaylist::is_paused() const
{
    return m_impl->paused;
}

int MusicPlaylist::mode() const
{
    return m_impl->mode;
}

void MusicPlaylist::set_mode(int mode)
{
    m_impl->mode = mode;
}

void MusicPlaylist::set_fade_in_speed(double speed)
{
    m_impl->fade_in_speed = speed;
}

void MusicPlaylist::set_fade_out_speed(double speed)
{
    m_impl->fade_out_speed = speed;
}

const std::string& MusicPlaylist::file() const
{
    return m_impl->file;
}

} // namespace vantr::lumora
