/*
 * Loads, unloads and reloads resource groups through a ProbeManager and checks what reaches the
 * fake application. A test writes PNG files and a manifest into a temporary directory;
 * ReadManifest declares the entries, and LoadGroup, LoadGroupStep or an OnDemand call makes the
 * images, sounds and fonts. The ById getters then return them, or throw when they are not there.
 * The manager keeps the first failure's text until a new group load begins, so some tests start a
 * load just to clear it.
 */
#include "ResourceTestApp.h"

#include "framework/graphics/DDImage.h"
#include "framework/graphics/DDInterface.h"
#include "framework/graphics/DisplayHost.h"
#include "framework/graphics/ImageAnimation.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/resources/ImageLib.h"
#include "framework/resources/ResourceManagerException.h"

#include "platform/display/DisplayMachine.h"
#include "platform/display/PixelFormat.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Vorn;
using namespace restest;

namespace {

constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kBlue = 0xFF0000FF;
constexpr uint32_t kGreen = 0xFF00FF00;

// A windowed 32-bit display on which the fake application makes its images.
class TestDisplay
{
public:
    // mImages gets the display before Init and the application gets it after; both hold a plain
    // pointer that the destructor takes back. Init's answer is kept in mResult for the test to
    // check, since a constructor cannot use the ASSERT macros.
    explicit TestDisplay(FakeApp& app) : mApp(app), mHost(&app.mImages)
    {
        platform::display_machine() = {};
        platform::display_machine().desktop_width = 1024;
        platform::display_machine().desktop_height = 768;
        platform::display_machine().desktop_format = platform::PixelFormat::x8r8g8b8();
        platform::display_machine().monitor_frequency = 60;
        mHost.mWidth = 32;
        mHost.mHeight = 16;
        mDisplay = std::make_unique<DDInterface>(mHost);
        app.mImages.mDisplay = mDisplay.get();
        mResult = mDisplay->Init(nullptr, true);
        app.mDisplay = mDisplay.get();
    }
    // The shared images, released by now, go before the display.
    ~TestDisplay()
    {
        mApp.mImages.SweepSharedImages();
        mApp.mDisplay = nullptr;
        mApp.mImages.mDisplay = nullptr;
        mDisplay.reset();
        // The machine's state outlives this object; without the reset the next test would start
        // with a 1024 × 768 desktop.
        platform::display_machine() = {};
    }

    int mResult = -1;

private:
    // Keeps the hardware test's results out of the registry.
    class Host : public DisplayHost
    {
    public:
        using DisplayHost::DisplayHost;
        bool RegistryWriteString(const std::string&, const std::string&) override { return true; }
    };

    FakeApp& mApp;
    Host mHost;
    std::unique_ptr<DDInterface> mDisplay;
};

// The image files of one group: plain, with an alpha image, with an alpha
// grid over 2 × 3 cels, alpha only; a glyph strip; and sounds and fonts that
// the fake application knows.
class ResourceGroupsTest : public ::testing::Test
{
protected:
    // The sizes are chosen to fit: cels.png is 6 × 4, so 2 rows and 3 columns give cels of 2 × 2,
    // the size of cels_grid.png, and glass_mask.png is as large as glass.png. _ghost.png has no
    // ghost.png beside it, which makes it an alpha image alone. The 5 rows of strip.png become the
    // height of the font built on it. Sounds and fonts get no file here, just a path in the
    // application's lists.
    ResourceGroupsTest()
    {
        WritePng(Img("rock.png"), 4, 2, kRed);
        WritePng(Img("glass.png"), 2, 2, kBlue);
        WritePng(Img("glass_mask.png"), 2, 2, {0xFF000000, 0xFF000040, 0xFF000080, 0xFF0000FF});
        WritePng(Img("cels.png"), 6, 4, kGreen);
        WritePng(Img("cels_grid.png"), 2, 2, {0xFF000010, 0xFF000020, 0xFF000030, 0xFF000040});
        WritePng(Img("_ghost.png"), 1, 1, 0xFF0000AA);
        WritePng(Img("strip.png"), 8, 5, kRed);
        app.mSoundFiles = {Img("take"), Img("drop")};
        app.mFontFiles = {Img("title.txt"), Img("strip.txt")};
    }

