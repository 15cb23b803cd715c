// The demo data as the build makes it: the archive of the demo-data builder
// mounted, its manifest read and every group loaded, and its fonts and music
// used the way the game uses them.

#include "MusicTestSupport.h"
#include "PakTestArchive.h"
#include "ResourceTestApp.h"

#include "framework/app/util/DataFile.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/resources/BassMusicInterface.h"
#include "framework/resources/FontAppHooks.h"
#include "framework/resources/FontData.h"
#include "framework/resources/ImageFont.h"
#include "framework/resources/PakDataFileOpener.h"
#include "framework/resources/PakFileLayer.h"
#include "framework/resources/PakInterface.h"

#include "platform/music/BassModule.h"
#include "platform/system/CodePage.h"
#include "platform/display/FontFace.h"

#include "vantr/ArcFormatsManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

using namespace Vorn;

namespace {

// The whole entry, or nothing when it cannot be opened.
std::string ReadPacked(const std::string& path)
{
    PakFile* file = PakOpen(path, "rb");
    if (file == nullptr)
        return {};
    std::string bytes;
    char chunk[4096];
    while (size_t got = PakRead(chunk, 1, sizeof chunk, file))
        bytes.append(chunk, got);
    PakClose(file);
    return bytes;
}

// The fake application of the manager's tests with real image fonts, and
// sounds that load when their file is in the archive.
class DemoApp : public restest::FakeApp, public FontAppHooks
{
public:
    AppImages& FontImageSet() override { return mImages; }
    void ErrorMessageBox(const std::string& text) override { mBoxes.push_back(text); }

    std::unique_ptr<Font> MakeImageFont(const std::string& descriptorPath) override
    {
        return std::make_unique<ImageFont>(this, descriptorPath);
    }

    bool FontDataLoaded(Font& font) override
    {
        auto* image = dynamic_cast<ImageFont*>(&font);
        return image == nullptr || (image->mFontData != nullptr && image->mFontData->mLoaded);
    }

    void AddFontTags(Font& font, const std::vector<std::string>& tags) override
    {
        auto& image = dynamic_cast<ImageFont&>(font);
        for (const std::string& tag : tags)
            image.AddTag(tag);
        image.EnsureActiveLayers();
    }

    bool LoadSoundFile(int soundId, const std::string& fileName) override
    {
        if (ReadPacked(fileName + ".wav").empty() && ReadPacked(fileName + ".ogg").empty())
            return false;
        mSounds[soundId] = fileName;
        return true;
    }

    std::vector<std::string> mBoxes;
};

// Run in an empty folder, so that everything comes out of the archive.
class DemoDataTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pak.MountArchive(VANTREL_DEMO_PAK)) << pak.MountError();
        InstallPakDataFileOpener();
        ASSERT_TRUE(manager.ReadManifest("data/resources.xml")) << manager.ErrorText();
    }

    void TearDown() override
    {
        vantr::io::ArcFormatsManager::instance().set_file_opener({});
        SetDataFileOpener({});
    }

    void LoadAllGroups()
    {
        for (const auto& [group, entries] : manager.mGroups)
            ASSERT_TRUE(manager.LoadGroup(group)) << group << ": " << manager.ErrorText();
    }

    ImageFont& LoadedFont(const std::string& id)
    {
        return dynamic_cast<ImageFont&>(*manager.FontById(id));
    }

    paktest::InTempFolder folder;
    PakInterface pak;
    DemoApp app;
    restest::ProbeManager manager{app};
};

// A picture of `text` drawn in `color` with its baseline at (x, baseline)
// over a background.
struct Drawing
{
    int width, height;
    std::vector<uint32_t> pixels;

    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
};

Drawing Draw(AppImages& images, Font& font, const std::wstring& text, const Color& color, uint32_t background,
             int width, int height, int x, int baseline)
{
    MemoryImage canvas(images);
    const std::vector<uint32_t> fill(static_cast<size_t>(width * height), background);
    canvas.SetBits(fill.data(), width, height, true);
    Graphics g(&canvas);
    g.SetColor(color);
    g.SetFont(&font);
    g.DrawString(text, x, baseline);
    const uint32_t* bits = canvas.GetBits();
    return {width, height, std::vector<uint32_t>(bits, bits + width * height)};
}

