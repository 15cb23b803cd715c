/*
 * Plays decoded samples on numbered channels, and tracker songs on channels of their own, through
 * one shared sound output. Opening the library acquires the output and sizes the channel table;
 * playing a sample then builds a fresh channel on the output's mixer, while a song gets its
 * channel when it is loaded. Handles given to callers are the addresses of objects owned by two
 * maps, and they are looked up there before use. Closing drops the numbered channels and the
 * output but keeps samples and songs, so their handles are still found afterwards.
 */
#include "platform/music/FmodLibrary.h"

#include "platform/music/FmodSample.h"
#include "platform/music/ModuleMusicSource.h"
#include "platform/music/MusicChannel.h"
#include "platform/music/MusicFileData.h"
#include "platform/music/SampleMusicSource.h"
#include "platform/sound/SoundMixer.h"
#include "platform/sound/SoundOutput.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace platform {

// A song handle: the module and the channel that plays it.
struct fmod::Song
{
    std::unique_ptr<MusicChannel> channel;
    ModuleMusicSource* module = nullptr;  // within channel
};

using namespace fmod;

// The library is built on the first call and destroyed at program exit, which runs the destructor
// below.
FmodLibrary& FmodLibrary::instance()
{
    static FmodLibrary library;
    return library;
}

FmodLibrary::~FmodLibrary()
{
    // close() walks songs_ to stop them, so it has to run before the map is emptied.
    close();
    songs_.clear();
}

bool FmodLibrary::set_buffer_size(int milliseconds)
{
    return milliseconds > 0;
}

bool FmodLibrary::set_window(Window*)
{
    return true;
}

bool FmodLibrary::init(int channels)
{
    // A held output marks the library as open, so a second init fails until close() has run.
    if (output_ || channels < 1 || channels > 1024)
        return false;
    output_ = SoundOutput::acquire();
    if (!output_)
        return false;
    // The slots start out null. A channel object appears in one only when play_sample fills it.
    channels_.resize(size_t(channels));
    return true;
}

void FmodLibrary::close()
{
    // Channels were built on the output's mixer, so they go before the output is released. An
    // empty table also makes each later channel call fail its range check.
    channels_.clear();
    for (auto& [handle, song] : songs_)
        song->channel->stop();
    output_.reset();
}

std::shared_ptr<Sample> FmodLibrary::find(Sample* sample) const
{
    // The pointer is only compared as a key and not dereferenced, so null, freed or unknown
    // handles simply give null. The returned shared pointer keeps the sample alive while the
    // calling method works on it.
    const auto found = samples_.find(sample);
    return found == samples_.end() ? nullptr : found->second;
}

MusicChannel* FmodLibrary::find(int channel) const
{
    // Null means either a number out of range or a slot on which nothing has been played since
    // init.
    return channel >= 0 && size_t(channel) < channels_.size() ? channels_[size_t(channel)].get() : nullptr;
}

Song* FmodLibrary::find(Song* song) const
{
    const auto found = songs_.find(song);
    return found == songs_.end() ? nullptr : found->second.get();
}

// Reads the file from the offset, opens a decoder for it and appends the decoded 16-bit frames to
// a new sample in blocks of up to 4096 frames. The sample is registered only at the end, so a
// failure on the way leaves no handle behind.
Sample* FmodLibrary::load_sample(const char* name, int offset)
{
    std::vector<uint8_t> file;
    if (!name || offset < 0 || !read_music_file(name, uint64_t(offset), 0, file))
        return nullptr;
    std::string error;
    const std::unique_ptr<MusicSource> source = open_stream_source(file, error);
    if (!source)
        return nullptr;
    auto sample = std::make_shared<Sample>();
    sample->mode = kLoopOff | k16Bits | (source->channels() == 1 ? kMono : kStereo);
    sample->frequency = int(source->frequency());
    // Decoded whole, within the same limit as files: a small compressed file
    // may not grow without bound.
    std::vector<int16_t> chunk(4096 * size_t(source->channels()));
    for (size_t frames; (frames = source->read(chunk.data(), 4096)) > 0;) {
        // read() counts frames, while the buffer counts bytes: a full stereo block is 4096 frames
        // of two 16-bit values, or 16384 bytes.
        const size_t bytes = frames * sample->frame_bytes();
        // Tested before the buffer grows, so the limit is not exceeded even for a moment.
        if (sample->data.size() + bytes > kMaxMusicFileBytes)
            return nullptr;
        const size_t at = sample->data.size();
        sample->data.resize(at + bytes);
        std::memcpy(sample->data.data() + at, chunk.data(), bytes);
    }
    // A file that decodes to nothing gets no handle, which also guarantees that there is a last
    // frame for the loop end below.
    if (sample->data.empty())
        return nullptr;
    sample->loop_last = sample->length() - 1;
    // The address is taken first because the move empties the local pointer.
    Sample* handle = sample.get();
    samples_.emplace(handle, std::move(sample));
    return handle;
}

