/*
 * Builds picture files in memory, or on disk for JPEG-2000, from raw samples, and converts between
 * pixel vectors and picture records. TGA bytes are laid out by hand, while PNG, JPEG and JPEG-2000
 * go through their libraries' encoders. For GIF there are only the building blocks: LzwCodes turns
 * indices into codes, PackCodes turns those into bytes, and SubBlocks cuts bytes into the chunks a
 * GIF stores.
 */
#include "ImageTestFiles.h"

#include <png.h>

#include <cstdio>
#include <jpeglib.h>
#include <map>
#include <openjpeg.h>
#include <stdexcept>

namespace imagetest {

std::vector<uint32_t> PixelsOf(const std::unique_ptr<Vorn::ImageLib::Image>& image)
{
    if (!image)
        return {};
    return std::vector<uint32_t>(image->mBits.get(), image->mBits.get() + size_t(image->mWidth) * image->mHeight);
}

std::unique_ptr<Vorn::ImageLib::Image> MakeImage(int width, int height, const std::vector<uint32_t>& pixels)
{
    // Allocate provides the buffer, so it must succeed before the copy. The copy goes by the
    // length of `pixels`, which must not exceed width × height.
    auto image = std::make_unique<Vorn::ImageLib::Image>();
    if (!image->Allocate(width, height))
        throw std::runtime_error("bad test image size");
    std::copy(pixels.begin(), pixels.end(), image->mBits.get());
    return image;
}

std::string Tga(int width, int height, int depth, const std::vector<uint32_t>& stored)
{
    std::string bytes(18, '\0');
    bytes[2] = 2;  // uncompressed true colour
    // Sizes are stored low byte first: a width of 300 (0x012C) becomes 0x2C, 0x01.
    bytes[12] = char(width & 0xFF);
    bytes[13] = char(width >> 8);
    bytes[14] = char(height & 0xFF);
    bytes[15] = char(height >> 8);
    // `depth` goes into the header alone; the pixels below take four bytes whatever it says.
    bytes[16] = char(depth);
    bytes[17] = 8;
    for (uint32_t pixel : stored) {
        // The lowest byte goes first, so 0x80123456 is stored as 56 34 12 80.
        for (int shift = 0; shift < 32; shift += 8)
            bytes += char(pixel >> shift);
    }
    return bytes;
}

namespace {

void PngWrite(png_structp png, png_bytep data, size_t length)
{
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<char*>(data), length);
}

// Nothing is buffered, yet libpng must be given a function: for null it would fall back to its own
// flush, which expects a FILE.
void PngFlush(png_structp) {}

// libpng requires that its error handler does not return, hence the exception.
[[noreturn]] void PngFail(png_structp, png_const_charp message)
{
    throw std::runtime_error(message);
}

} // namespace

