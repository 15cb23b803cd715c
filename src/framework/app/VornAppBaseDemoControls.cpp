// The keys that steer demo playback, and the fast-forward that carries out
// their jumps.

#include "framework/app/VornAppBase.h"

#include "framework/app/AppRegistry.h"
#include "framework/app/util/StringUtils.h"
#include "platform/system/Clock.h"
#include "platform/system/RegistryNode.h"

#include <algorithm>
#include <cstdint>

namespace Vorn {

namespace {

constexpr const char* kJumpTimeValue = "DemoJumpTime";
constexpr size_t kMaxJumpTimeText = 499;
constexpr size_t kMaxStoredJumpTime = 999;

} // namespace

void VornAppBase::HandleDemoPlaybackKey(char16_t character)
{
    switch (character) {
    case u'+': mUpdateSpeed *= 1.5; break;
    case u'-': mUpdateSpeed /= 1.5; break;
    case u'=': mUpdateSpeed = 1.0; break;
    case u'P':
    case u'p':
        mDemoPaused = !mDemoPaused;
        ResetClock(); // the pause is no elapsed time
        break;
    case u'N':
    case u'n':
        mDemoTargetUpdateCount = mUpdateCount + 1;
        mDemoSingleStep = true;
        break;
    case u'M':
    case u'm': mDemoRunOn = true; break;
    case u'0': mDemoTargetUpdateCount = mDemoEndUpdateCount; break;
    case u'4': mDemoTargetUpdateCount = DemoUpdateBeforeEnd(120); break;
    case u'5': mDemoTargetUpdateCount = DemoUpdateBeforeEnd(90); break;
    case u'6': mDemoTargetUpdateCount = DemoUpdateBeforeEnd(60); break;
    case u'7': mDemoTargetUpdateCount = DemoUpdateBeforeEnd(30); break;
    case u'8': mDemoTargetUpdateCount = DemoUpdateBeforeEnd(10); break;
    case u'9': mDemoTargetUpdateCount = DemoUpdateBeforeEnd(5); break;
    case u'L':
    case u'l': ShowMarkerList(); break;
    case u'J':
    case u'j': ShowJumpToTime(); break;
    case u'S':
    case u's': ToggleDemoSound(); break;
    default: break;
    }
}

int VornAppBase::DemoUpdateBeforeEnd(int seconds) const
{
    if (mFrameTime <= 0)
        return mDemoEndUpdateCount;
    const int64_t updates = static_cast<int64_t>(seconds) * 1000 / mFrameTime;
    return static_cast<int>(std::max<int64_t>(mDemoEndUpdateCount - updates, INT32_MIN));
}

bool VornAppBase::RunDemoFastForward(float perStepFraction)
{
    if (!mPlayingDemo)
        return false;
    // Once a second of real time, and after a single step's update, the
    // frame of the update before, only when the application left it
    // undrawn, as the real-time step draws: an application that draws its
    // own frames after its ticks and clears the flag between them (drawing
    // moves its animations on) gets no frame at a moment of the machine's
    // choosing.
    if (mUpdatedSinceDraw) {
        const uint32_t now = platform::time_get_time();
        const bool stepped = mDemoSingleStep && mUpdateCount >= mDemoTargetUpdateCount;
        if (platform::elapsed_ms(mLastFastForwardDraw, now) > 999 || stepped) {
            mLastFastForwardDraw = now;
            DrawFrame();
        }
    }
    if (mUpdateCount >= mDemoTargetUpdateCount && !mDemoRunOn) {
        mDemoSingleStep = false; // its update has run
        if (mMutedForFastForward) {
            mMutedForFastForward = false;
            StopAllSounds();
            Unmute(true);
        }
        return false;
    }
    if (!mMutedForFastForward && !mDemoSingleStep) {
        mMutedForFastForward = true;
        Mute(true);
    }

    // The passes of the real-time step, only without waiting: the pump
    // applies the demo's events, one pass runs an update and the next its
    // fractional updates. What the application does after each pass (its
    // game ticks, its frames) so sees the updates as the recording did.
    const int before = mUpdateCount;
    if (mStepState == STEP_UPDATED) {
        mStepState = STEP_DONE;
        RunFractionalUpdates(perStepFraction);
    } else {
        mStepState = STEP_DONE;
        if (mShutdown)
            return true;
        ResetClock();
        if (GatedFrameUpdate())
            mStepState = STEP_UPDATED;
    }
    if (mUpdateCount != before)
        mUpdatedSinceDraw = true;
    return true;
}

std::vector<std::pair<std::wstring, int>> VornAppBase::DemoMarkerEntries() const
{
    std::vector<std::pair<std::wstring, int>> entries;
    for (const DemoFile::Marker& marker : mDemoMarkers) {
        if (marker.mUpdate <= mUpdateCount)
            continue;
        const int64_t seconds = static_cast<int64_t>(mDemoEndUpdateCount - marker.mUpdate) * mFrameTime / 1000;
        const std::string text = FormatString("%s (%02d:%02d:%02d)", marker.mName.c_str(),
                                              static_cast<int>(seconds / 3600), static_cast<int>(seconds / 60 % 60),
                                              static_cast<int>(seconds % 60));
        entries.emplace_back(WidenString(text), marker.mUpdate);
    }
    return entries;
}

void VornAppBase::JumpToDemoMarker(int update)
{
    if (update > mUpdateCount)
        mDemoTargetUpdateCount = update;
}

int VornAppBase::ParseDemoJumpTime(std::string_view text)
{
    int64_t total = 0;
    size_t from = 0;
    while (from <= text.size()) {
        const size_t colon = std::min(text.find(':', from), text.size());
        int64_t number = 0;
        for (size_t i = from; i < colon && text[i] >= '0' && text[i] <= '9'; ++i)
            number = std::min<int64_t>(number * 10 + (text[i] - '0'), INT32_MAX);
        total = std::min<int64_t>(total * 60 + number, INT32_MAX);
        from = colon + 1;
    }
    return static_cast<int>(total);
}

void VornAppBase::JumpToDemoTime(const std::string& text)
{
    const std::string kept = text.substr(0, kMaxJumpTimeText);
    // Kept with its terminator, outside the demo.
    AppRegistry::WriteValue(mRegKey, kJumpTimeValue, platform::REG_SZ, kept.c_str(),
                            static_cast<uint32_t>(kept.size() + 1));
    const int seconds = ParseDemoJumpTime(kept);
    mDemoTargetUpdateCount = DemoUpdateBeforeEnd(seconds == INT32_MAX ? seconds : seconds + 1);
}

std::string VornAppBase::StoredDemoJumpTime()
{
    char text[kMaxStoredJumpTime + 1] = {};
    uint32_t length = kMaxStoredJumpTime;
    uint32_t type = 0;
    if (!AppRegistry::ReadValueUnder(mRegKey, kJumpTimeValue, &type, text, length, platform::HKEY_CURRENT_USER) ||
        type != platform::REG_SZ)
        return {};
    return std::string(text, std::find(text, text + length, '\0'));
}

void VornAppBase::ToggleDemoSound()
{
    if (GetMusicVolume() != 0) {
        mSavedMusicVolume = GetMusicVolume();
        SetMusicVolume(0);
    } else {
        SetMusicVolume(mSavedMusicVolume);
    }
    if (GetSfxVolume() != 0) {
        mSavedSfxVolume = GetSfxVolume();
        SetSfxVolume(0);
    } else {
        SetSfxVolume(mSavedSfxVolume);
    }
}

} // namespace Vorn
