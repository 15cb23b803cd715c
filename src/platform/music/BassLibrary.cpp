/*
 * Keeps one sound output and a table of channels, streams and modules alike, that callers reach by
 * number. init must come first: creating a channel needs the output's mixer, and free_all drops
 * all channels along with it. Each call records its outcome in error_ through succeed or fail, so
 * the code always tells of the latest call. Volume settings are stored as whole numbers, and each
 * change recomputes the gain of the channels it touches from all the stored levels.
 */
#include "platform/music/BassLibrary.h"

#include "platform/music/BassEntryPoints.h"
#include "platform/music/ModuleMusicSource.h"
#include "platform/music/MusicChannel.h"
#include "platform/music/MusicFileData.h"
#include "platform/sound/SoundOutput.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <span>
#include <string>

namespace platform {

using namespace bass;

BassLibrary& BassLibrary::instance()
{
    static BassLibrary library;
    return library;
}

BassLibrary::~BassLibrary()
{
    free_all();
}

// Returns false so that callers can return it directly; in those that answer a handle it turns
// into 0, which names no channel.
bool BassLibrary::fail(int code)
{
    error_ = code;
    return false;
}

bool BassLibrary::succeed()
{
    error_ = kOk;
    return true;
}

bool BassLibrary::init(int device)
{
    if (device != -1 && device != 1)
        return fail(kErrorDevice);
    // A second init without free_all between is refused and leaves the settings and channels as
    // they are.
    if (output_)
        return fail(kErrorAlready);
    output_ = SoundOutput::acquire();
    if (!output_)
        return fail(kErrorDevice);
    // Each start begins from the default settings, whatever the last one left.
    started_ = true;
    buffer_ms_ = 500;
    music_volume_ = stream_volume_ = 100;
    output_volume_ = 100;
    return succeed();
}

bool BassLibrary::free_all()
{
    if (!output_)
        return fail(kErrorNotInitialised);
    // Channels are built on the output's mixer, so they go before the output does.
    channels_.clear();
    output_.reset();
    return succeed();
}

bool BassLibrary::start_output()
{
    return set_output_started(true);
}

bool BassLibrary::stop_output()
{
    return set_output_started(false);
}

bool BassLibrary::set_output_started(bool started)
{
    if (!output_)
        return fail(kErrorNotInitialised);
    // The state is stored as well as applied, because add gives it to channels created while the
    // output is stopped.
    started_ = started;
    for (auto& [handle, channel] : channels_)
        channel.channel->set_suspended(!started);
    return succeed();
}

bool BassLibrary::set_config(uint32_t option, uint32_t value)
{
    switch (option) {
    case kConfigBuffer:
        buffer_ms_ = value;
        return succeed();
    case kConfigStreamVolume:
    case kConfigMusicVolume:
        if (value > 100)
            return fail(kErrorParameter);
        (option == kConfigMusicVolume ? music_volume_ : stream_volume_) = int(value);
        apply_all_volumes();
        return succeed();
    default:
        return fail(kErrorParameter);
    }
}

// Failure answers ~0u rather than 0, since 0 is a valid volume.
uint32_t BassLibrary::get_config(uint32_t option)
{
    if (option != kConfigBuffer && option != kConfigStreamVolume && option != kConfigMusicVolume) {
        fail(kErrorParameter);
        return ~0u;
    }
    succeed();
    return option == kConfigBuffer ? buffer_ms_ : uint32_t(option == kConfigMusicVolume ? music_volume_ : stream_volume_);
}

bool BassLibrary::set_global_volumes(int music, int stream)
{
    // Both values are checked before either is stored, so a failed call changes nothing. -1 leaves
    // that volume as it is.
    if (music < -1 || music > 100 || stream < -1 || stream > 100)
        return fail(kErrorParameter);
    if (music >= 0)
        music_volume_ = music;
    if (stream >= 0)
        stream_volume_ = stream;
    apply_all_volumes();
    return succeed();
}

bool BassLibrary::set_volume(uint32_t volume)
{
    if (volume > 100)
        return fail(kErrorParameter);
    output_volume_ = volume;
    apply_all_volumes();
    return succeed();
}

uint32_t BassLibrary::get_volume()
{
    succeed();
    return output_volume_;
}

// Memory data is only viewed, at the caller's address plus offset, while file data is read into a
// buffer that the channel then owns. A length of 0 is refused for memory only.
uint32_t BassLibrary::create_stream(bool memory, const void* file, uint64_t offset, uint64_t length, uint32_t flags)
{
    if (!output_)
        return fail(kErrorNotInitialised);
    if (!file || (memory && length == 0))
        return fail(kErrorParameter);
    std::vector<uint8_t> owned;
    std::span<const uint8_t> data;
    if (memory) {
        data = {static_cast<const uint8_t*>(file) + offset, size_t(length)};
    } else {
        if (!read_music_file(static_cast<const char*>(file), offset, length, owned))
            return fail(kErrorFileOpen);
        data = owned;
    }
    std::string error;
    std::unique_ptr<MusicSource> source = open_stream_source(data, error);
    if (!source)
        return fail(kErrorFormat);
    Channel channel;
    // Moving a vector hands over its buffer without relocating the bytes, so the source's view of
    // the file data stays valid once the channel owns it.
    channel.channel = std::make_unique<MusicChannel>(output_->mixer(), std::move(source), std::move(owned));
    return add(std::move(channel), flags);
}

uint32_t BassLibrary::load_module(bool memory, const void* file, uint64_t offset, uint32_t length, uint32_t flags)
{
    if (!output_)
        return fail(kErrorNotInitialised);
    // From memory the length is the only bound on what is read.
    if (!file || (memory && length == 0))
        return fail(kErrorParameter);
    std::vector<uint8_t> owned;
    std::span<const uint8_t> data;
    if (memory) {
        data = {static_cast<const uint8_t*>(file) + offset, length};
    } else {
        if (!read_music_file(static_cast<const char*>(file), offset, length, owned))
            return fail(kErrorFileOpen);
        data = owned;
    }
    std::string error;
    std::unique_ptr<ModuleMusicSource> source = ModuleMusicSource::open(data, error);
    if (!source)
        return fail(kErrorFormat);
    Channel channel;
    // Taken before the source is moved away. The channel owns the source, so this pointer lasts as
    // long as the channel; being non-null is also what marks an entry as a module.
    channel.module = source.get();
    channel.channel = std::make_unique<MusicChannel>(output_->mixer(), std::move(source));
    return add(std::move(channel), flags);
}

uint32_t BassLibrary::add(Channel channel, uint32_t flags)
{
    // After the counter wraps round, 0 and handles still in use are passed over.
    while (next_handle_ == 0 || channels_.count(next_handle_))
        ++next_handle_;
    const uint32_t handle = next_handle_++;
    channel.channel->set_looping(flags & kLoop);
    // A channel made while the output is stopped must wait for the next start like the others.
    channel.channel->set_suspended(!started_);
    Channel& added = channels_[handle] = std::move(channel);
    apply_volume(added);
    succeed();
    return handle;
}

bool BassLibrary::free_stream(uint32_t handle)
{
    // Finds streams only, so a module's handle fails here with kErrorHandle and the module stays;
    // free_module mirrors this.
    if (!find(handle, false, true))
        return false;
    channels_.erase(handle);
    return succeed();
}

bool BassLibrary::free_module(uint32_t handle)
{
    if (!find(handle, true, false))
        return false;
    channels_.erase(handle);
    return succeed();
}

// A handle of a kind the caller did not ask for counts as unknown. The error is already set when
// this returns null, so callers just return; the pointer holds until the channel is erased.
BassLibrary::Channel* BassLibrary::find(uint32_t handle, bool modules, bool streams)
{
    const auto found = channels_.find(handle);
    if (found == channels_.end() || !(found->second.module ? modules : streams)) {
        fail(output_ ? kErrorHandle : kErrorNotInitialised);
        return nullptr;
    }
    return &found->second;
}

bool BassLibrary::play(uint32_t handle, bool restart)
{
    Channel* channel = find(handle);
    if (!channel)
        return false;
    channel->channel->play(restart);
    return succeed();
}

bool BassLibrary::stop(uint32_t handle)
{
    Channel* channel = find(handle);
    if (!channel)
        return false;
    channel->channel->stop();
    return succeed();
}

bool BassLibrary::pause(uint32_t handle)
{
    Channel* channel = find(handle);
    if (!channel)
        return false;
    // A channel that is stopped or already paused is refused and keeps its state.
    if (channel->channel->state() != MusicChannel::State::playing)
        return fail(kErrorNotPlaying);
    channel->channel->pause();
    return succeed();
}

uint32_t BassLibrary::is_active(uint32_t handle)
{
    Channel* channel = find(handle);
    // An unknown handle answers the same as a stopped channel; only the error code tells them
    // apart.
    if (!channel)
        return kActiveStopped;
    succeed();
    switch (channel->channel->state()) {
    case MusicChannel::State::playing:
        return kActivePlaying;
    case MusicChannel::State::paused:
        return kActivePaused;
    default:
        return kActiveStopped;
    }
}

bool BassLibrary::set_flags(uint32_t handle, uint32_t flags)
{
    Channel* channel = find(handle);
    if (!channel)
        return false;
    // Only kLoop has an effect here, and leaving it out turns looping off.
    channel->channel->set_looping(flags & kLoop);
    return succeed();
}

bool BassLibrary::set_position(uint32_t handle, uint64_t position)
{
    Channel* channel = find(handle);
    if (!channel)
        return false;
    ModuleMusicSource* module = channel->module;
    const bool moved = channel->channel->reposition([&](MusicSource& source) {
        // With the order bit set, 0x80020005 means order 5, row 2. For a stream that bit is simply
        // part of the byte position.
        if (module && (position & kModuleOrderPosition))
            return module->seek_order(int(position & 0xFFFF), int((position >> 16) & 0x7FFF));
        // Bytes become sample frames at two bytes a sample: 176400 in stereo is frame 44100.
        return source.seek(position / (2 * uint64_t(source.channels())));
    });
    return moved ? succeed() : fail(kErrorPosition);
}

bool BassLibrary::set_attributes(uint32_t handle, int frequency, int volume, int pan)
{
    Channel* channel = find(handle);
    if (!channel)
        return false;
    // Everything is checked before anything is applied, so a bad pan cannot leave a new frequency
    // behind. Frequency 0 passes and goes on to the channel.
    if (frequency < -1 || (frequency > 0 && (frequency < 100 || frequency > 100000)) || volume < -1 || volume > 100 ||
        pan < -101 || pan > 100)
        return fail(kErrorParameter);
    if (frequency >= 0)
        channel->channel->set_frequency(uint32_t(frequency));
    if (pan >= -100) {
        // The far side falls off linearly with the pan, as a level in decibels.
        const double kept = 1.0 - std::abs(pan) / 100.0;
        // The level is in hundredths of a decibel: pan -50 keeps 0.5 and gives about -602, a fall
        // of 6 decibels on the right. At full pan nothing is kept and the logarithm has no finite
        // value, so the limit of 10000 is used directly.
        const double fall = kept > 0 ? std::min(10000.0, -2000.0 * std::log10(kept)) : 10000.0;
        channel->channel->set_pan(int32_t(pan < 0 ? -fall : fall));
    }
    if (volume >= 0) {
        channel->volume = volume;
        apply_volume(*channel);
    }
    return succeed();
}

bool BassLibrary::set_module_attribute(uint32_t handle, uint32_t attribute, uint32_t value)
{
    // Streams are not looked up, so their handles fail; amplify has a part in the gain of modules
    // alone.
    Channel* channel = find(handle, true, false);
    if (!channel)
        return false;
    if (attribute != kAmplify || value > 100)
        return fail(kErrorParameter);
    channel->amplify = int(value);
    apply_volume(*channel);
    return succeed();
}

void BassLibrary::apply_volume(Channel& channel)
{
    // A module at volume 50 and amplify 50, with music volume 80 and output volume 100, has a
    // global level of 40 and a gain of 0.2. A stream takes stream_volume_ in place of that
    // product.
    const double global = channel.module ? music_volume_ * channel.amplify / 100.0 : stream_volume_;
    channel.channel->set_gain(channel.volume / 100.0 * global / 100.0 * output_volume_ / 100.0);
}

void BassLibrary::apply_all_volumes()
{
    // Run after a shared level changes, since each channel holds a finished gain and not the
    // levels behind it.
    for (auto& [handle, channel] : channels_)
        apply_volume(channel);
}

} // namespace platform