Sample* FmodLibrary::allocate_sample(int length, unsigned mode, int frequency, int volume, int pan, int priority)
{
    auto sample = std::make_shared<Sample>();
    // The mode is set before the size check because frame_bytes() depends on it.
    sample->mode = mode;
    // A length of zero or less is refused first, so the widening cast never sees a negative
    // number. Frequencies of 100 and 100000 are both still accepted.
    if (length <= 0 || uint64_t(length) * sample->frame_bytes() > kMaxMusicFileBytes || frequency < 100 ||
        frequency > 100000)
        return nullptr;
    sample->frequency = frequency;
    // Volume and pan are pulled into range instead of failing the call: a volume of 300 becomes
    // 255.
    sample->volume = std::clamp(volume, 0, kMaxSampleVolume);
    sample->pan = std::clamp(pan, 0, 255);
    sample->priority = priority;
    sample->data.assign(size_t(length) * sample->frame_bytes(), 0);
    sample->loop_last = uint32_t(length - 1);
    Sample* handle = sample.get();
    samples_.emplace(handle, std::move(sample));
    return handle;
}

void FmodLibrary::free_sample(Sample* sample)
{
    // This gives up only the map's share. A channel playing the sample was given its own shared
    // pointer, so the data outlives the handle, which stops being valid at once.
    samples_.erase(sample);
}

bool FmodLibrary::lock_sample(Sample* sample, int offset, int length, void** first, void** second,
                              unsigned* first_length, unsigned* second_length)
{
    const std::shared_ptr<Sample> found = find(sample);
    // The sum is made in 64 bits so that two large ints cannot overflow. With 100 bytes of data,
    // offset 60 and length 40 pass, and length 41 fails. The caller gets a pointer straight into
    // the sample's data, not a copy.
    if (!found || offset < 0 || length < 0 || uint64_t(offset) + uint64_t(length) > found->data.size() || !first ||
        !first_length)
        return false;
    *first = found->data.data() + offset;
    *first_length = unsigned(length);
    if (second)
        *second = nullptr;
    if (second_length)
        *second_length = 0;
    return true;
}

bool FmodLibrary::unlock_sample(Sample* sample)
{
    return find(sample) != nullptr;
}

bool FmodLibrary::set_loop_points(Sample* sample, int first, int last)
{
    const std::shared_ptr<Sample> found = find(sample);
    // The last frame is inclusive, so 1000 frames allow at most 999, and first may equal last. The
    // earlier tests prove last is not negative before it is cast.
    if (!found || first < 0 || last < first || uint32_t(last) >= found->length())
        return false;
    found->loop_first = uint32_t(first);
    found->loop_last = uint32_t(last);
    return true;
}

unsigned FmodLibrary::sample_length(Sample* sample)
{
    const std::shared_ptr<Sample> found = find(sample);
    return found ? found->length() : 0;
}

unsigned FmodLibrary::sample_mode(Sample* sample)
{
    const std::shared_ptr<Sample> found = find(sample);
    return found ? found->mode : 0;
}

bool FmodLibrary::sample_defaults(Sample* sample, int* frequency, int* volume, int* pan, int* priority)
{
    const std::shared_ptr<Sample> found = find(sample);
    if (!found)
        return false;
    if (frequency)
        *frequency = found->frequency;
    if (volume)
        *volume = found->volume;
    if (pan)
        *pan = found->pan;
    if (priority)
        *priority = found->priority;
    return true;
}

int FmodLibrary::play_sample(int channel, Sample* sample)
{
    const std::shared_ptr<Sample> found = find(sample);
    // The range is tested here instead of through find(), which also returns null for an unused
    // slot, and an unused slot is valid here. Failure is -1 because 0 is a real channel.
    if (!found || !output_ || channel < 0 || size_t(channel) >= channels_.size())
        return -1;
    auto& slot = channels_[size_t(channel)];
    // Assigning to the slot destroys the channel that was there, and with it any volume or loop
    // mode set on it.
    slot = std::make_unique<MusicChannel>(output_->mixer(), std::make_unique<SampleMusicSource>(found));
    slot->set_gain(double(found->volume) / kMaxSampleVolume);
    slot->set_looping(found->mode & kLoopNormal);
    slot->play(true);
    return channel;
}

