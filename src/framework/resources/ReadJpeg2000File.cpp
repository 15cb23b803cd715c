/*
 * Decodes JPEG-2000 files through a codec library loaded at run time, giving opaque 32-bit pixels.
 * The library handle and its entry points sit in one shared record under a mutex: loading sets the
 * handle, the first decode looks up the entries, and freeing clears the record. A decode copies
 * the record under the lock and then works without it, so the library has to stay loaded until
 * running decodes have returned. With no codec loaded, a read gives null and reports nothing.
 */
#include "framework/resources/ImageFileReader.h"
#include "framework/resources/ImageLib.h"
#include "framework/resources/ImageLibReport.h"
#include "framework/resources/J2kCodecApi.h"
#include "framework/resources/J2kCodecModule.h"
#include "framework/resources/PakFileLayer.h"
#include "platform/system/LibraryLoader.h"

#include <bit>
#include <climits>
#include <mutex>
#include <string>

namespace Vorn::ImageLib {

namespace {

// The codec writes bytes B, G, R, A straight into the 32-bit pixels.
static_assert(std::endian::native == std::endian::little);

// The loaded codec library and its entry points, looked up on the first
// decode after each load.
struct Codec
{
    platform::LibraryModule* module = nullptr;
    // Set once a lookup was tried, whether or not it succeeded; a null module then means the codec
    // was refused.
    bool lookedUp = false;
    J2kCodec::OpenCustom openCustom = nullptr;
    J2kCodec::Close close = nullptr;
    J2kCodec::GetInfo getInfo = nullptr;
    J2kCodec::GetResolutionDimensions getResolutionDimensions = nullptr;
    J2kCodec::Decode decode = nullptr;
    J2kCodec::GetLastError getLastError = nullptr;
    J2kCodec::GetErrorStr getErrorStr = nullptr;

    // Asks the codec for its last error, so call it right after the failing call and before the
    // handle is closed.
    std::string Error() const { return std::string("JPEG-2000 error: ") + getErrorStr(getLastError()); }
};

std::mutex gCodecMutex;
Codec gCodec;

template <class F>
bool Find(F& function, const char* name)
{
    function = reinterpret_cast<F>(platform::get_proc_address(gCodec.module, name));
    return function != nullptr;
}

// Looks the entry points up once per load; a codec that lacks one or is too
// old is released, so that later decodes yield none at once. Holds the lock.
bool LookUpEntries(const std::string& fileName)
{
    if (gCodec.lookedUp)
        return gCodec.module != nullptr;
    gCodec.lookedUp = true;
    J2kCodec::GetVersion getVersion = nullptr;
    J2kCodec::OpenFile openFile = nullptr;
    // The chain stops at the first missing entry. The open-file entry only has to exist; its
    // pointer is not kept.
    const bool found = Find(getVersion, J2kCodec::kGetVersionEntry) &&
                       Find(gCodec.openCustom, J2kCodec::kOpenCustomEntry) &&
                       Find(openFile, J2kCodec::kOpenFileEntry) && Find(gCodec.close, J2kCodec::kCloseEntry) &&
                       Find(gCodec.getInfo, J2kCodec::kGetInfoEntry) &&
                       Find(gCodec.getResolutionDimensions, J2kCodec::kGetResolutionDimensionsEntry) &&
                       Find(gCodec.decode, J2kCodec::kDecodeEntry) &&
                       Find(gCodec.getLastError, J2kCodec::kGetLastErrorEntry) &&
                       Find(gCodec.getErrorStr, J2kCodec::kGetErrorStrEntry);
    if (found && getVersion() >= J2kCodec::kMinimumVersion)
        return true;
    ReportFailure(fileName, found ? "the JPEG-2000 codec is too old" : "the JPEG-2000 codec lacks an entry point");
    platform::free_library(gCodec.module);
    // The entry points found so far lead into the library just released, so the whole record is
    // cleared.
    gCodec = Codec{};
    gCodec.lookedUp = true;
    return false;
}

int SeekFile(void* file, int64_t offset)
{
    return PakSeek(static_cast<PakFile*>(file), offset, 0);
}

int ReadFile(void* buffer, int count, void* file)
{
    if (count <= 0)
        return 0;
    return static_cast<int>(PakRead(buffer, 1, static_cast<size_t>(count), static_cast<PakFile*>(file)));
}

// The reader closes the file itself.
void CloseFile(void*) {}

constexpr J2kCodec::StreamCallbacks kCallbacks{&SeekFile, &ReadFile, &CloseFile};

} // namespace

void LoadJpeg2000Library()
{
    RegisterJ2kCodecModule();
    std::lock_guard lock(gCodecMutex);
    if (!gCodec.module)
        gCodec.module = platform::load_library(J2kCodec::kModuleName);
    // Even when the library was loaded already, the next decode looks the entries up and checks
    // the version anew.
    gCodec.lookedUp = false;
}

void FreeJpeg2000Library()
{
    std::lock_guard lock(gCodecMutex);
    if (gCodec.module)
        platform::free_library(gCodec.module);
    gCodec = Codec{};
}

std::unique_ptr<Image> ReadJpeg2000File(const std::string& fileName)
{
    {
        std::lock_guard lock(gCodecMutex);
        if (!gCodec.module)
            return nullptr;
    }
    ImageFileReader file(fileName);
    if (!file.Open())
        return nullptr;
    Codec codec;
    {
        // The lock was let go while the file was opened, so the module has to be checked again.
        std::lock_guard lock(gCodecMutex);
        if (!gCodec.module || !LookUpEntries(fileName))
            return nullptr;
        codec = gCodec;
    }
    void* handle = codec.openCustom(file.File(), &kCallbacks);
    if (!handle) {
        ReportFailure(fileName, codec.Error());
        return nullptr;
    }
    // Declared after the file and the codec copy, so it is destroyed before them: on every return
    // below the handle is closed while both still exist.
    struct HandleCloser
    {
        const Codec& codec;
        void* handle;
        ~HandleCloser() { codec.close(handle); }
    } closer{codec, handle};
    int width = 0;
    int height = 0;
    int components = 0;
    // Zero means success for both calls. The second overwrites the width and height from the
    // first, and its values size the image.
    if (codec.getInfo(handle, &width, &height, &components) != 0 ||
        codec.getResolutionDimensions(handle, 0, &width, &height) != 0) {
        ReportFailure(fileName, codec.Error());
        return nullptr;
    }
    auto image = std::make_unique<Image>();
    if (!image->Allocate(width, height)) {
        ReportFailure(fileName, "JPEG-2000 size " + std::to_string(width) + " x " + std::to_string(height) +
                                    " is empty or too large");
        return nullptr;
    }
    // Keeps the byte count within int for an image of up to kMaxPixels: 1024 x 768 gives 3145728
    // bytes in rows of 4096.
    static_assert(Image::kMaxPixels <= INT_MAX / 4);
    const int size = width * height * 4;
    if (codec.decode(handle, reinterpret_cast<unsigned char*>(image->mBits.get()), size, "bpp=4,rl=0", width * 4) !=
        0) {
        ReportFailure(fileName, codec.Error());
        return nullptr;
    }
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    // Alpha is the top byte of a pixel, so whatever the codec stored there becomes 255: 0x00123456
    // turns into 0xFF123456.
    for (size_t i = 0; i < count; ++i)
        image->mBits[i] |= 0xFF000000u;
    return image;
}

} // namespace Vorn::ImageLib
