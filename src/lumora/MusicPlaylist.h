#pragma once

#include <memory>
#include <string>

namespace vantr::lumora {

// Background music from a playlist file (one music file per line), played
// in order or at random; each track fades in when it starts and the one
// before fades out. The application calls update on every pass of its loop.
class MusicPlaylist
{
public:
    static constexpr int kInOrder = 0;
    static constexpr int kRandom = 1;

    MusicPlaylist();
    ~MusicPlaylist();
    MusicPlaylist(const MusicPlaylist&) = delete;
    MusicPlaylist& operator=(const MusicPlaylist&) = delete;

    // Reads the playlist (from the archive or the disk); false, changing
    // nothing, when the file cannot be opened.
    bool load(const std::string& file_name);
    void start();
    // Fades the current track out and forgets the position.
    void stop();
    void update();
    // Fades the current track out and starts the next one.
    void play_next();
    void pause();
    void resume();

    bool is_playing() const;
    bool is_paused() const;
    // Any mode but in order and random plays nothing new.
    int mode() const;
    void set_mode(int mode);
    void set_fade_in_speed(double speed);
    void set_fade_out_speed(double speed);
    // The loaded playlist's name, empty before a load.
    const std::string& file() const;

private:
    struct Impl_;
    std::unique_ptr<Impl_> m_impl;
};

} // namespace vantr::lumora