// The Cyrillic letters of the game's code page, in its order.
std::wstring CyrillicLetters()
{
    std::wstring letters;
    for (int code = 0x80; code <= 0xFF; ++code) {
        const wchar_t c = platform::ansi_char_to_wide(static_cast<char>(code));
        if (c >= 0x400 && c <= 0x4FF)
            letters += c;
    }
    return letters;
}

TEST_F(DemoDataTest, EveryGroupLoadsWithImagesAtTheirSizesAndAlpha)
{
    LoadAllGroups();
    EXPECT_EQ(manager.mLoaded.size(),
              manager.mImageMap.size() + manager.mSoundMap.size() + manager.mFontMap.size());
    EXPECT_EQ(app.mBoxes, std::vector<std::string>());

    struct Expected
    {
        const char* id;
        int width, height, cols;
    };
    for (const Expected& e : {Expected{"IMAGE_loading_back", 1024, 768, 1}, Expected{"IMAGE_loading_bar", 400, 32, 1},
                              Expected{"IMAGE_gem", 64, 64, 1}, Expected{"IMAGE_sparkle", 256, 32, 8},
                              Expected{"IMAGE_coin", 288, 48, 6}}) {
        const MemoryImage* image = manager.ImageById(e.id).GetMemoryImage();
        ASSERT_NE(image, nullptr) << e.id;
        EXPECT_EQ(image->mWidth, e.width) << e.id;
        EXPECT_EQ(image->mHeight, e.height) << e.id;
        EXPECT_EQ(image->mNumCols, e.cols) << e.id;
    }

    // The bar takes its rounded outline from its alpha image, and every coin
    // cel its round one from the alpha grid: clear corners, solid middles.
    const auto alpha = [](MemoryImage* image, int x, int y) { return image->GetBits()[y * image->mWidth + x] >> 24; };
    MemoryImage* bar = manager.ImageById("IMAGE_loading_bar").GetMemoryImage();
    EXPECT_EQ(alpha(bar, 0, 0), 0u);
    EXPECT_EQ(alpha(bar, 200, 16), 255u);
    MemoryImage* coin = manager.ImageById("IMAGE_coin").GetMemoryImage();
    for (int cel = 0; cel < 6; ++cel) {
        EXPECT_EQ(alpha(coin, cel * 48, 0), 0u) << cel;
        EXPECT_EQ(alpha(coin, cel * 48 + 24, 24), 255u) << cel;
    }

    std::set<std::string> sounds;
    for (const auto& [id, name] : app.mSounds)
        sounds.insert(name);
    EXPECT_EQ(sounds, (std::set<std::string>{"data/sounds/chime", "data/sounds/click", "data/sounds/whoosh"}));
}

// Each font measures as the face it was rendered from, and draws a visible
// glyph for every printable ASCII character and every Cyrillic letter.
TEST_F(DemoDataTest, FontsMeasureAsTheirFaceAndDrawEveryLetter)
{
    LoadAllGroups();
    struct Face
    {
        const char* id;
        const char* family;
        int size;
        bool bold;
    };
    std::wstring letters = CyrillicLetters();
    // А to я with Ё and ё, and the 28 letters of the code page's other
    // Cyrillic alphabets.
    ASSERT_EQ(letters.size(), 66u + 28u);
    for (wchar_t c = L'!'; c <= L'~'; ++c)
        letters += c;

    for (const Face& face :
         {Face{"FONT_sans16", "DejaVu Sans", 16, false}, Face{"FONT_title28", "DejaVu Serif", 28, true}}) {
        SCOPED_TRACE(face.id);
        ImageFont& font = LoadedFont(face.id);
        const auto reference = platform::FontFace::open(face.family, face.size, face.bold, false);
        ASSERT_NE(reference, nullptr);
        EXPECT_EQ(font.Ascent(), reference->ascent());
        EXPECT_EQ(font.DefaultPointSize(), face.size);

        const std::wstring sentence = L"Съешь же ещё этих мягких французских булок, да выпей чаю!";
        int advance = 0;
        for (wchar_t c : sentence)
            advance += reference->advance(static_cast<char32_t>(c));
        EXPECT_EQ(font.StringWidth(sentence), advance);

        const int size = 2 * face.size;
        for (wchar_t c : letters) {
            const Drawing drawing = Draw(app.mImages, font, std::wstring(1, c), Color(255, 255, 255), 0xFF000000u,
                                         size, size, size / 4, size * 3 / 4);
            EXPECT_TRUE(std::any_of(drawing.pixels.begin(), drawing.pixels.end(),
                                    [](uint32_t p) { return (p & 0xFFFFFF) != 0; }))
                << "no ink for U+" << std::hex << int(c);
        }
    }
}

