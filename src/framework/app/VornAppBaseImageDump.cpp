// The developer's dump of every image in memory (Shift+F11).

#include "framework/app/VornAppBase.h"

#include "framework/app/util/PathUtils.h"
#include "framework/app/util/StringUtils.h"
#include "framework/app/SystemInfo.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/TextureGrid.h"
#include "platform/files/FileSystem.h"

#include <algorithm>
#include <climits>
#include <ctime>

namespace Vorn {

namespace {

// Writes a folder holding an HTML table of the images, with a PNG and a small JPEG thumbnail for
// those that yield pixels. DumpImageList gathers the images and sorts them largest first,
// MeasureImage works out their memory from their size and the buffers they hold, and ImageListHtml
// turns the figures into rows and totals. An image's index in the sorted list names both its files
// and the links to them, so the order must not change between the page and the files.
constexpr int kThumbSize = 64;

// The grouping helper is given an int, so larger sums are capped: 5,000,000,000 bytes shows as
// 2,147,483,647.
std::string Bytes(int64_t bytes)
{
    return NarrowString(GroupThousandsW(static_cast<int>(std::min<int64_t>(bytes, INT_MAX))));
}

// An absent value still yields a cell, filled with a non-breaking space, so the columns after it
// stay in place.
std::string Cell(bool present, const std::string& content)
{
    return "<TD>" + (present ? content : std::string("&nbsp;")) + "</TD>\n";
}

std::string AmountCell(const char* label, int64_t bytes)
{
    return Cell(bytes != 0, std::string(label) + "<BR>" + Bytes(bytes));
}

const char* TextureFormatName(uint32_t format)
{
    switch (format) {
    case TextureGrid::TEXFMT_A8R8G8B8: return "A8R8G8B8";
    case TextureGrid::TEXFMT_A4R4G4B4: return "A4R4G4B4";
    case TextureGrid::TEXFMT_R5G6B5: return "R5G6B5";
    case TextureGrid::TEXFMT_PALETTE8: return "Palette8";
    default: return "";
    }
}

} // namespace

// Computes sizes from the pixel count instead of asking the buffers, and makes no pixels itself. A
// 64 by 32 image has n = 2048, so its mBits count 8192 bytes and its palette form 3072. Just the
// texture reports its own figure.
VornAppBase::ImageMemory VornAppBase::MeasureImage(MemoryImage& image)
{
    // Widened before multiplying, so a large image cannot overflow int.
    const int64_t n = static_cast<int64_t>(image.mWidth) * image.mHeight;
    ImageMemory memory;
    if (image.mBits)
        memory.mBits = 4 * n;
    if (auto* surfaceImage = dynamic_cast<DDImage*>(&image); surfaceImage && surfaceImage->mSurface)
        memory.mSurface = 4 * n;
    if (image.IsPalettized())
        memory.mPalette = n + 1024;
    if (image.mNativeData)
        memory.mNativeAlpha = image.IsPalettized() ? 1024 : 4 * n;
    if (image.mRLAlphaTable)
        memory.mRLAlpha = n;
    if (image.mRLAdditiveTable)
        memory.mRLAdditive = n;
    if (image.mTexture)
        memory.mTexture = image.mTexture->mTextureMemory;
    return memory;
}

std::string VornAppBase::ImageListHtml(const std::vector<MemoryImage*>& images, const std::string& timeText)
{
    ImageMemory sums;
    int64_t total = 0;
    std::string rows;
    for (size_t i = 0; i < images.size(); ++i) {
        MemoryImage& image = *images[i];
        const ImageMemory memory = MeasureImage(image);
        total += memory.Total();
        sums.mBits += memory.mBits;
        sums.mPalette += memory.mPalette;
        sums.mSurface += memory.mSurface;
        sums.mTexture += memory.mTexture;
        sums.mNativeAlpha += memory.mNativeAlpha;
        sums.mRLAlpha += memory.mRLAlpha;
        sums.mRLAdditive += memory.mRLAdditive;

        const int number = static_cast<int>(i);
        rows += "<TR>\n";
        rows += FormatString("<TD><A HREF=img%04d.png><IMG SRC=thumb%04d.jpg WIDTH=%d HEIGHT=%d></A></TD>\n", number,
                             number, kThumbSize, kThumbSize);
        rows += FormatString("<TD ALIGN=RIGHT>%d x %d<BR>", image.mWidth, image.mHeight) + Bytes(memory.Total()) +
                " bytes</TD>\n";
        rows += AmountCell("mBits", memory.mBits);
        rows += AmountCell("Palletized", memory.mPalette);
        rows += AmountCell("DDSurface", memory.mSurface);
        // The content is built even when the cell stays blank, hence the null test on mTexture
        // inside the argument.
        rows += Cell(memory.mTexture != 0, std::string("Texture<BR>") +
                                               TextureFormatName(image.mTexture ? image.mTexture->mFormat : 0) +
                                               "<BR>" + Bytes(memory.mTexture));
        rows += Cell(image.mVolatile, "Volatile");
        rows += Cell(image.mForced, "Forced");
        rows += Cell(image.mHasAlpha, "HasAlpha");
        rows += Cell(image.mHasTrans, "HasTrans");
        rows += AmountCell("NativeAlpha", memory.mNativeAlpha);
        rows += AmountCell("RLAlpha", memory.mRLAlpha);
        rows += AmountCell("RLAdditive", memory.mRLAdditive);
        rows += Cell(!image.mFilePath.empty(), image.mFilePath);
        rows += "</TR>\n";
    }

    std::string html = "<HTML><BODY BGCOLOR=EEEEFF><CENTER><FONT SIZE=+2><B>" + timeText + "\n</B></FONT><BR>\n";
    html += "Total Image Allocation: " + Bytes(total) + " bytes<BR><TABLE BORDER=1 CELLSPACING=0 CELLPADDING=4>";
    html += rows;
    // The totals have to follow the column order of the rows above: label, overall sum, four
    // memory sums, four blanks under the flags, three more sums and a blank under the path.
    html += "<TD>Totals</TD>\n";
    for (int64_t sum : {total, sums.mBits, sums.mPalette, sums.mSurface, sums.mTexture})
        html += "<TD>" + Bytes(sum) + "</TD>\n";
    for (int i = 0; i < 4; ++i)
        html += "<TD>&nbsp;</TD>\n";
    for (int64_t sum : {sums.mNativeAlpha, sums.mRLAlpha, sums.mRLAdditive})
        html += "<TD>" + Bytes(sum) + "</TD>\n";
    html += "<TD>&nbsp;</TD>\n";
    html += "</TABLE></CENTER></BODY></HTML>\n";
    return html;
}

void VornAppBase::DumpImageList()
{
    const std::string folder = CommonDataFolder() + "_dump/";
    // The old dump goes first; otherwise files with higher numbers from a longer list would remain
    // beside the new ones.
    DeleteFolderTree(folder);
    CreateFolderTree(folder);

    std::vector<MemoryImage*> images;
    mAppImages.ForEachImage([&](MemoryImage& image) { images.push_back(&image); });
    // Stable, so images of equal size keep the order in which ForEachImage gave them.
    std::stable_sort(images.begin(), images.end(), [](MemoryImage* a, MemoryImage* b) {
        return MeasureImage(*a).Total() > MeasureImage(*b).Total();
    });

    // Zero-filled, so the heading is empty text if the local time cannot be had.
    char timeText[64] = {};
    const std::time_t now = std::time(nullptr);
    if (const std::tm* local = std::localtime(&now))
        std::strftime(timeText, sizeof timeText, "%a %b %d %H:%M:%S %Y", local);
    // Written as text: every line break is CR LF.
    std::string page;
    for (char c : ImageListHtml(images, timeText)) {
        if (c == '\n')
            page += '\r';
        page += c;
    }
    platform::write_file_atomic(folder + "imagelist.html", page);

    for (size_t i = 0; i < images.size(); ++i) {
        // The pixels are asked of a copy, so GetBits is not called on the listed image itself.
        MemoryImage copy(*images[i]);
        const uint32_t* bits = copy.GetBits();
        const int width = copy.mWidth;
        const int height = copy.mHeight;
        // A skipped image keeps its number, so the files after it still match their rows.
        if (!bits || width <= 0 || height <= 0)
            continue;
        std::vector<uint32_t> thumb(kThumbSize * kThumbSize);
        // Takes the source pixel at the middle of each thumbnail cell and ignores the aspect
        // ratio. For a width of 128, x = 0 reads column 64 / 64 = 1 and x = 63 reads 8128 / 64 =
        // 127. The row is divided down before it is multiplied by width, or the index would land
        // between rows.
        for (int y = 0; y < kThumbSize; ++y)
            for (int x = 0; x < kThumbSize; ++x)
                thumb[y * kThumbSize + x] = bits[static_cast<int>(height * (y + 0.5)) / kThumbSize * width +
                                                 static_cast<int>(width * (x + 0.5)) / kThumbSize];
        const int number = static_cast<int>(i);
        SaveJpegFile(folder + FormatString("thumb%04d.jpg", number), thumb.data(), kThumbSize, kThumbSize);
        SavePngFile(folder + FormatString("img%04d.png", number), bits, width, height);
    }
}

} // namespace Vorn
