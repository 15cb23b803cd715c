#pragma once

#include "platform/music/FmodEntryPoints.h"

#include <map>
#include <memory>
#include <vector>

namespace platform {

class MusicChannel;
class SoundOutput;

// What the built-in "fmod.dll" does behind its entry points
// (FmodEntryPoints.h): samples played on numbered channels and tracker
// songs, into the program's audio output.
class FmodLibrary
{
public:
    static FmodLibrary& instance();

    // The mixer has its own buffering and needs no window: both are only checked.
    bool set_buffer_size(int milliseconds);
    bool set_window(Window* window);
    bool init(int channels);
    void close();

    fmod::Sample* load_sample(const char* name, int offset);
    fmod::Sample* allocate_sample(int length, unsigned mode, int frequency, int volume, int pan, int priority);
    void free_sample(fmod::Sample* sample);
    bool lock_sample(fmod::Sample* sample, int offset, int length, void** first, void** second,
                     unsigned* first_length, unsigned* second_length);
    bool unlock_sample(fmod::Sample* sample);
    bool set_loop_points(fmod::Sample* sample, int first, int last);
    unsigned sample_length(fmod::Sample* sample);
    unsigned sample_mode(fmod::Sample* sample);
    bool sample_defaults(fmod::Sample* sample, int* frequency, int* volume, int* pan, int* priority);

    int play_sample(int channel, fmod::Sample* sample);
    bool stop_channel(int channel);
    bool set_channel_volume(int channel, int volume);
    bool set_channel_paused(int channel, bool paused);
    bool set_channel_loop_mode(int channel, unsigned mode);
    bool channel_playing(int channel);

    fmod::Song* load_song(const char* name);
    bool play_song(fmod::Song* song);
    bool stop_song(fmod::Song* song);
    bool set_song_looping(fmod::Song* song, bool looping);
    bool set_song_order(fmod::Song* song, int order);
    bool set_song_paused(fmod::Song* song, bool paused);
    bool set_song_volume(fmod::Song* song, int volume);
    bool song_playing(fmod::Song* song);

private:
    FmodLibrary() = default;
    ~FmodLibrary();
    std::shared_ptr<fmod::Sample> find(fmod::Sample* sample) const;
    MusicChannel* find(int channel) const;
    fmod::Song* find(fmod::Song* song) const;

    std::shared_ptr<SoundOutput> output_;
    std::map<const fmod::Sample*, std::shared_ptr<fmod::Sample>> samples_;
    std::vector<std::unique_ptr<MusicChannel>> channels_;
    // Songs live as long as the library: the unload calls have none.
    std::map<const fmod::Song*, std::unique_ptr<fmod::Song>> songs_;
};

} // namespace platform
