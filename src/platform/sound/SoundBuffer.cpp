/*
 * Keeps sample memory that the mixer pulls from while a buffer plays. play() registers the buffer
 * as a voice; the mixer then calls mix_into() for each chunk until that returns false, or until
 * stop(), lose() or the destructor removes the voice. Calls on a buffer hold the mixer's lock, and
 * the mixer's add() and remove() take it again inside, so it has to be re-entrant. mix_into()
 * takes no lock because SoundMixer::mix() already holds it. A null samples_ marks the primary
 * buffer, and calls that need samples refuse it.
 */
#include "platform/sound/SoundBuffer.h"

#include "platform/sound/SoundDevice.h"
#include "platform/sound/SoundFlags.h"
#include "platform/sound/SoundMixer.h"
#include "platform/sound/SoundResults.h"

#include <algorithm>
#include <iterator>
#include <new>

namespace platform {

// Sample memory shared by a buffer and its duplicates.
struct SoundSamples
{
    // Sized once in create(). lock() hands out pointers into it, so a later resize could leave
    // them dangling.
    std::vector<uint8_t> bytes;
    int locks = 0;  // locks held by any of the buffers
};

namespace {

constexpr uint32_t kCreateFlags = DSBCAPS_PRIMARYBUFFER | DSBCAPS_STATIC | DSBCAPS_LOCHARDWARE | DSBCAPS_LOCSOFTWARE |
                                  DSBCAPS_CTRLFREQUENCY | DSBCAPS_CTRLPAN | DSBCAPS_CTRLVOLUME | DSBCAPS_STICKYFOCUS |
                                  DSBCAPS_GLOBALFOCUS | DSBCAPS_GETCURRENTPOSITION2;
constexpr uint32_t kControlFlags = DSBCAPS_CTRLFREQUENCY | DSBCAPS_CTRLPAN | DSBCAPS_CTRLVOLUME;

// What the mixer produces, which the primary buffer reports until told otherwise.
WaveFormat mixer_format()
{
    WaveFormat format;
    format.channels = SoundMixer::kChannels;
    format.samples_per_second = SoundMixer::kFrequency;
    format.bits_per_sample = 16;
    // Two channels of two bytes each make a 4-byte frame, hence 176400 bytes per second below.
    format.block_align = 4;
    format.bytes_per_second = 4 * SoundMixer::kFrequency;
    return format;
}

} // namespace

ResultCode SoundBuffer::create(std::shared_ptr<const SoundDevice> device, std::shared_ptr<SoundMixer> mixer,
                               const SoundBufferDescription& description, std::shared_ptr<SoundBuffer>& buffer)
{
    // Cleared first, so a refused description leaves the caller with no buffer.
    buffer.reset();
    if ((description.flags & ~kCreateFlags) != 0)
        return DSERR_INVALIDPARAM;
    if (description.flags & DSBCAPS_PRIMARYBUFFER) {
        if (description.bytes != 0 || description.format != nullptr)
            return DSERR_INVALIDPARAM;
        // The mixer sets the output's level: a primary has no controls.
        if (description.flags & kControlFlags)
            return DSERR_CONTROLUNAVAIL;
        buffer.reset(new SoundBuffer(std::move(device), std::move(mixer), description.flags, mixer_format(), nullptr));
        return DS_OK;
    }
    if (description.format == nullptr || description.bytes < DSBSIZE_MIN || description.bytes > DSBSIZE_MAX)
        return DSERR_INVALIDPARAM;
    const ResultCode format_result = check_wave_format(*description.format);
    if (failed(format_result))
        return format_result;
    try {
        auto samples = std::make_shared<SoundSamples>();
        samples->bytes.assign(description.bytes, 0);
        // The constructor is private, so std::make_shared could not reach it.
        buffer.reset(new SoundBuffer(std::move(device), std::move(mixer), description.flags, *description.format,
                                     std::move(samples)));
    } catch (const std::bad_alloc&) {
        return DSERR_OUTOFMEMORY;
    }
    return DS_OK;
}

SoundBuffer::SoundBuffer(std::shared_ptr<const SoundDevice> device, std::shared_ptr<SoundMixer> mixer, uint32_t flags,
                         const WaveFormat& format, std::shared_ptr<SoundSamples> samples)
    : device_(std::move(device)), mixer_(std::move(mixer)), flags_(flags), format_(format),
      samples_(std::move(samples)), levels_(format.samples_per_second)
{
}

SoundBuffer::~SoundBuffer()
{
    // Holding the lock keeps a mix on another thread from using this voice while it goes away. The
    // guard is released before the members are destroyed, so mixer_ still exists then.
    CriticalSectionGuard guard(mixer_->lock());
    mixer_->remove(this);
    // Gives back the locks this buffer never released; otherwise the shared count would stay above
    // zero and its duplicates would play silence for good.
    if (samples_)
        samples_->locks -= static_cast<int>(locks_.size());
}

ResultCode SoundBuffer::duplicate(std::shared_ptr<SoundBuffer>& copy) const
{
    CriticalSectionGuard guard(mixer_->lock());
    copy.reset();
    if (!samples_)
        return DSERR_INVALIDCALL;
    try {
        copy.reset(new SoundBuffer(device_, mixer_, flags_, format_, samples_));
    } catch (const std::bad_alloc&) {
        return DSERR_OUTOFMEMORY;
    }
    // Only the levels are copied over: position, playing state, lost state and held locks start
    // fresh in the copy.
    copy->levels_ = levels_;
    return DS_OK;
}

ResultCode SoundBuffer::lock(uint32_t offset, uint32_t bytes, LockedRegion& first, LockedRegion& second,
                             uint32_t flags)
{
    CriticalSectionGuard guard(mixer_->lock());
    first = {};
    second = {};
    if (!samples_)
        return DSERR_INVALIDCALL;
    if (lost_)
        return DSERR_BUFFERLOST;
    if ((flags & ~(DSBLOCK_FROMWRITECURSOR | DSBLOCK_ENTIREBUFFER)) != 0)
        return DSERR_INVALIDPARAM;
    // The cast loses nothing, as create() limits the size to DSBSIZE_MAX.
    const auto size = static_cast<uint32_t>(samples_->bytes.size());
    // Replaces the caller's offset with the start of the next frame to play.
    if (flags & DSBLOCK_FROMWRITECURSOR)
        offset = uint32_t(position_ >> kPositionShift) * format_.block_align;
    if (flags & DSBLOCK_ENTIREBUFFER)
        bytes = size;
    if (bytes == 0 || bytes > size || offset >= size)
        return DSERR_INVALIDPARAM;
    uint8_t* data = samples_->bytes.data();
    // In a 1000-byte buffer, 300 bytes from offset 900 give 100 bytes there and 200 more from the
    // start.
    first = {data + offset, std::min(bytes, size - offset)};
    if (first.bytes < bytes)
        second = {data, bytes - first.bytes};
    locks_.push_back({first, second});
    // This count is shared with the duplicates, so mix_into() goes silent for each of them, while
    // locks_ records only what this buffer handed out.
    ++samples_->locks;
    return DS_OK;
}

ResultCode SoundBuffer::unlock(const LockedRegion& first, const LockedRegion& second)
{
    CriticalSectionGuard guard(mixer_->lock());
    // The latest lock that handed out these regions: locks may overlap.
    const auto found = std::find_if(locks_.rbegin(), locks_.rend(), [&](const Lock& held) {
        // Sizes may be smaller than those handed out, but the start addresses must match. An empty
        // second region is accepted even when the lock wrapped.
        return held.first.data == first.data && first.bytes <= held.first.bytes &&
               (second.bytes == 0 || (held.second.data == second.data && second.bytes <= held.second.bytes));
    });
    if (first.data == nullptr || found == locks_.rend())
        return DSERR_INVALIDPARAM;
    // The base() of a reverse iterator points one element past it, so stepping on once first
    // yields the found element itself.
    locks_.erase(std::next(found).base());
    --samples_->locks;
    return DS_OK;
}

ResultCode SoundBuffer::play(uint32_t flags)
{
    CriticalSectionGuard guard(mixer_->lock());
    if (!samples_)
        return DSERR_INVALIDCALL;
    if (lost_)
        return DSERR_BUFFERLOST;
    if ((flags & ~DSBPLAY_LOOPING) != 0)
        return DSERR_INVALIDPARAM;
    // Set on every call, so playing again can switch looping on or off without moving the
    // position.
    looping_ = (flags & DSBPLAY_LOOPING) != 0;
    playing_ = true;
    // Adding a voice that is already registered does nothing, so a restart cannot make it sound
    // twice.
    mixer_->add(this);
    return DS_OK;
}

ResultCode SoundBuffer::stop()
{
    CriticalSectionGuard guard(mixer_->lock());
    if (!samples_)
        return DSERR_INVALIDCALL;
    playing_ = false;
    mixer_->remove(this);
    return DS_OK;
}

ResultCode SoundBuffer::get_status(uint32_t& status) const
{
    CriticalSectionGuard guard(mixer_->lock());
    status = 0;
    // The looping bit is reported only while playing, although looping_ keeps its value after a
    // stop.
    if (playing_)
        status |= DSBSTATUS_PLAYING | (looping_ ? DSBSTATUS_LOOPING : 0);
    if (lost_)
        status |= DSBSTATUS_BUFFERLOST;
    return DS_OK;
}

ResultCode SoundBuffer::get_current_position(uint32_t& play_cursor, uint32_t& write_cursor) const
{
    CriticalSectionGuard guard(mixer_->lock());
    play_cursor = write_cursor = 0;
    if (!samples_)
        return DSERR_INVALIDCALL;
    // Drops the fraction of a frame: position 10.5 with 4-byte frames reads as byte 40.
    play_cursor = write_cursor = uint32_t(position_ >> kPositionShift) * format_.block_align;
    return DS_OK;
}

ResultCode SoundBuffer::set_current_position(uint32_t offset)
{
    CriticalSectionGuard guard(mixer_->lock());
    if (!samples_)
        return DSERR_INVALIDCALL;
    if (offset >= samples_->bytes.size())
        return DSERR_INVALIDPARAM;
    // Rounds down to a whole frame and clears the fraction: offset 7 with 4-byte frames moves to
    // frame 1.
    position_ = uint64_t(offset / format_.block_align) << kPositionShift;
    return DS_OK;
}

ResultCode SoundBuffer::set_volume(int32_t hundredths)
{
    CriticalSectionGuard guard(mixer_->lock());
    // Checked first, so a refused call leaves the level as it was.
    const ResultCode allowed = check_control(DSBCAPS_CTRLVOLUME);
    return failed(allowed) ? allowed : levels_.set_volume(hundredths);
}

ResultCode SoundBuffer::get_volume(int32_t& hundredths) const
{
    CriticalSectionGuard guard(mixer_->lock());
    // The value is written even when the control is missing; only the result code tells the
    // caller.
    hundredths = levels_.volume();
    return check_control(DSBCAPS_CTRLVOLUME);
}

ResultCode SoundBuffer::set_pan(int32_t hundredths)
{
    CriticalSectionGuard guard(mixer_->lock());
    const ResultCode allowed = check_control(DSBCAPS_CTRLPAN);
    return failed(allowed) ? allowed : levels_.set_pan(hundredths);
}

ResultCode SoundBuffer::get_pan(int32_t& hundredths) const
{
    CriticalSectionGuard guard(mixer_->lock());
    hundredths = levels_.pan();
    return check_control(DSBCAPS_CTRLPAN);
}

ResultCode SoundBuffer::set_frequency(uint32_t hertz)
{
    CriticalSectionGuard guard(mixer_->lock());
    const ResultCode allowed = check_control(DSBCAPS_CTRLFREQUENCY);
    return failed(allowed) ? allowed : levels_.set_frequency(hertz);
}

ResultCode SoundBuffer::get_frequency(uint32_t& hertz) const
{
    CriticalSectionGuard guard(mixer_->lock());
    hertz = levels_.frequency();
    return check_control(DSBCAPS_CTRLFREQUENCY);
}

ResultCode SoundBuffer::get_format(WaveFormat& format) const
{
    CriticalSectionGuard guard(mixer_->lock());
    format = format_;
    return DS_OK;
}

ResultCode SoundBuffer::set_format(const WaveFormat& format)
{
    CriticalSectionGuard guard(mixer_->lock());
    // A secondary buffer keeps the format it was made with, since its frame count and cursors are
    // derived from block_align.
    if (samples_)
        return DSERR_INVALIDCALL;
    if (device_->cooperative_level() < DSSCL_PRIORITY)
        return DSERR_PRIOLEVELNEEDED;
    const ResultCode result = check_wave_format(format);
    // A rejected format leaves the previous one in place.
    if (!failed(result))
        format_ = format;
    return result;
}

ResultCode SoundBuffer::restore()
{
    CriticalSectionGuard guard(mixer_->lock());
    // Only lifts the refusal in play() and lock(). Playback does not resume by itself, and the
    // position and samples are as they were.
    lost_ = false;
    return DS_OK;
}

void SoundBuffer::lose()
{
    CriticalSectionGuard guard(mixer_->lock());
    lost_ = true;
    playing_ = false;
    mixer_->remove(this);
}

// Adds the next frames to accum and moves the position. Returning false makes the mixer drop the
// voice, so the end of a sound needs no remove() here.
bool SoundBuffer::mix_into(int32_t* accum, size_t frames)
{
    const uint32_t count = frame_count();
    const uint64_t step = levels_.step();
    if (samples_->locks > 0) {
        // Whoever locked the samples may be writing them right now.
        skip_span(count, looping_, position_, step, frames);
    } else {
        // Passing count as readable too means that no frame past the end is blended in.
        const SampleSpan span{samples_->bytes.data(), count, count, format_.channels, format_.bits_per_sample};
        mix_span(span, looping_, position_, step, levels_.gains(), accum, frames);
    }
    const uint64_t end = uint64_t(count) << kPositionShift;
    // mix_span() wraps a looping position only before it reads a frame, so it can come back at or
    // past the end.
    if (position_ < end)
        return true;
    if (looping_) {
        // Wrapped right at the end: the cursors read the start again.
        position_ %= end;
        return true;
    }
    playing_ = false;
    // Rewinds so that the next play() starts from the beginning.
    position_ = 0;
    return false;
}

uint32_t SoundBuffer::frame_count() const
{
    // Bytes after the last whole frame are never played: 10 bytes with 4-byte frames count as 2.
    return static_cast<uint32_t>(samples_->bytes.size() / format_.block_align);
}

ResultCode SoundBuffer::check_control(uint32_t flag) const
{
    return (flags_ & flag) ? DS_OK : DSERR_CONTROLUNAVAIL;
}

} // namespace platform