    // Matches the path the manager makes from the default path and an entry's name, so it serves
    // both for writing files and for expected error texts.
    std::string Img(const std::string& name) const { return dir.file("img/" + name); }

    bool Read(const std::string& body)
    {
        return manager.ReadManifest(WriteManifest(dir, "<Resources id=\"G\">\n<SetDefaults path=\"" +
                                                           dir.file("img") + "\"/>\n" + body + "</Resources>"));
    }

    // The group used by most tests, every kind in it.
    void ReadGroup()
    {
        // Of the ten entries nine can be loaded; screen belongs to the program. The font's image
        // is spelled out in full because the default path is not put before it, unlike alphaimage
        // and alphagrid. A failed assertion here leaves this function but not the calling test.
        ASSERT_TRUE(Read(R"(
<Image path="rock"/>
<Image path="glass" alphaimage="glass_mask" nopal=""/>
<Image path="cels" rows="2" cols="3" alphagrid="cels_grid" anim="loop" framedelay="2" a8r8g8b8=""/>
<Image path="ghost" alphacolor="123456"/>
<Image path="!program" id="screen"/>
<Sound path="take" volume="0"/>
<Sound path="drop" pan="-200"/>
<Font path="title.txt" tags="BIG, shadow,,"/>
<Font path="strip.txt" image=")" + Img("strip") + R"("/>
<Font path="!sys:Sans" size="9" bold=""/>
)")) << manager.ErrorText();
    }

    // Copies the pixels out, so the result outlives an unload. ImageById throws when the image is
    // not loaded.
    std::vector<uint32_t> Pixels(const std::string& id)
    {
        MemoryImage* image = manager.ImageById(id).GetMemoryImage();
        const uint32_t* bits = image->GetBits();
        return std::vector<uint32_t>(bits, bits + image->mWidth * image->mHeight);
    }

    FakeFont& FontOf(const std::string& id) { return static_cast<FakeFont&>(*manager.FontById(id)); }

    // Members are destroyed in reverse order: the manager goes first and releases its resources
    // while the application still exists.
    testsupport::TempDir dir;
    FakeApp app;
    ProbeManager manager{app};
};

TEST_F(ResourceGroupsTest, LoadGroupLoadsEveryKind)
{
    ReadGroup();
    ASSERT_TRUE(manager.LoadGroup("G")) << manager.ErrorText();
    EXPECT_TRUE(manager.GroupLoaded("G"));
    EXPECT_FALSE(manager.HasFailed());
    EXPECT_EQ(manager.mLoaded, (std::vector<std::string>{"rock", "glass", "cels", "ghost", "take", "drop", "title",
                                                         "strip", "!sys:Sans"}));

    // Reading the pixels undoes the palette, so that is looked at first.
    EXPECT_TRUE(manager.ImageById("rock").GetMemoryImage()->IsPalettized());
    EXPECT_EQ(Pixels("rock"), std::vector<uint32_t>(8, kRed));
    EXPECT_FALSE(manager.ImageById("glass").GetMemoryImage()->IsPalettized());
    // The mask's blue channel becomes the alpha.
    EXPECT_EQ(Pixels("glass"), (std::vector<uint32_t>{0x000000FF, 0x400000FF, 0x800000FF, 0xFF0000FF}));

    // One cel-sized grid lends its alpha to all six cels.
    MemoryImage& cels = *manager.ImageById("cels").GetMemoryImage();
    EXPECT_EQ(cels.mNumRows, 2);
    EXPECT_EQ(cels.mNumCols, 3);
    EXPECT_EQ(cels.mImageFlags, uint32_t{MemoryImage::TEXFLAG_A8R8G8B8});
    ASSERT_TRUE(cels.mAnimation);
    EXPECT_EQ(cels.mAnimation->mKind, ImageAnimation::KIND_LOOP);
    // Three frames, one for each column, although there are six cels.
    EXPECT_EQ(cels.mAnimation->mFrameCount, 3);
    const std::vector<uint32_t> celPixels = Pixels("cels");
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 6; ++x) {
            // The grid repeats every 2 pixels both ways: at x = 3, y = 2 the remainders are 1 and
            // 0, so the alpha is 0x10 × 2 = 0x20, the grid's second value.
            const uint32_t alpha = 0x10 * (1 + (y % 2) * 2 + x % 2);
            EXPECT_EQ(celPixels[y * 6 + x], alpha << 24 | 0x00FF00) << x << "," << y;
        }
    }