bool FmodLibrary::stop_channel(int channel)
{
    MusicChannel* found = find(channel);
    if (found)
        found->stop();
    return found != nullptr;
}

bool FmodLibrary::set_channel_volume(int channel, int volume)
{
    MusicChannel* found = find(channel);
    // Out-of-range volumes are refused, not clamped as in allocate_sample. The sample's own volume
    // is unchanged and applies again at the next play_sample.
    if (!found || volume < 0 || volume > kMaxSampleVolume)
        return false;
    found->set_gain(double(volume) / kMaxSampleVolume);
    return true;
}

bool FmodLibrary::set_channel_paused(int channel, bool paused)
{
    MusicChannel* found = find(channel);
    if (!found)
        return false;
    // Only a playing channel is paused and only a paused one resumed. Unpausing a stopped channel
    // does not start it, yet the call still succeeds.
    if (paused && found->state() == MusicChannel::State::playing)
        found->pause();
    else if (!paused && found->state() == MusicChannel::State::paused)
        found->play(false);
    return true;
}

bool FmodLibrary::set_channel_loop_mode(int channel, unsigned mode)
{
    MusicChannel* found = find(channel);
    if (found)
        found->set_looping(mode & kLoopNormal);
    return found != nullptr;
}

bool FmodLibrary::channel_playing(int channel)
{
    MusicChannel* found = find(channel);
    return found && found->state() == MusicChannel::State::playing;
}

Song* FmodLibrary::load_song(const char* name)
{
    std::vector<uint8_t> file;
    // An open output is required because the song's channel is built on its mixer.
    if (!output_ || !name || !read_music_file(name, 0, 0, file))
        return nullptr;
    std::string error;
    std::unique_ptr<ModuleMusicSource> module = ModuleMusicSource::open(file, error);
    if (!module)
        return nullptr;
    auto song = std::make_unique<Song>();
    // The plain pointer is kept before ownership moves into the channel; set_song_order needs it
    // to reach the module's own type.
    song->module = module.get();
    song->channel = std::make_unique<MusicChannel>(output_->mixer(), std::move(module));
    song->channel->set_looping(true);
    Song* handle = song.get();
    songs_.emplace(handle, std::move(song));
    return handle;
}

bool FmodLibrary::play_song(Song* song)
{
    Song* found = find(song);
    // A song handle outlives close(), so the output has to be checked as well as the handle.
    if (!found || !output_)
        return false;
    found->channel->play(true);
    return true;
}

bool FmodLibrary::stop_song(Song* song)
{
    Song* found = find(song);
    if (found)
        found->channel->stop();
    return found != nullptr;
}

bool FmodLibrary::set_song_looping(Song* song, bool looping)
{
    Song* found = find(song);
    if (found)
        found->channel->set_looping(looping);
    return found != nullptr;
}

bool FmodLibrary::set_song_order(Song* song, int order)
{
    Song* found = find(song);
    if (!found || order < 0)
        return false;
    ModuleMusicSource* module = found->module;
    // The callback ignores the general source it is handed and uses the module pointer, which
    // refers to the same object but offers seek_order. Only negative orders are refused here.
    return found->channel->reposition([&](MusicSource&) { return module->seek_order(order, 0); });
}

bool FmodLibrary::set_song_paused(Song* song, bool paused)
{
    Song* found = find(song);
    if (!found)
        return false;
    if (paused && found->channel->state() == MusicChannel::State::playing)
        found->channel->pause();
    else if (!paused && found->channel->state() == MusicChannel::State::paused)
        found->channel->play(false);
    return true;
}

bool FmodLibrary::set_song_volume(Song* song, int volume)
{
    Song* found = find(song);
    if (!found || volume < 0 || volume > kMaxSongVolume)
        return false;
    // Songs use a scale of 0 to 256, unlike the 255 of samples, so 128 gives a gain of exactly
    // 0.5.
    found->channel->set_gain(double(volume) / kMaxSongVolume);
    return true;
}

bool FmodLibrary::song_playing(Song* song)
{
    Song* found = find(song);
    return found && found->channel->state() == MusicChannel::State::playing;
}

} // namespace platform
