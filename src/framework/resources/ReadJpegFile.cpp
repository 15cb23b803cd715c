#include "framework/resources/ImageFileReader.h"
#include "framework/resources/ImageLib.h"
#include "framework/resources/ImageLibReport.h"
#include "framework/resources/JpegErrorManager.h"

#include <jerror.h>

#include <string>
#include <vector>

namespace Vorn::ImageLib {

namespace {

constexpr size_t kBlockSize = 4096;

// A data source over the file layer, read in blocks.
struct FileSource
{
    jpeg_source_mgr base;  // first: all the library sees
    ImageFileReader* file;
    bool started;          // some bytes have been read
    JOCTET buffer[kBlockSize];
};

FileSource& SourceOf(j_decompress_ptr info)
{
    return *reinterpret_cast<FileSource*>(info->src);
}

void InitSource(j_decompress_ptr) {}

// At the end of the file an empty file is an error; otherwise the end of
// image is supplied after a warning, so a cut file still gives its top.
boolean FillInputBuffer(j_decompress_ptr info)
{
    FileSource& source = SourceOf(info);
    size_t count = source.file->Read(source.buffer, kBlockSize);
    if (count == 0) {
        if (!source.started)
            ERREXIT(info, JERR_INPUT_EMPTY);
        WARNMS(info, JWRN_JPEG_EOF);
        source.buffer[0] = 0xFF;
        source.buffer[1] = JPEG_EOI;
        count = 2;
    }
    source.started = true;
    source.base.next_input_byte = source.buffer;
    source.base.bytes_in_buffer = count;
    return TRUE;
}

void SkipInputData(j_decompress_ptr info, long count)
{
    if (count <= 0)
        return;
    jpeg_source_mgr& base = SourceOf(info).base;
    size_t left = static_cast<size_t>(count);
    while (left > base.bytes_in_buffer) {
        left -= base.bytes_in_buffer;
        FillInputBuffer(info);
    }
    base.next_input_byte += left;
    base.bytes_in_buffer -= left;
}

void TermSource(j_decompress_ptr) {}

// Destroys the decompressor however the read ends.
struct Decompressor
{
    jpeg_decompress_struct info{};

    ~Decompressor() { jpeg_destroy_decompress(&info); }
};

// Every library call of one read. What it fills lives in the caller, so
// that the long jump out of a library error skips no destructor.
bool Decode(jpeg_decompress_struct& info, JpegErrorManager& errors, FileSource& source, Image& image,
            std::vector<JSAMPLE>& row)
{
    if (setjmp(errors.jump))
        return false;
    jpeg_create_decompress(&info);
    info.src = &source.base;
    jpeg_read_header(&info, TRUE);
    if (!image.Allocate(info.image_width, info.image_height)) {
        ReportFailure(*errors.fileName, "JPEG size " + std::to_string(info.image_width) + " x " +
                                            std::to_string(info.image_height) + " is too large");
        return false;
    }
    jpeg_start_decompress(&info);
    const size_t components = static_cast<size_t>(info.output_components);
    row.resize(static_cast<size_t>(info.output_width) * components);
    while (info.output_scanline < info.output_height) {
        uint32_t* out = &image.mBits[static_cast<size_t>(info.output_scanline) * info.output_width];
        JSAMPROW rows[1] = {row.data()};
        if (jpeg_read_scanlines(&info, rows, 1) != 1) {
            ReportFailure(*errors.fileName, "JPEG rows could not be read");
            return false;
        }
        for (size_t x = 0; x < info.output_width; ++x) {
            const JSAMPLE* p = &row[x * components];
            out[x] = components == 1 ? 0xFF000000u | p[0] * 0x010101u
                                     : 0xFF000000u | p[0] << 16 | p[1] << 8 | p[2];
        }
    }
    jpeg_finish_decompress(&info);
    return true;
}

} // namespace

std::unique_ptr<Image> ReadJpegFile(const std::string& fileName)
{
    ImageFileReader file(fileName);
    if (!file.Open())
        return nullptr;
    JpegErrorManager errors;
    Decompressor decompressor;
    jpeg_decompress_struct& info = decompressor.info;
    info.err = errors.Use(fileName);
    FileSource source{};
    source.base.init_source = &InitSource;
    source.base.fill_input_buffer = &FillInputBuffer;
    source.base.skip_input_data = &SkipInputData;
    source.base.resync_to_restart = &jpeg_resync_to_restart;
    source.base.term_source = &TermSource;
    source.file = &file;
    auto image = std::make_unique<Image>();
    std::vector<JSAMPLE> row;
    if (!Decode(info, errors, source, *image, row))
        return nullptr;
    return image;
}

} // namespace Vorn::ImageLib