    // An image that is only an alpha image takes the entry's alpha colour,
    // which is set back afterwards.
    EXPECT_EQ(Pixels("ghost"), std::vector<uint32_t>{0xAA123456});
    // gAlphaOnlyColor is a global, so a colour left in it would reach the next alpha-only image.
    // The ghost pixel above joins the file's blue 0xAA, as alpha, with the entry's 0x123456.
    EXPECT_EQ(ImageLib::gAlphaOnlyColor, 0xFFFFFFu);

    // Sounds: volume 0 is set, no volume keeps the manager's default.
    const int take = manager.SoundById("take");
    const int drop = manager.SoundById("drop");
    EXPECT_NE(take, drop);
    // An entry without a volume or pan passes nothing on, so drop is missing from the volumes and
    // take from the pans.
    EXPECT_EQ(app.mVolumes, (std::map<int, double>{{take, 0.0}}));
    EXPECT_EQ(app.mPans, (std::map<int, int>{{drop, -200}}));

    // The prefix tells how the font was made: from its own file, or on an image the manager
    // loaded.
    EXPECT_EQ(FontOf("title").mSource, "image:" + Img("title.txt"));
    // Tags are split at commas, stripped of spaces and dropped when empty, so "BIG, shadow,,"
    // gives two.
    EXPECT_EQ(FontOf("title").mTags, (std::vector<std::string>{"BIG", "shadow"}));
    EXPECT_EQ(FontOf("strip").mSource, "strip:" + Img("strip.txt"));
    EXPECT_EQ(FontOf("strip").mHeight, 5); // built on the strip image
    EXPECT_NE(manager.FontEntry("strip").mImage, nullptr);
    EXPECT_EQ(FontOf("!sys:Sans").mSource, "sys:Sans");
    EXPECT_TRUE(FontOf("!sys:Sans").mBold);

    // The program's own entry is never loaded.
    EXPECT_EQ(manager.ImageIfLoaded("screen").GetMemoryImage(), nullptr);
    // The entry exists, but with no image to return the getter throws as it does for an unknown
    // id.
    EXPECT_THROW(manager.ImageById("screen"), ResourceManagerException);
}

TEST_F(ResourceGroupsTest, StepsLoadOneResourceEach)
{
    ReadGroup();
    ASSERT_TRUE(manager.LoadGroup("G"));
    manager.UnloadGroup("G");
    ASSERT_NE(manager.ImageOnDemand("glass").GetMemoryImage(), nullptr); // already loaded: skipped below

    manager.BeginGroupLoad("G");
    int steps = 0;
    while (manager.LoadGroupStep())
        ++steps;
    EXPECT_FALSE(manager.HasFailed());
    EXPECT_EQ(manager.CountResources("G"), 9); // the program's image aside
    // Nine loadable entries less glass, which was loaded on demand, leave eight steps; the call
    // that finds nothing more returns false and is not counted.
    EXPECT_EQ(steps, 8);
    EXPECT_FALSE(manager.GroupLoaded("G")); // only LoadGroup marks it
    EXPECT_EQ(app.mSounds.size(), 2u);
    EXPECT_NE(manager.FontIfLoaded("title"), nullptr);
    // Without a chosen group, and at the end, steps load nothing.
    EXPECT_FALSE(manager.LoadGroupStep());
    ProbeManager fresh{app};
    EXPECT_FALSE(fresh.LoadGroupStep());
}