std::string Png(const PngLayout& layout)
{
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, &PngFail, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, &PngWrite, &PngFlush);
    png_set_IHDR(png, info, layout.width, layout.height, layout.bitDepth, layout.colorType,
                 layout.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // Palette and transparency must be set before png_write_info, which writes them out. An entry
    // 0x102030 splits into red 0x10, green 0x20 and blue 0x30.
    std::vector<png_color> palette;
    for (uint32_t entry : layout.palette)
        palette.push_back(png_color{png_byte(entry >> 16), png_byte(entry >> 8), png_byte(entry)});
    if (!palette.empty())
        png_set_PLTE(png, info, palette.data(), int(palette.size()));
    if (!layout.trans.empty())
        png_set_tRNS(png, info, layout.trans.data(), int(layout.trans.size()), nullptr);
    png_write_info(png, info);
    // These point into `layout.rows`, which must have `height` entries. png_write_image goes over
    // them again for each pass of an interlaced picture.
    std::vector<png_bytep> rows;
    for (const std::string& row : layout.rows)
        rows.push_back(reinterpret_cast<png_bytep>(const_cast<char*>(row.data())));
    png_write_image(png, rows.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

std::string Jpeg(int width, int height, int components, const std::string& samples, bool progressive)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // The error handler comes first because jpeg_create_compress may already report through it.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = width;
    info.image_height = height;
    info.input_components = components;
    info.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    // The defaults depend on the input colour space set above and would overwrite quality and
    // progression if called after them.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    if (progressive)
        jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // jpeg_write_scanlines advances next_scanline. With width 4 and 3 components, row 2 starts
        // at byte 2 × 4 × 3 = 24.
        JSAMPROW row = reinterpret_cast<JSAMPROW>(const_cast<char*>(samples.data())) +
                       size_t(info.next_scanline) * width * components;
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // The library allocated the buffer, and its final address and size are known once compression
    // has finished; copy before freeing.
    std::string out(reinterpret_cast<char*>(buffer), size);
    free(buffer);
    return out;
}

bool WriteJpeg2000(const std::string& path, int width, int height, int components, const std::string& samples,
                   bool jp2)
{
    std::vector<opj_image_cmptparm_t> parameters(components);
    for (auto& p : parameters) {
        p = opj_image_cmptparm_t{};
        p.dx = p.dy = 1;
        p.w = width;
        p.h = height;
        p.prec = 8;
    }
    opj_image_t* image =
        opj_image_create(components, parameters.data(), components == 1 ? OPJ_CLRSPC_GRAY : OPJ_CLRSPC_SRGB);
    // The encoder takes the picture's extent from x1 and y1, which opj_image_create does not
    // derive from the components.
    image->x1 = width;
    image->y1 = height;
    // Interleaved samples are split into one plane per component: with three, samples[7] is the
    // green of pixel 2. The unsigned cast keeps 0xC8 at 200 where char is signed.
    for (int c = 0; c < components; ++c) {
        for (int i = 0; i < width * height; ++i)
            image->comps[c].data[i] = static_cast<unsigned char>(samples[size_t(i) * components + c]);
    }
    opj_cparameters_t settings;
    opj_set_default_encoder_parameters(&settings);
    settings.numresolution = 2;  // small pictures allow few levels
    opj_codec_t* codec = opj_create_compress(jp2 ? OPJ_CODEC_JP2 : OPJ_CODEC_J2K);
    opj_stream_t* stream = opj_stream_create_default_file_stream(path.c_str(), OPJ_FALSE);
    // The chain stops at the first failure and tests `stream` before using it; the cleanup below
    // runs either way.
    const bool ok = opj_setup_encoder(codec, &settings, image) && stream &&
                    opj_start_compress(codec, image, stream) && opj_encode(codec, stream) &&
                    opj_end_compress(codec, stream);
    if (stream)
        opj_stream_destroy(stream);
    opj_destroy_codec(codec);
    opj_image_destroy(image);
    return ok;
}

// Codes {4,3}, {1,3}, {5,3} gather as 4 + 8 + 320 = 0x14C, giving bytes 0x4C and 0x01. Unused high
// bits of the last byte are zero.
std::string PackCodes(const std::vector<std::pair<int, int>>& codesAndWidths)
{
    std::string out;
    uint32_t bits = 0;
    int count = 0;
    for (auto [code, width] : codesAndWidths) {
        bits |= uint32_t(code) << count;
        count += width;
        while (count >= 8) {
            out += char(bits & 0xFF);
            bits >>= 8;
            count -= 8;
        }
    }
    if (count > 0)
        out += char(bits & 0xFF);
    return out;
}

// `string` is the code of the longest run matched so far and is written when the next index does
// not extend it. Indices 0, 0, 0 with minimum size 2 give 4 (clear), 0, 6 (the new entry for 0,0),
// 5 (end). `indices` must not be empty.
std::string LzwCodes(const std::vector<int>& indices, int minimumCodeSize, bool deferClear)
{
    const int clear = 1 << minimumCodeSize;
    std::vector<std::pair<int, int>> codes;
    std::map<std::pair<int, int>, int> table;
    int size = minimumCodeSize + 1;
    int next = clear + 2;
    codes.push_back({clear, size});
    int string = indices.at(0);
    for (size_t i = 1; i < indices.size(); ++i) {
        const int c = indices[i];
        const auto found = table.find({string, c});
        if (found != table.end()) {
            string = found->second;
            continue;
        }
        codes.push_back({string, size});
        if (next < 4096) {
            table[{string, c}] = next++;
            // The decoder lags one entry behind, so the width grows after code 1 << size itself
            // has been assigned: from 3 to 4 bits when next reaches 9.
            if (next > (1 << size) && size < 12)
                ++size;
        } else if (!deferClear) {
            codes.push_back({clear, size});
            table.clear();
            size = minimumCodeSize + 1;
            next = clear + 2;
        }
        string = c;
    }
    codes.push_back({string, size});
    // The decoder adds its entry for the last code before reading the end.
    if (next == (1 << size) && size < 12)
        ++size;
    codes.push_back({clear + 1, size});
    return PackCodes(codes);
}

// 300 bytes become 255 + data, 45 + data, 0; empty input gives just the closing zero.
std::string SubBlocks(const std::string& bytes)
{
    std::string out;
    for (size_t at = 0; at < bytes.size(); at += 255) {
        const size_t length = std::min<size_t>(255, bytes.size() - at);
        out += char(length);
        out += bytes.substr(at, length);
    }
    out += '\0';
    return out;
}

} // namespace imagetest
