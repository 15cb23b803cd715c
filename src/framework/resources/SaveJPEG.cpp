/*
 * Encodes a picture as JPEG in memory and then writes the result with one atomic file write, so a
 * failed encoding never touches the file. SaveJPEG sets up the error manager, the compressor and a
 * destination, and Encode makes the compression calls under one setjmp. The library hands full
 * blocks to the destination's callbacks, which append them to a string. Errors raised in those
 * callbacks leave through the library's error exit and end in Encode's false.
 */
#include "framework/resources/ImageLib.h"
#include "framework/resources/ImageLibReport.h"
#include "framework/resources/JpegErrorManager.h"
#include "platform/files/FileSystem.h"

#include <jerror.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace Vorn::ImageLib {

namespace {

constexpr int kQuality = 80;
constexpr size_t kBlockSize = 4096;

// A destination that collects the compressed bytes in memory, so that the
// file is only written once the whole picture is encoded.
struct MemoryDestination
{
    jpeg_destination_mgr base;  // first: all the library sees
    std::string* bytes;
    JOCTET buffer[kBlockSize];
};

MemoryDestination& DestinationOf(j_compress_ptr info)
{
    // Valid because base is the first member and info->dest is set to the address of that base.
    return *reinterpret_cast<MemoryDestination*>(info->dest);
}

bool Append(std::string& bytes, const JOCTET* data, size_t count)
{
    // An exception must not travel through the library's C frames, so running out of memory
    // becomes false and the callbacks raise a library error instead.
    try {
        bytes.append(reinterpret_cast<const char*>(data), count);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

void InitDestination(j_compress_ptr info)
{
    MemoryDestination& destination = DestinationOf(info);
    destination.base.next_output_byte = destination.buffer;
    destination.base.free_in_buffer = kBlockSize;
}

boolean EmptyOutputBuffer(j_compress_ptr info)
{
    MemoryDestination& destination = DestinationOf(info);
    // The library calls this when the buffer is full and expects all of it to be taken, whatever
    // free_in_buffer says.
    if (!Append(*destination.bytes, destination.buffer, kBlockSize))
        ERREXIT(info, JERR_OUT_OF_MEMORY);
    InitDestination(info);
    return TRUE;
}

void TermDestination(j_compress_ptr info)
{
    MemoryDestination& destination = DestinationOf(info);
    // Only the used part of the last block is added: with 4000 of 4096 bytes free, 96 are
    // appended.
    if (!Append(*destination.bytes, destination.buffer, kBlockSize - destination.base.free_in_buffer))
        ERREXIT(info, JERR_OUT_OF_MEMORY);
}

// Destroys the compressor however the write ends.
struct Compressor
{
    // Zeroed so that destroying it is harmless even if it was never created.
    jpeg_compress_struct info{};

    ~Compressor() { jpeg_destroy_compress(&info); }
};

// Every library call of one write; see Decode in ReadJpegFile.cpp.
bool Encode(jpeg_compress_struct& info, JpegErrorManager& errors, const Image& image,
            MemoryDestination& destination, std::vector<JSAMPLE>& row)
{
    // Library errors come back here. The jump skips destructors, so the row buffer and the other
    // owning objects live in the caller.
    if (setjmp(errors.jump))
        return false;
    jpeg_create_compress(&info);
    info.dest = &destination.base;
    info.image_width = static_cast<JDIMENSION>(image.mWidth);
    info.image_height = static_cast<JDIMENSION>(image.mHeight);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so it is set before; the quality comes after, or the
    // defaults would overwrite it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, kQuality, TRUE);
    jpeg_start_compress(&info, TRUE);
    row.resize(static_cast<size_t>(image.mWidth) * 3);
    while (info.next_scanline < info.image_height) {
        const uint32_t* in = &image.mBits[static_cast<size_t>(info.next_scanline) * image.mWidth];
        for (size_t x = 0; x < static_cast<size_t>(image.mWidth); ++x) {
            // Pixel 0xFF102030 gives the bytes 0x10, 0x20, 0x30; the alpha byte is dropped.
            row[x * 3] = static_cast<JSAMPLE>(in[x] >> 16);
            row[x * 3 + 1] = static_cast<JSAMPLE>(in[x] >> 8);
            row[x * 3 + 2] = static_cast<JSAMPLE>(in[x]);
        }
        JSAMPROW rows[1] = {row.data()};
        // Advances next_scanline, which is what ends the loop.
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    return true;
}

} // namespace

bool SaveJPEG(std::string_view fileName, const Image& image)
{
    ClearLastError();
    const std::string name(fileName);
    if (image.mWidth <= 0 || image.mHeight <= 0 || !image.mBits) {
        ReportFailure(name, "cannot save a picture without pixels");
        return false;
    }
    JpegErrorManager errors;
    // Declared after errors, so it is destroyed first, while info.err still points to a live
    // object.
    Compressor compressor;
    jpeg_compress_struct& info = compressor.info;
    // Must be set before jpeg_create_compress, which may itself report an error through it.
    info.err = errors.Use(name);
    std::string bytes;
    MemoryDestination destination{};
    destination.base.init_destination = &InitDestination;
    destination.base.empty_output_buffer = &EmptyOutputBuffer;
    destination.base.term_destination = &TermDestination;
    destination.bytes = &bytes;
    std::vector<JSAMPLE> row;
    if (!Encode(info, errors, image, destination, row))
        return false;
    if (!platform::write_file_atomic(name, bytes)) {
        ReportFailure(name, std::string("cannot be written: ") + std::strerror(errno));
        return false;
    }
    return true;
}

} // namespace Vorn::ImageLib