TEST_F(ResourceGroupsTest, SharedPathsShareOneImage)
{
    ASSERT_TRUE(Read(R"(<Image path="glass" alphaimage="glass_mask" nopal=""/>
<Image id="again" path="glass" alphaimage="rock"/>
<Image id="other" path="GLASS" variant="red" nopal=""/>)"));
    ASSERT_TRUE(manager.LoadGroup("G")) << manager.ErrorText();
    EXPECT_EQ(manager.ImageById("glass").GetMemoryImage(), manager.ImageById("again").GetMemoryImage());
    EXPECT_NE(manager.ImageById("glass").GetMemoryImage(), manager.ImageById("other").GetMemoryImage());
    // Three entries cause two loads: glass and again share a path, while other, with its own
    // variant and its path in capitals, gets a separate image.
    EXPECT_EQ(app.mImageLoads, 2);
    // The second entry's alpha image is not applied to the shared image (its
    // size would not even fit).
    EXPECT_EQ(Pixels("again")[0], 0x000000FFu);
}

TEST_F(ResourceGroupsTest, AFailedEntryStopsTheGroup)
{
    ASSERT_TRUE(Read(R"(<Image path="rock"/><Image path="glass"/><Image path="missing"/><Image path="cels"/>
<Sound path="take"/>)"));
    EXPECT_FALSE(manager.LoadGroup("G"));
    EXPECT_EQ(manager.ErrorText(), "Failed to load image: " + Img("missing"));
    EXPECT_FALSE(manager.GroupLoaded("G"));
    // What was loaded before the failure stays loaded; cels and the sound come after the missing
    // image and are not reached.
    EXPECT_NE(manager.ImageIfLoaded("rock").GetMemoryImage(), nullptr);
    EXPECT_NE(manager.ImageIfLoaded("glass").GetMemoryImage(), nullptr);
    EXPECT_EQ(manager.ImageIfLoaded("cels").GetMemoryImage(), nullptr);
    EXPECT_TRUE(app.mSounds.empty());

    // Steps stay stopped until a new group load begins.
    EXPECT_FALSE(manager.LoadGroupStep());
    EXPECT_EQ(manager.ImageIfLoaded("cels").GetMemoryImage(), nullptr);
    // A new load clears the failure. rock and glass are still loaded and are passed over, so the
    // first step meets the missing image.
    manager.BeginGroupLoad("G");
    EXPECT_FALSE(manager.HasFailed());
    EXPECT_FALSE(manager.LoadGroupStep()); // the missing image again
    EXPECT_TRUE(manager.HasFailed());
}

TEST_F(ResourceGroupsTest, AGroupNoManifestNamesFails)
{
    ReadGroup();
    ASSERT_TRUE(manager.ReadManifest(WriteManifest(dir, "<Resources id=\"Empty\"/>", "empty.xml")));
    EXPECT_FALSE(manager.LoadGroup("Nowhere"));
    EXPECT_EQ(manager.ErrorText(), "Resource group not found: Nowhere");
    EXPECT_FALSE(manager.GroupLoaded("Nowhere"));
    EXPECT_EQ(manager.CountResources("Nowhere"), 0);
    manager.BeginGroupLoad("Nowhere");
    EXPECT_TRUE(manager.HasFailed());
    // A named group without resources loads.
    EXPECT_TRUE(manager.LoadGroup("Empty"));
    EXPECT_TRUE(manager.GroupLoaded("Empty"));
}

TEST_F(ResourceGroupsTest, UnloadReleasesAndReloadLoadsAgain)
{
    ReadGroup();
    // The default path lasts into this manifest.
    ASSERT_TRUE(manager.ReadManifest(
        WriteManifest(dir, "<Resources id=\"H\"><Sound path=\"drop\" id=\"drop2\"/></Resources>", "h.xml")));
    ASSERT_TRUE(manager.LoadGroup("G"));
    ASSERT_TRUE(manager.LoadGroup("H"));
    // take and drop from G, and drop2 from H, which has its own sound although it shares the path
    // of drop.
    EXPECT_EQ(app.mSounds.size(), 3u);

    manager.UnloadGroup("G");
    EXPECT_FALSE(manager.GroupLoaded("G"));
    EXPECT_TRUE(manager.GroupLoaded("H"));
    EXPECT_EQ(app.mSounds.size(), 1u); // H's sound stays
    // The throw records a failure, which the next LoadGroup clears before it loads.
    EXPECT_THROW(manager.SoundById("take"), ResourceManagerException);
    EXPECT_EQ(manager.ImageIfLoaded("rock").GetMemoryImage(), nullptr);
    EXPECT_EQ(manager.FontIfLoaded("strip"), nullptr);
    // The font's entry also holds the strip image, and that handle has to go before the shared
    // image can be freed.
    EXPECT_EQ(manager.FontEntry("strip").mImage, nullptr);

    ASSERT_TRUE(manager.LoadGroup("G")) << manager.ErrorText();
    EXPECT_GE(manager.SoundById("take"), 0);
    EXPECT_EQ(Pixels("glass")[1], 0x400000FFu);
    EXPECT_EQ(app.mSounds.size(), 3u);

    // An empty name releases every entry but unmarks only itself.
    manager.UnloadGroup("");
    EXPECT_TRUE(app.mSounds.empty());
    EXPECT_TRUE(manager.GroupLoaded("G"));
    EXPECT_EQ(manager.ImageIfLoaded("cels").GetMemoryImage(), nullptr);
}

TEST_F(ResourceGroupsTest, DestructionReleasesEverything)
{
    {
        ProbeManager scoped{app};
        ASSERT_TRUE(scoped.ReadManifest(WriteManifest(dir, "<Resources id=\"G\"><SetDefaults path=\"" +
                                                               dir.file("img") + "\"/><Image path=\"rock\"/>"
                                                               "<Sound path=\"take\"/><Font path=\"strip.txt\" "
                                                               "image=\"" + Img("strip") + "\"/></Resources>")));
        ASSERT_TRUE(scoped.LoadGroup("G"));
        ASSERT_EQ(app.mSounds.size(), 1u);
    }
    EXPECT_TRUE(app.mSounds.empty());
    // No handle is left on the shared images.
    app.mImages.SweepSharedImages();
    // The sweep frees images that no handle names, so a count of 0 shows that the destructor let
    // go of the font's strip as well as rock.
    EXPECT_EQ(app.mImages.SharedImageCount(), 0u);
}

TEST_F(ResourceGroupsTest, GettersThrowWithTheFirstFailureText)
{
    ReadGroup();
    ASSERT_TRUE(manager.LoadGroup("G"));
    // take and rock exist, but as a sound and an image: each kind is looked up among its own
    // entries.
    const struct
    {
        std::function<void()> get;
        const char* text;
    } cases[] = {
        {[&] { manager.SoundById("nothing"); }, "Sound resource not found: nothing"},
        {[&] { manager.ImageById("take"); }, "Image resource not found: take"},
        {[&] { manager.FontById("rock"); }, "Font resource not found: rock"},
    };
    for (const auto& c : cases) {
        // The first failure is kept, so without a new load the second case would report the first
        // case's text.
        ASSERT_TRUE(manager.LoadGroup("G")); // clears the record
        try {
            c.get();
            ADD_FAILURE() << "no exception for " << c.text;
        } catch (const ResourceManagerException& e) {
            EXPECT_EQ(e.mText, c.text);
            EXPECT_EQ(manager.ErrorText(), c.text);
        }
    }
    // An earlier failure's text is what the exception carries.
    ASSERT_TRUE(manager.LoadGroup("G"));
    EXPECT_THROW(manager.ImageById("take"), ResourceManagerException);
    try {
        manager.FontById("nothing");
        ADD_FAILURE();
    } catch (const ResourceManagerException& e) {
        EXPECT_EQ(e.mText, "Image resource not found: take");
    }
}

TEST_F(ResourceGroupsTest, RefFontsLoadTheirSourceAndCloneIt)
{
    // copy stands before its source title, and asking for it loads title first. The self entry is
    // a cycle of one font, ping and pong a cycle of two.
    ASSERT_TRUE(Read(R"(<Font id="copy" path="!ref:title" tags="small"/>
<Font path="title.txt" tags="BIG"/>
<Font id="self" path="!ref:self"/>
<Font id="ping" path="!ref:pong"/><Font id="pong" path="!ref:ping"/>
<Font id="lost" path="!ref:nowhere"/>)"));
    EXPECT_NE(manager.FontOnDemand("copy"), nullptr) << manager.ErrorText();
    ASSERT_NE(manager.FontIfLoaded("title"), nullptr);
    EXPECT_NE(manager.FontIfLoaded("copy"), manager.FontIfLoaded("title"));
    EXPECT_EQ(FontOf("copy").mSource, "image:" + Img("title.txt"));
    // The clone takes its source's tags and adds its own behind them; the source keeps just BIG,
    // so adding to one does not change the other.
    EXPECT_EQ(FontOf("copy").mTags, (std::vector<std::string>{"BIG", "small"}));
    EXPECT_EQ(FontOf("title").mTags, std::vector<std::string>{"BIG"});

    // ping leads to pong and back, and the failure names the font where the circle closes.
    const struct
    {
        const char* id;
        const char* text;
    } failures[] = {
        {"self", "Ref font cycle: self"},
        {"ping", "Ref font cycle: ping"},
        {"lost", "Ref font not found: nowhere"},
    };
    for (const auto& f : failures) {
        manager.BeginGroupLoad("G"); // clears the record
        EXPECT_EQ(manager.FontOnDemand(f.id), nullptr);
        EXPECT_EQ(manager.ErrorText(), f.text);
    }
}

// What each maker reports when its entry cannot be loaded.
TEST_F(ResourceGroupsTest, MakerFailures)
{
    WritePng(Img("small_mask.png"), 1, 1, kBlue);
    app.mSoundFiles.insert(Img("s1"));
    // Each mismatch follows from the sizes: glass is 2 × 2 against a 1 × 1 mask; cels, cut into 2
    // rows and 2 columns, has cels of 3 × 2 against a 2 × 2 grid. broken.txt is in no font list,
    // so it fails with and without a strip. The five sounds share a path but need an id each, more
    // than the fake application has free.
    const struct
    {
        std::string entry;
        std::string text;
    } cases[] = {
        {"<Image path=\"glass\" alphaimage=\"small_mask\"/>",
         "AlphaImage size mismatch between " + Img("glass") + " and " + Img("small_mask")},
        {"<Image path=\"glass\" alphaimage=\"none\"/>", "Failed to load image: " + Img("none")},
        {"<Image path=\"cels\" rows=\"2\" cols=\"2\" alphagrid=\"cels_grid\"/>",
         "GridAlphaImage size mismatch between " + Img("cels") + " and " + Img("cels_grid")},
        {"<Image path=\"cels\" cols=\"3\" alphagrid=\"none\"/>", "Failed to load image: " + Img("none")},
        {"<Sound path=\"nosound\"/>", "Failed to load sound: " + Img("nosound")},
        {"<Font path=\"broken.txt\"/>", "Failed to load font: " + Img("broken.txt")},
        {"<Font path=\"broken.txt\" image=\"" + Img("strip") + "\"/>", "Failed to load font: " + Img("broken.txt")},
        {"<Font path=\"strip.txt\" image=\"" + Img("nostrip") + "\"/>", "Failed to load image: " + Img("nostrip")},
        {"<Sound path=\"s1\" id=\"a\"/><Sound path=\"s1\" id=\"b\"/><Sound path=\"s1\" id=\"c\"/>"
         "<Sound path=\"s1\" id=\"d\"/><Sound path=\"s1\" id=\"e\"/>",
         "Out of free sound ids"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        testsupport::TempDir other;
        // A fresh application and manager for each case keep sound ids, shared images and the
        // first failure from carrying over. The manifest goes into its own directory, while the
        // images are read from the fixture's.
        FakeApp caseApp;
        caseApp.mSoundFiles = app.mSoundFiles;
        caseApp.mFontFiles = app.mFontFiles;
        ProbeManager caseManager{caseApp};
        ASSERT_TRUE(caseManager.ReadManifest(WriteManifest(
            other, "<Resources id=\"G\"><SetDefaults path=\"" + dir.file("img") + "\"/>" + c.entry + "</Resources>")));
        EXPECT_FALSE(caseManager.LoadGroup("G"));
        EXPECT_EQ(caseManager.ErrorText(), c.text);
    }
}

TEST_F(ResourceGroupsTest, OnDemandLoadsSingleEntries)
{
    ReadGroup();
    EXPECT_EQ(manager.ImageIfLoaded("rock").GetMemoryImage(), nullptr);
    EXPECT_NE(manager.ImageOnDemand("rock").GetMemoryImage(), nullptr);
    EXPECT_NE(manager.ImageIfLoaded("rock").GetMemoryImage(), nullptr);
    // An unknown id and the program's entry give an empty result without recording a failure,
    // unlike ImageById.
    EXPECT_EQ(manager.ImageOnDemand("nothing").GetMemoryImage(), nullptr);
    EXPECT_EQ(manager.ImageOnDemand("screen").GetMemoryImage(), nullptr);
    EXPECT_FALSE(manager.HasFailed());
    EXPECT_EQ(manager.FontOnDemand("nothing"), nullptr);
    EXPECT_NE(manager.FontOnDemand("title"), nullptr);
    // Loaded on demand, the group is still not marked.
    EXPECT_FALSE(manager.GroupLoaded("G"));
}

TEST_F(ResourceGroupsTest, DisplaySurfaceImagesMoveOntoTheirSurface)
{
    // The second pixel's alpha of 0x80 is what makes this image partly transparent.
    WritePng(Img("soft.png"), 2, 1, {0xFF00FF00, 0x8000FF00});
    TestDisplay display(app);
    ASSERT_EQ(display.mResult, 0);
    // Declared after the display, so it is destroyed first and lets go of its images while the
    // display exists.
    ProbeManager onDisplay{app};
    ASSERT_TRUE(onDisplay.ReadManifest(WriteManifest(
        dir, "<Resources id=\"G\"><SetDefaults path=\"" + dir.file("img") + "\"/>"
             "<Image path=\"rock\" ddsurface=\"\" nopal=\"\"/><Image id=\"rock2\" path=\"rock\"/>"
             "<Image path=\"soft\" ddsurface=\"\" nopal=\"\"/></Resources>", "dd.xml")));
    ASSERT_TRUE(onDisplay.LoadGroup("G")) << onDisplay.ErrorText();

    // An opaque image goes onto its surface and drops its memory pixels.
    auto* rock = dynamic_cast<DDImage*>(onDisplay.ImageById("rock").GetMemoryImage());
    // ImageById gives the base type; on this display the images must really be DDImage objects,
    // whose surface fields are checked below.
    ASSERT_NE(rock, nullptr);
    EXPECT_TRUE(rock->mWantDDSurface);
    EXPECT_NE(rock->mSurface, nullptr);
    EXPECT_FALSE(rock->mBits);
    // The second entry of the same image, loaded once the surface exists,
    // only asks for the palette.
    EXPECT_TRUE(rock->mWantsPalette);
    EXPECT_FALSE(rock->IsPalettized());

    // Partly transparent pixels keep an image off the surface.
    auto* soft = dynamic_cast<DDImage*>(onDisplay.ImageById("soft").GetMemoryImage());
    ASSERT_NE(soft, nullptr);
    EXPECT_FALSE(soft->mWantDDSurface);
    EXPECT_EQ(soft->mSurface, nullptr);
    EXPECT_TRUE(soft->mBits);
}

// A derived manager may change an entry before the framework's maker runs;
// cels the maker cannot divide by are refused there too.
TEST_F(ResourceGroupsTest, MakerRefusesCelsItCannotDivideBy)
{
    // The manifest reader refuses rows="0" itself, so the zero is put in by an override that runs
    // after reading.
    class ZeroRows : public ProbeManager
    {
    public:
        using ProbeManager::ProbeManager;
        bool MakeImage(ImageRes& entry) override
        {
            entry.mRows = 0;
            return ResourceManager::MakeImage(entry);
        }
    };
    ZeroRows zero{app};
    ASSERT_TRUE(zero.ReadManifest(WriteManifest(
        dir, "<Resources id=\"G\"><SetDefaults path=\"" + dir.file("img") + "\"/><Image path=\"cels\" "
             "alphagrid=\"cels_grid\"/></Resources>", "zero.xml")));
    EXPECT_FALSE(zero.LoadGroup("G"));
    // A failure while loading has no manifest line, so the text ends here; the manifest reader's
    // error of the same wording goes on with line and file.
    EXPECT_EQ(zero.ErrorText(), "Invalid rows or cols.");
}

} // namespace
