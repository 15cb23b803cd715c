#pragma once

#include <cstdint>

// The calls of the JPEG-2000 codec library "j2k-codec.dll" (built into this
// program, J2kCodecModule.h), shared by the codec and the image reader. Every
// entry point is looked up by its name.
namespace Vorn::J2kCodec {

constexpr const char* kModuleName = "j2k-codec.dll";
// The oldest codec version the reader accepts, and the built-in one's.
constexpr int kMinimumVersion = 0x120000;
constexpr int kVersion = 0x120000;

// The entry points' names.
constexpr const char* kGetVersionEntry = "_J2K_getVersion@0";
constexpr const char* kOpenCustomEntry = "_J2K_OpenCustom@8";
constexpr const char* kOpenFileEntry = "_J2K_OpenFile@4";
constexpr const char* kCloseEntry = "_J2K_Close@4";
constexpr const char* kGetInfoEntry = "_J2K_GetInfo@16";
constexpr const char* kGetResolutionDimensionsEntry = "_J2K_GetResolutionDimensions@16";
constexpr const char* kDecodeEntry = "_J2K_Decode@20";
constexpr const char* kGetLastErrorEntry = "_J2K_getLastError@0";
constexpr const char* kGetErrorStrEntry = "_J2K_getErrorStr@4";

// The stream routines handed to "_J2K_OpenCustom@8", each given the
// caller's file handle.
struct StreamCallbacks
{
    // Moves to `offset` from the start; 0 when it could.
    int (*seek)(void* file, int64_t offset);
    // Reads up to `count` bytes; the number read, 0 at the end.
    int (*read)(void* buffer, int count, void* file);
    // The codec is done with the stream.
    void (*close)(void* file);
};

// Results of the calls: 0 success, else one of these (also given by
// "_J2K_getLastError@0"; "_J2K_getErrorStr@4" gives their texts).
enum Error : int
{
    kNoError = 0,
    kBadArgument = 1,
    kNotJpeg2000 = 2,
    kDecodeFailed = 3,
    kBadOptions = 4,
};

using GetVersion = int (*)();
// An image handle, or null.
using OpenCustom = void* (*)(void* file, const StreamCallbacks* callbacks);
using OpenFile = void* (*)(const char* fileName);
using Close = int (*)(void* image);
// Width, height and number of components of the full picture.
using GetInfo = int (*)(void* image, int* width, int* height, int* components);
// The size at a resolution level: 0 is the full picture, each level halves.
using GetResolutionDimensions = int (*)(void* image, int resolution, int* width, int* height);
// Decodes into `buffer` of `size` bytes, rows `pitch` bytes apart; options
// "bpp=4" (pixels of 4 bytes B, G, R, A) and "rl=0" (full resolution).
using Decode = int (*)(void* image, unsigned char* buffer, int size, const char* options, int pitch);
using GetLastError = int (*)();
using GetErrorStr = const char* (*)(int error);

} // namespace Vorn::J2kCodec
