/*
 * Implements the function table of a JPEG-2000 codec library on top of J2kDecoder and registers it
 * with the platform's library loader. An open call gathers the entire stream in memory, has its
 * header parsed and returns the decoder as an untyped handle. The info and decode calls cast that
 * handle back, and Close deletes it. Failures come back as a code or a null handle, with the code
 * also kept per thread for GetLastError.
 */
#include "framework/resources/J2kCodecModule.h"

#include "framework/resources/J2kCodecApi.h"
#include "framework/resources/J2kDecoder.h"
#include "platform/files/FileHandle.h"
#include "platform/system/LibraryLoader.h"

#include <climits>
#include <cstdint>
#include <string_view>
#include <vector>

namespace Vorn {

namespace {

constexpr int kReadChunk = 64 * 1024;

// Set by Fail and reset only by a successful open, so a later call that succeeds leaves an earlier
// error code readable.
thread_local int tLastError = J2kCodec::kNoError;

int Fail(int error)
{
    tLastError = error;
    return error;
}

// Ownership leaves the unique_ptr here: the raw pointer is the caller's handle and must go back
// through Close.
J2kDecoder* OpenBytes(std::vector<unsigned char> bytes)
{
    auto decoder = J2kDecoder::Open(std::move(bytes));
    if (!decoder) {
        Fail(J2kCodec::kNotJpeg2000);
        return nullptr;
    }
    tLastError = J2kCodec::kNoError;
    return decoder.release();
}

// Reads the stream to its end, in chunks, so that only bytes that are
// really there are held. False when a read fails.
bool ReadAll(void* file, const J2kCodec::StreamCallbacks& callbacks, std::vector<unsigned char>& bytes)
{
    // Seeking is optional; without it reading starts wherever the stream stands. A nonzero result
    // counts as failure.
    if (callbacks.seek && callbacks.seek(file, 0) != 0)
        return false;
    for (;;) {
        const size_t at = bytes.size();
        // Checked before growing, so the total size stays within the range of an int.
        if (at > static_cast<size_t>(INT_MAX - kReadChunk))
            return false;
        bytes.resize(at + kReadChunk);
        const int count = callbacks.read(bytes.data() + at, kReadChunk, file);
        if (count < 0)
            return false;
        // Drops the unused part of the chunk. A read of 1000 bytes leaves at + 1000, and the next
        // round appends there; a short read is not the end, only a count of 0 is.
        bytes.resize(at + static_cast<size_t>(count));
        if (count == 0)
            return true;
    }
}

// Adapts FileHandle to the read callback: 0 bytes ends ReadAll, and -1 makes it fail.
int ReadFileHandle(void* buffer, int count, void* file)
{
    size_t done = 0;
    if (!static_cast<platform::FileHandle*>(file)->read(buffer, static_cast<size_t>(count), done))
        return -1;
    return static_cast<int>(done);
}

int GetVersion()
{
    return J2kCodec::kVersion;
}

void* OpenCustom(void* file, const J2kCodec::StreamCallbacks* callbacks)
{
    // Arguments refused here return before the close callback, so the file is left open for the
    // caller.
    if (!callbacks || !callbacks->read) {
        Fail(J2kCodec::kBadArgument);
        return nullptr;
    }
    std::vector<unsigned char> bytes;
    const bool read = ReadAll(file, *callbacks, bytes);
    // Runs whether or not reading succeeded; the decoder works from the bytes in memory and needs
    // the file no more.
    if (callbacks->close)
        callbacks->close(file);
    if (!read) {
        Fail(J2kCodec::kNotJpeg2000);
        return nullptr;
    }
    return OpenBytes(std::move(bytes));
}

void* OpenFile(const char* fileName)
{
    platform::FileHandle file;
    if (!fileName || !file.open(fileName, platform::open_mode::kIn | platform::open_mode::kBinary)) {
        Fail(J2kCodec::kBadArgument);
        return nullptr;
    }
    // No seek, since the file has just been opened, and no close, since the handle is a local of
    // this function. It only has to last until OpenCustom returns.
    const J2kCodec::StreamCallbacks callbacks{nullptr, &ReadFileHandle, nullptr};
    return OpenCustom(&file, &callbacks);
}

// The handle must come from OpenCustom or OpenFile and is dead afterwards.
int Close(void* image)
{
    if (!image)
        return Fail(J2kCodec::kBadArgument);
    delete static_cast<J2kDecoder*>(image);
    return J2kCodec::kNoError;
}

int GetInfo(void* image, int* width, int* height, int* components)
{
    if (!image || !width || !height || !components)
        return Fail(J2kCodec::kBadArgument);
    const auto& decoder = *static_cast<const J2kDecoder*>(image);
    *width = decoder.Width();
    *height = decoder.Height();
    *components = decoder.Components();
    return J2kCodec::kNoError;
}

int GetResolutionDimensions(void* image, int resolution, int* width, int* height)
{
    if (!image || !width || !height || resolution < 0 || resolution > 30)
        return Fail(J2kCodec::kBadArgument);
    const auto& decoder = *static_cast<const J2kDecoder*>(image);
    // Each level halves the size, rounding up: a width of 1001 at resolution 3 gives (1001 + 7) /
    // 8 = 126. The 64-bit scale keeps the sum from overflowing for widths near the int limit.
    const int64_t scale = int64_t{1} << resolution;
    *width = static_cast<int>((decoder.Width() + scale - 1) / scale);
    *height = static_cast<int>((decoder.Height() + scale - 1) / scale);
    return J2kCodec::kNoError;
}

// Only full-resolution pictures of 4-byte pixels are made.
bool OptionsSupported(std::string_view options)
{
    // Takes one comma-separated option per round. "bpp=4,rl=0" passes, as do an empty list and a
    // trailing comma, but an empty option between two commas is refused.
    while (!options.empty()) {
        const size_t comma = options.find(',');
        const std::string_view option = options.substr(0, comma);
        if (option != "bpp=4" && option != "rl=0")
            return false;
        options = comma == std::string_view::npos ? std::string_view() : options.substr(comma + 1);
    }
    return true;
}

int Decode(void* image, unsigned char* buffer, int size, const char* options, int pitch)
{
    // Positive values are required because both are cast to size_t below, where a negative one
    // would turn huge.
    if (!image || !buffer || size <= 0 || pitch <= 0)
        return Fail(J2kCodec::kBadArgument);
    if (options && !OptionsSupported(options))
        return Fail(J2kCodec::kBadOptions);
    auto& decoder = *static_cast<J2kDecoder*>(image);
    // The decoder answers false both for a short buffer and for bad data, which is why
    // kDecodeFailed has a text naming both.
    if (!decoder.Decode(buffer, static_cast<size_t>(size), static_cast<size_t>(pitch)))
        return Fail(J2kCodec::kDecodeFailed);
    return J2kCodec::kNoError;
}

int GetLastError()
{
    return tLastError;
}

const char* GetErrorStr(int error)
{
    switch (error) {
    case J2kCodec::kNoError:
        return "no error";
    case J2kCodec::kBadArgument:
        return "bad argument";
    case J2kCodec::kNotJpeg2000:
        return "not a JPEG-2000 stream";
    case J2kCodec::kDecodeFailed:
        return "the image data is damaged or the buffer too small";
    case J2kCodec::kBadOptions:
        return "unsupported decoding options";
    default:
        return "unknown error";
    }
}

// F is named explicitly at each use, so the compiler checks the function against the signature
// declared in the API before the cast erases its type.
template <class F>
platform::ProcAddress Entry(F function)
{
    return reinterpret_cast<platform::ProcAddress>(function);
}

} // namespace

void RegisterJ2kCodecModule()
{
    platform::register_builtin_module(
        J2kCodec::kModuleName,
        {
            {J2kCodec::kGetVersionEntry, Entry<J2kCodec::GetVersion>(&GetVersion)},
            {J2kCodec::kOpenCustomEntry, Entry<J2kCodec::OpenCustom>(&OpenCustom)},
            {J2kCodec::kOpenFileEntry, Entry<J2kCodec::OpenFile>(&OpenFile)},
            {J2kCodec::kCloseEntry, Entry<J2kCodec::Close>(&Close)},
            {J2kCodec::kGetInfoEntry, Entry<J2kCodec::GetInfo>(&GetInfo)},
            {J2kCodec::kGetResolutionDimensionsEntry, Entry<J2kCodec::GetResolutionDimensions>(&GetResolutionDimensions)},
            {J2kCodec::kDecodeEntry, Entry<J2kCodec::Decode>(&Decode)},
            {J2kCodec::kGetLastErrorEntry, Entry<J2kCodec::GetLastError>(&GetLastError)},
            {J2kCodec::kGetErrorStrEntry, Entry<J2kCodec::GetErrorStr>(&GetErrorStr)},
        });
}

} // namespace Vorn
