// The application's registry settings: typed access below its key and the
// framework's own settings written at shutdown and read at start-up.
#include "framework/app/VornAppBase.h"

#include "framework/app/AppRegistry.h"
#include "framework/app/util/StringUtils.h"
#include "platform/system/RegistryNode.h"

#include <algorithm>
#include <cmath>

namespace Vorn {

namespace {

// Volumes are kept as hundredths, truncated toward zero (0.29 gives 28).
int VolumeToHundredths(double volume)
{
    const double hundredths = volume * 100.0;
    // The test stands before the cast because converting a NaN, an infinity or a value beyond the
    // range of int is undefined behaviour. Such a volume is stored as 0; 1e9 still fits a 32-bit
    // int.
    if (!std::isfinite(hundredths) || std::fabs(hundredths) > 1e9)
        return 0;
    return static_cast<int>(hundredths);
}

} // namespace

// While a demo plays the store is not touched: the recorded answers stand in.
bool VornAppBase::RegWriteValue(const std::string& name, uint32_t type, const void* data, uint32_t length)
{
    // Without a key the write fails before the demo is asked or told. RegReadValueUnder tests in
    // the same order, so recording and playback both pass over such calls.
    if (mRegKey.empty())
        return false;
    if (mPlayingDemo)
        return ReadDemoRegistryWrite();
    const bool success = AppRegistry::WriteValue(mRegKey, name, type, data, length);
    RecordDemoRegistryWrite(success);
    return success;
}

bool VornAppBase::RegWriteText(const std::string& name, const std::string& text)
{
    return RegWriteValue(name, platform::REG_SZ, text.data(), static_cast<uint32_t>(text.size()));
}

bool VornAppBase::RegWriteInt(const std::string& name, int value)
{
    return RegWriteValue(name, platform::REG_DWORD, &value, sizeof value);
}

bool VornAppBase::RegWriteBool(const std::string& name, bool value)
{
    return RegWriteInt(name, value ? 1 : 0);
}

void VornAppBase::RegRemoveValue(const std::wstring& name)
{
    AppRegistry::RemoveValue(mRegKey, NarrowString(name));
}

bool VornAppBase::RegReadValue(const std::string& name, uint32_t* type, void* data, uint32_t& length)
{
    return RegReadValueUnder(name, type, data, length, platform::HKEY_CURRENT_USER);
}

// On entry length holds the size of the caller's buffer, as RegReadInt shows. While a demo plays,
// type, data and length are filled from the recording.
bool VornAppBase::RegReadValueUnder(const std::string& name, uint32_t* type, void* data, uint32_t& length,
                                    platform::RegistryRoot root)
{
    if (mRegKey.empty())
        return false;
    if (mPlayingDemo)
        return ReadDemoRegistryRead(type, data, length);
    // A local takes the type, so that the recording gets it even when the caller passes a null
    // type, and the caller's variable stays as it was after a failed read.
    uint32_t readType = 0;
    const bool success = AppRegistry::ReadValueUnder(mRegKey, name, &readType, data, length, root);
    if (success && type != nullptr)
        *type = readType;
    RecordDemoRegistryRead(success, readType, data, data != nullptr ? length : 0);
    return success;
}

// Sets value only when the read succeeds and the entry is a REG_DWORD. Callers can therefore pass
// a variable that already holds its default.
bool VornAppBase::RegReadInt(const std::string& name, int& value)
{
    uint32_t type = 0;
    int read = 0;
    uint32_t length = sizeof read;
    if (!RegReadValue(name, &type, &read, length) || type != platform::REG_DWORD)
        return false;
    value = read;
    return true;
}

bool VornAppBase::RegReadBool(const std::string& name, bool& value)
{
    int read = 0;
    if (!RegReadInt(name, read))
        return false;
    value = read != 0;
    return true;
}

bool VornAppBase::RegistryWriteString(const std::string& valuePath, const std::string& text)
{
    return RegWriteText(valuePath, text);
}

void VornAppBase::SaveRegistrySettings()
{
    // LoadRegistrySettings divides by 100 again: 0.5 is stored as 50 and comes back as 0.5.
    RegWriteInt("MusicVolume", VolumeToHundredths(mMusicVolume));
    RegWriteInt("SfxVolume", VolumeToHundredths(mSfxVolume));
    // Muting that only follows the lost focus is not kept.
    RegWriteInt("Muted", mMuteCount > mAutoMuteCount ? 1 : 0);
    RegWriteInt("ScreenMode", mIsWindowed ? 0 : 1);
    RegWriteInt("PreferredX", mPreferredX);
    RegWriteInt("PreferredY", mPreferredY);
    RegWriteInt("CustomCursors", mCustomCursorsEnabled ? 1 : 0);
    // Takes back the 1 that LoadRegistrySettings writes at start-up outside screen-saver mode. A
    // run that ends without coming here leaves the 1 in place.
    RegWriteInt("InProgress", 0);
    RegWriteBool("WaitForVSync", mWaitForVSync);
}

void VornAppBase::LoadRegistrySettings()
{
    mRegistryRead = true;
    // The present key is passed along as the default. This step must come before the reads, since
    // they all look below mRegKey.
    mRegKey = NarrowString(LookupText(FrameworkTexts::REGISTRY_KEY, WidenString(mRegKey)));
    if (mRegKey.empty())
        return;

    int value = 0;
    if (RegReadInt("MusicVolume", value))
        mMusicVolume = value / 100.0;
    if (RegReadInt("SfxVolume", value))
        mSfxVolume = value / 100.0;
    // A damaged count must not leave the mute count below 0.
    if (RegReadInt("Muted", value))
        mMuteCount = std::max(value, 0);
    if (RegReadInt("ScreenMode", value))
        mIsWindowed = value == 0;
    // The members are passed directly: a missing or wrongly typed entry leaves the preferred
    // position unchanged.
    RegReadInt("PreferredX", mPreferredX);
    RegReadInt("PreferredY", mPreferredY);
    if (RegReadInt("CustomCursors", value))
        EnableCustomCursors(value != 0);
    RegReadBool("WaitForVSync", mWaitForVSync);
    if (!mScreenSaverMode)
        RegWriteInt("InProgress", 1);
}

} // namespace Vorn
