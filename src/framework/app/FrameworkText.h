#pragma once

namespace Vorn {

// A framework text id with the default its callers pass to LookupText.
// An application replaces a text by storing its own under the id before
// the text is shown.
struct FrameworkText
{
    const char* mId;
    const wchar_t* mDefault;
};

namespace FrameworkTexts {

inline constexpr FrameworkText FATAL_ERROR{"FATAL_ERROR", L"FATAL ERROR"};
inline constexpr FrameworkText INVALID_COMMANDLINE_PARAM{"INVALID_COMMANDLINE_PARAM",
                                                         L"Invalid command line parameter: "};
inline constexpr FrameworkText FAILED_INIT_DIRECTDRAW{"FAILED_INIT_DIRECTDRAW", L"Failed to initialize DirectDraw: "};
inline constexpr FrameworkText PLEASE_SET_COLOR_DEPTH{"PLEASE_SET_COLOR_DEPTH",
                                                      L"Please set your desktop color depth to 16 bit."};
inline constexpr FrameworkText YOU_NEED_DIRECTX{"YOU_NEED_DIRECTX", L"You need DirectX"};
inline constexpr FrameworkText APP_REQUIRES_DIRECTX{
    "APP_REQUIRES_DIRECTX",
    L"This application requires DirectX to run.  You can get DirectX at http://www.microsoft.com/directx"};
inline constexpr FrameworkText HARDWARE_ACCEL_CONFIRMATION{"HARDWARE_ACCEL_CONFIRMATION",
                                                           L"Hardware Acceleration Confirmation"};
inline constexpr FrameworkText HARDWARE_ACCEL_SWITCHED_ON{
    "HARDWARE_ACCEL_SWITCHED_ON",
    L"Hardware Acceleration was switched on during this session.\r\n"
    L"If this resulted in slower performance, it should be switched off.\r\n"
    L"Would you like to keep Hardware Acceleration switched on?"};
inline constexpr FrameworkText HARDWARE_ACCEL_NOT_WORKING{
    "HARDWARE_ACCEL_NOT_WORKING",
    L"Hardware Acceleration may not have been working correctly during this session.\r\n"
    L"If you noticed graphics problems, you may want to turn off Hardware Acceleration.\r\n"
    L"Would you like to keep Hardware Acceleration switched on?"};
// Replaces the registry key when an application stores it; its default is
// the current key.
inline constexpr const char* REGISTRY_KEY = "RegistryKey";

} // namespace FrameworkTexts

} // namespace Vorn
