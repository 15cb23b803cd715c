/*
 * Plays one duplicated buffer and turns volume, pan and pitch settings into calls on it. The
 * volume and pan setters store their part and push the combined value at once, so a change is
 * heard during play. The owner polls IsReleased to learn when the instance can be discarded, and
 * that poll is also what releases an auto-release instance whose play has ended.
 */
#include "framework/sound/DSoundInstance.h"

#include "framework/sound/DSoundManager.h"

#include "platform/window/MessageBox.h"
#include "platform/sound/SoundBuffer.h"
#include "platform/sound/SoundDevice.h"
#include "platform/sound/SoundFlags.h"
#include "platform/sound/SoundResults.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace Vorn {

namespace {

// The twelfth root of two, so twelve steps double the frequency: SetPitch(12) on a 22050 Hz sound
// asks for 44100 Hz.
constexpr double kSemitone = 1.0594630943592953;

std::string ResultName(platform::ResultCode result)
{
    switch (result) {
    case platform::DSERR_ALLOCATED: return "DSERR_ALLOCATED";
    case platform::DSERR_INVALIDCALL: return "DSERR_INVALIDCALL";
    case platform::DSERR_INVALIDPARAM: return "DSERR_INVALIDPARAM";
    case platform::DSERR_OUTOFMEMORY: return "DSERR_OUTOFMEMORY";
    case platform::DSERR_UNINITIALIZED: return "DSERR_UNINITIALIZED";
    default: break;
    }
    char code[16];
    std::snprintf(code, sizeof code, "0x%08X", unsigned(result));
    return code;
}

// The program cannot play sounds it has loaded: say so and end.
[[noreturn]] void ExitOnDuplicateFailure(platform::ResultCode result)
{
    platform::message_box(nullptr, "Can't duplicate a sound buffer: " + ResultName(result), "Hey", platform::MB_OK);
    std::exit(EXIT_FAILURE);
}

} // namespace

DSoundInstance::DSoundInstance(DSoundManager& manager, const std::shared_ptr<platform::SoundBuffer>& source)
    : m_manager(manager)
{
    if (source) {
        const platform::ResultCode result = source->duplicate(m_buffer);
        if (platform::failed(result))
            ExitOnDuplicateFailure(result);
        // SetPitch scales from this stored rate, not from the current one, so repeated calls do
        // not add up.
        m_buffer->get_frequency(m_defaultFrequency);
    }
    ApplyVolume();
}

DSoundInstance::~DSoundInstance() = default;

void DSoundInstance::Release()
{
    Stop();
    m_released = true;
}

void DSoundInstance::SetDefaultVolume(double volume)
{
    m_baseVolume = volume;
    ApplyVolume();
}

void DSoundInstance::SetDefaultPan(int pan)
{
    m_basePan = pan;
    ApplyPan();
}

void DSoundInstance::SetPitch(double steps)
{
    if (!m_buffer)
        return;
    double frequency = m_defaultFrequency * std::pow(kSemitone, steps);
    // std::clamp lets NaN through, and converting NaN to an integer is undefined, so it is
    // replaced before both.
    if (std::isnan(frequency))
        frequency = m_defaultFrequency;
    frequency = std::clamp(frequency, double(platform::DSBFREQUENCY_MIN), double(platform::DSBFREQUENCY_MAX));
    m_buffer->set_frequency(uint32_t(frequency));
}

void DSoundInstance::SetVolume(double volume)
{
    m_volume = volume;
    ApplyVolume();
}

void DSoundInstance::SetPan(int pan)
{
    m_pan = pan;
    ApplyPan();
}

bool DSoundInstance::Play(bool looping, bool autoRelease)
{
    // Stop clears m_autoRelease, so it has to run before the new setting is stored.
    Stop();
    // Set even without a buffer: a silent auto-release instance then counts as finished at the
    // next IsReleased and frees its slot.
    m_hasPlayed = true;
    m_autoRelease = autoRelease;
    if (!m_buffer)
        return false;
    return !platform::failed(m_buffer->play(looping ? platform::DSBPLAY_LOOPING : 0));
}

void DSoundInstance::Stop()
{
    if (!m_buffer)
        return;
    StopKeepingAutoRelease();
    m_autoRelease = false;
}

void DSoundInstance::StopKeepingAutoRelease()
{
    if (!m_buffer)
        return;
    m_buffer->stop();
    m_buffer->set_current_position(0);
}

bool DSoundInstance::IsPlaying()
{
    uint32_t status = 0;
    return m_hasPlayed && m_buffer && !platform::failed(m_buffer->get_status(status)) &&
           (status & platform::DSBSTATUS_PLAYING) != 0;
}

bool DSoundInstance::IsReleased()
{
    // m_hasPlayed keeps an instance that was created but not yet started from looking finished.
    if (!m_released && m_autoRelease && m_hasPlayed && !IsPlaying())
        Release();
    return m_released;
}

double DSoundInstance::GetVolume()
{
    return m_volume;
}

void DSoundInstance::ApplyVolume()
{
    // The three factors are multiplied before the conversion: 0.5 base, 0.5 instance and 1.0
    // effects give 0.25, which becomes -1138.
    if (m_buffer)
        m_buffer->set_volume(DSoundManager::VolumeToDecibels(m_baseVolume * m_volume * m_manager.EffectsVolume()));
}

void DSoundInstance::ApplyPan()
{
    // Unclamped: a sum outside the pan range is refused and the previous pan stays.
    if (m_buffer)
        m_buffer->set_pan(int32_t(std::clamp<int64_t>(int64_t(m_basePan) + m_pan, INT32_MIN, INT32_MAX)));
}

} // namespace Vorn