// Glyphs land where the face puts them, relative to the pen and the
// baseline, tinted by the drawing colour; the title font's shadow falls
// below and right of its letters.
TEST_F(DemoDataTest, GlyphsDrawTintedAtTheirFacePlacesAndTitlesCastAShadow)
{
    LoadAllGroups();
    ImageFont& sans = LoadedFont("FONT_sans16");
    const auto reference = platform::FontFace::open("DejaVu Sans", 16, false, false);
    ASSERT_NE(reference, nullptr);
    const int x = 10;
    const int baseline = 30;
    // Above and below the baseline, left of the pen, wide and narrow.
    for (wchar_t c : std::wstring(L"Жj(йQ_")) {
        SCOPED_TRACE(static_cast<int>(c));
        const Drawing red = Draw(app.mImages, sans, std::wstring(1, c), Color(255, 0, 0), 0xFF000000u, 48, 48, x,
                                 baseline);
        int left = red.width, right = -1, top = red.height, bottom = -1;
        for (int py = 0; py < red.height; ++py) {
            for (int px = 0; px < red.width; ++px) {
                const uint32_t p = red.At(px, py);
                if ((p & 0xFFFFFF) == 0)
                    continue;
                EXPECT_EQ(p & 0xFFFF, 0u) << "not red at " << px << "," << py;
                left = std::min(left, px);
                right = std::max(right, px);
                top = std::min(top, py);
                bottom = std::max(bottom, py);
            }
        }
        const platform::GlyphImage& glyph = reference->glyph(static_cast<char32_t>(c));
        EXPECT_EQ(left, x + glyph.left);
        EXPECT_EQ(right, x + glyph.left + glyph.width - 1);
        EXPECT_EQ(top, baseline - glyph.top);
        EXPECT_EQ(bottom, baseline - glyph.top + glyph.height - 1);
    }

    // White letters over grey: the shadow is darker than the ground and
    // reaches two pixels further down than the letters.
    ImageFont& title = LoadedFont("FONT_title28");
    const Drawing titled = Draw(app.mImages, title, L"Ёж", Color(255, 255, 255), 0xFF808080u, 96, 56, 8, 36);
    int lowestBright = -1, lowestDark = -1;
    for (int py = 0; py < titled.height; ++py) {
        for (int px = 0; px < titled.width; ++px) {
            const uint32_t blue = titled.At(px, py) & 0xFF;
            if (blue > 0xF0)
                lowestBright = py;
            if (blue < 0x60)
                lowestDark = py;
        }
    }
    ASSERT_GE(lowestBright, 0);
    EXPECT_EQ(lowestDark, lowestBright + 2);
}

class DemoMusicTest : public musictest::MusicTest
{
protected:
    void SetUp() override
    {
        MusicTest::SetUp();
        ASSERT_TRUE(pak.MountArchive(VANTREL_DEMO_PAK)) << pak.MountError();
        platform::register_bass_module();
    }

    PakInterface pak;
};

// Every track of the start-up playlist (an Ogg stream and a tracker module)
// loads out of the archive and plays once through.
TEST_F(DemoMusicTest, PlaylistTracksLoadAndPlay)
{
    std::istringstream playlist(ReadPacked("Data/Music/playlist.txt"));
    std::vector<std::string> tracks;
    for (std::string line; std::getline(playlist, line);)
        tracks.push_back(line);
    ASSERT_FALSE(tracks.empty());

    BassMusicInterface music(nullptr);
    for (size_t i = 0; i < tracks.size(); ++i) {
        const int id = static_cast<int>(i);
        ASSERT_TRUE(music.LoadMusic(id, tracks[i])) << tracks[i];
        music.PlayMusic(id, 0, true);
        // Both tracks last between seven and eight seconds, loud throughout.
        for (int second = 0; second < 7; ++second)
            EXPECT_GT(Peak(Mix(44100)), 8000) << tracks[i] << " in second " << second;
        EXPECT_TRUE(music.IsMusicPlaying(id)) << tracks[i];
        Mix(44100 + 4410);
        EXPECT_FALSE(music.IsMusicPlaying(id)) << tracks[i];
    }
}

} // namespace
