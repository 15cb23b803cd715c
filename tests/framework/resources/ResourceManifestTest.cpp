/*
 * Reads small manifests and checks the entries they declare, without loading a resource.
 * ReadManifest fills the tables of images, sounds and fonts from XML text written to a temporary
 * directory, and the ProbeManager lookups show the stored fields. The earlier tests cover
 * defaults, paths, ids and attributes; the later ones cover errors, where the first failure is
 * kept and the entries read before it stay. The path and id defaults belong to the manager and
 * last from one manifest to the next.
 */
#include "ResourceTestApp.h"

#include "framework/graphics/ImageAnimation.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace Vorn;
using namespace restest;

namespace {

class ResourceManifestTest : public ::testing::Test
{
protected:
    bool Read(const std::string& body) { return manager.ReadManifest(WriteManifest(dir, body)); }

    testsupport::TempDir dir;
    FakeApp app;
    ProbeManager manager{app};
};

TEST_F(ResourceManifestTest, DefaultsPrefixPathsAndIdsAndGroupsJoinInFileOrder)
{
    ASSERT_TRUE(Read(R"(
<Resources id="Game">
  <Image path="bare/first.png"/>
  <SetDefaults path="data\" idprefix="IMAGE_/"/>
  <Image path="images/rock.png"/>
  <Image id="Named" path="images/x.png" custom="kept"/>
  <Sound path="!program"/>
</Resources>
<Resources id="Menu">
  <SetDefaults path="" idprefix=""/>
  <Image path="button.jpg"/>
</Resources>
<Resources id="Game">
  <Sound id="IMAGE_rock" path="snd/rock"/>
  <Font path="!sys:Arial" size="12" bold=""/>
</Resources>)"));

    // Ids come from the id attribute, or from the path without folders and extension, with the
    // prefix in force before them. The prefix "IMAGE_/" loses its slash and the path "data\"
    // becomes "data/", so images/rock.png is IMAGE_rock at data/images/rock.png. first was read
    // before any SetDefaults and has no prefix. The Menu group clears the prefix, so in the second
    // Game section the sound's id is used as written, and that section's entries join behind the
    // first one's.
    EXPECT_EQ(manager.GroupIds("Game"),
              (std::vector<std::string>{"first", "IMAGE_rock", "IMAGE_Named", "IMAGE_!program", "IMAGE_rock",
                                        "!sys:Arial"}));
    EXPECT_EQ(manager.Image("first").mPath, "bare/first.png");
    EXPECT_EQ(manager.Image("IMAGE_rock").mPath, "data/images/rock.png");
    EXPECT_EQ(manager.Image("button").mPath, "/button.jpg"); // an empty default path is "/"
    // An attribute the reader has no field for stays available under its wide-string name.
    EXPECT_EQ(manager.Image("IMAGE_Named").mAttributes.at(L"custom"), L"kept");
    EXPECT_EQ(manager.Image("IMAGE_Named").mResGroup, "Game");
    // An image and a sound may share an id.
    EXPECT_EQ(manager.Sound("IMAGE_rock").mPath, "/snd/rock");
    EXPECT_TRUE(manager.Sound("IMAGE_!program").mFromProgram);
    // A program entry keeps its marker as the path; the default path is not put before it.
    EXPECT_EQ(manager.Sound("IMAGE_!program").mPath, "!program");

    const auto& sysFont = manager.FontEntry("!sys:Arial");
    EXPECT_TRUE(sysFont.mSysFont);
    // The !sys: marker is taken off the path but stays in the id.
    EXPECT_EQ(sysFont.mPath, "Arial");
    EXPECT_EQ(sysFont.mSize, 12);
    EXPECT_TRUE(sysFont.mBold);
    EXPECT_FALSE(sysFont.mItalic);

    // Program entries count only in the whole table.
    EXPECT_EQ(manager.CountResources("Game"), 5);
    // Game has six entries, one of them the program's sound, which makes five above; with an empty
    // group name that sound is counted too, giving two.
    EXPECT_EQ(manager.CountSounds(""), 2);
    EXPECT_EQ(manager.CountImages("Menu"), 1);
}

TEST_F(ResourceManifestTest, DefaultsLastIntoTheNextManifest)
{
    ASSERT_TRUE(manager.ReadManifest(WriteManifest(dir, R"(<Resources id="A">
<SetDefaults path="data/sounds" idprefix="SOUND_"/></Resources>)", "a.xml")));
    ASSERT_TRUE(manager.ReadManifest(WriteManifest(dir, R"(<Resources id="B"><Sound path="take"/></Resources>)",
                                                   "b.xml")));
    // The slash between folder and name is added when the default path lacks it.
    EXPECT_EQ(manager.Sound("SOUND_take").mPath, "data/sounds/take");
}

TEST_F(ResourceManifestTest, ImageAttributes)
{
    ASSERT_TRUE(Read(R"(
<Resources id="G">
  <Image path="plain"/>
  <Image path="flags" nopal="false" a4r4g4b4="" a8r8g8b8="" ddsurface="" minsubdivide="" nobits2d=""
         alphaimage="flags_a" alphagrid="flags_g" alphacolor="0x00ff80" variant="red" rows="2" cols="3"
         framedelay="9"/>
  <Image path="loop" anim="LoOp" framedelay="5" cols="4" begindelay="20" enddelay="30"/>
  <Image path="map" anim="once" framemap="3,,1" perframedelay="" rows="7"/>
  <Image path="pong" anim="pingpong" cols="3" framedelay="x"/>
  <Image path="none" anim="None" framedelay="5" cols="3"/>
  <Image path="hex" alphacolor="zz"/>
</Resources>)"));

    const auto& plain = manager.Image("plain");
    EXPECT_TRUE(plain.mPalettize);
    EXPECT_FALSE(plain.mDisplaySurface || plain.mDropPixels || plain.mTexture4444 || plain.mTexture8888);
    EXPECT_EQ(plain.mAlphaColor, 0xFFFFFFu);
    EXPECT_EQ(plain.mRows, 1);
    EXPECT_EQ(plain.mAnimation.mKind, ImageAnimation::KIND_NONE);

    // Flags count when present, whatever their value.
    const auto& flags = manager.Image("flags");
    EXPECT_FALSE(flags.mPalettize);
    EXPECT_TRUE(flags.mTexture4444 && flags.mTexture8888 && flags.mDisplaySurface && flags.mMinSubdivide);
    EXPECT_TRUE(flags.mDropPixels); // nobits2d on a display without 3D
    EXPECT_EQ(flags.mAlphaImagePath, "flags_a"); // the default path starts empty
    EXPECT_EQ(flags.mAlphaGridPath, "flags_g");
    EXPECT_EQ(flags.mAlphaColor, 0x00FF80u);
    EXPECT_EQ(flags.mVariant, "red");
    EXPECT_EQ(flags.mRows, 2);
    EXPECT_EQ(flags.mCols, 3);
    // Without an animation the delays are not read.
    EXPECT_EQ(flags.mAnimation.mKind, ImageAnimation::KIND_NONE);
    EXPECT_EQ(flags.mAnimation.mFrameDelay, 1);

    const auto& loop = manager.Image("loop").mAnimation;
    EXPECT_EQ(loop.mKind, ImageAnimation::KIND_LOOP);
    EXPECT_EQ(loop.mFrameCount, 4);
    // The four frames start with framedelay 5; begindelay replaces the first and enddelay the
    // last, so the total is 20 + 5 + 5 + 30 = 60.
    EXPECT_EQ(loop.mPerFrameDelays, (std::vector<int>{20, 5, 5, 30}));
    EXPECT_EQ(loop.mTotalDuration, 60);

    // Lists take a number at the start and after each comma; "" is {0}.
    const auto& map = manager.Image("map").mAnimation;
    EXPECT_EQ(map.mFrameMap, (std::vector<int>{3, 0, 1}));
    // The frame map sets the count, not the 7 rows; the single 0 read from the empty perframedelay
    // ends up as a delay of 1 for each of the three frames.
    EXPECT_EQ(map.mFrameCount, 3);
    EXPECT_EQ(map.mPerFrameDelays, (std::vector<int>{1, 1, 1}));

    const auto& pong = manager.Image("pong").mAnimation;
    // Three columns run forward and back without showing either end twice in a row: after 2 comes
    // 1, then the start again at 0.
    EXPECT_EQ(pong.mFrameMap, (std::vector<int>{0, 1, 2, 1}));
    EXPECT_EQ(pong.mFrameDelay, 1); // "x" reads as 0, which becomes 1

    // anim is read without regard to case, and None leaves framedelay unread, as if anim were
    // absent.
    EXPECT_EQ(manager.Image("none").mAnimation.mFrameDelay, 1);
    EXPECT_EQ(manager.Image("hex").mAlphaColor, 0xFFFFFFu); // no hex digits: the default stays
}

TEST_F(ResourceManifestTest, DropPixelsFollowsTheDisplayMode)
{
    // Set before reading, because mDropPixels is settled from the display mode while the manifest
    // is read.
    app.m3D = true;
    ASSERT_TRUE(Read(R"(<Resources id="G"><Image path="a" nobits3d=""/><Image path="b" nobits2d=""/>
<Image path="c" nobits=""/></Resources>)"));
    EXPECT_TRUE(manager.Image("a").mDropPixels);
    EXPECT_FALSE(manager.Image("b").mDropPixels);
    EXPECT_TRUE(manager.Image("c").mDropPixels);
}

TEST_F(ResourceManifestTest, SoundAndFontAttributes)
{
    ASSERT_TRUE(Read(R"(
<Resources id="G">
  <Sound path="plain"/>
  <Sound path="quiet" volume="0" pan="-300"/>
  <Sound path="odd" volume="loud" pan=" 12x"/>
  <Sound path="point" volume=".5e1"/>
  <Font path="fonts/big" image="fonts/big_strip" tags="a, b"/>
  <Font id="copy" path="!ref:big"/>
</Resources>)"));

    // -1 stands for no volume given, which keeps it apart from a real volume of 0.
    EXPECT_EQ(manager.Sound("plain").mVolume, -1.0);
    EXPECT_EQ(manager.Sound("plain").mPan, 0);
    EXPECT_EQ(manager.Sound("quiet").mVolume, 0.0);
    EXPECT_EQ(manager.Sound("quiet").mPan, -300);
    EXPECT_EQ(manager.Sound("odd").mVolume, -1.0); // no number: unchanged
    // Leading spaces are skipped, and reading stops at the first character that is not part of the
    // number.
    EXPECT_EQ(manager.Sound("odd").mPan, 12);
    // An exponent is understood: 0.5 × 10 = 5.
    EXPECT_EQ(manager.Sound("point").mVolume, 5.0);

    const auto& big = manager.FontEntry("big");
    EXPECT_EQ(big.mPath, "fonts/big");
    EXPECT_EQ(big.mImagePath, "fonts/big_strip"); // taken as it is
    EXPECT_EQ(big.mTags, "a, b");
    EXPECT_FALSE(big.mSysFont);
    // Unlike !sys:, the !ref: marker stays in the path.
    EXPECT_EQ(manager.FontEntry("copy").mPath, "!ref:big");
}

TEST_F(ResourceManifestTest, WrongRootStillReadsTheGroupsButFails)
{
    const std::string path = dir.file("wrong.xml");
    // Written directly, since WriteManifest would supply the right root. The group is read even
    // so, although the result is false.
    testsupport::write_file(path, "<?xml version=\"1.0\"?>\n<Manifest>\n<Resources id=\"G\"><Image path=\"a\"/>"
                                  "</Resources>\n</Manifest>\n");
    ProbeManager other{app};
    EXPECT_FALSE(other.ReadManifest(path));
    EXPECT_EQ(other.ErrorText(), "Expecting ResourceManifest tag on Line 2 in File '" + path + "'");
    EXPECT_EQ(other.CountImages("G"), 1);
}

// Every manifest failure: the first one is kept, with its line and file, and
// what was read before it stays.
TEST_F(ResourceManifestTest, ManifestErrors)
{
    const struct
    {
        const char* file; // written as it is
        const char* text; // the error text before " on Line"
        int line;
    } cases[] = {
        {"", "", 1},
        {"<?xml version=\"1.0\"?>\n", "", 2},
        {"<ResourceManifest>\n<Other/>\n</ResourceManifest>", "Invalid Section 'Other'", 2},
        {"<ResourceManifest>\n<Resources>\n</Resources></ResourceManifest>", "No id specified.", 2},
        {"<ResourceManifest>\n<Resources id=\"\">\n</Resources></ResourceManifest>", "No id specified.", 2},
        {"<ResourceManifest>\n<Resources id=\"G\">\nhello</Resources></ResourceManifest>",
         "Element Not Expected 'hello'", 3},
        {"<ResourceManifest>stray<Resources id=\"G\"/></ResourceManifest>", "Element Not Expected 'stray'", 1},
        {"<ResourceManifest><Resources id=\"G\">\n<Music path=\"m\"/></Resources></ResourceManifest>",
         "Invalid Section 'Music'", 2},
        {"<ResourceManifest><Resources id=\"G\">\n<Image path=\"a\">\n<X/></Image></Resources></ResourceManifest>",
         "Unexpected element found.", 3},
        {"<ResourceManifest><Resources id=\"G\">\n<Image path=\"a\">text</Image></Resources></ResourceManifest>",
         "Unexpected element found.", 2},
        {"<ResourceManifest><Resources id=\"G\">\n<Image id=\"a\"/></Resources></ResourceManifest>",
         "No path specified.", 2},
        {"<ResourceManifest><Resources id=\"G\">\n<Image path=\"\"/></Resources></ResourceManifest>",
         "No path specified.", 2},
        {"<ResourceManifest><Resources id=\"G\"><Image path=\"a\"/>\n<Image path=\"x/a.png\"/>"
         "</Resources></ResourceManifest>",
         "Resource already defined.", 2},
        {"<ResourceManifest><Resources id=\"G\">\n<Image path=\"a\" anim=\"spin\"/></Resources></ResourceManifest>",
         "Invalid animation type.", 2},
        {"<ResourceManifest><Resources id=\"G\">\n<Image path=\"a\" rows=\"0\"/></Resources></ResourceManifest>",
         "Invalid rows or cols.", 2},
        {"<ResourceManifest><Resources id=\"G\">\n<Image path=\"a\" cols=\"-2\"/></Resources></ResourceManifest>",
         "Invalid rows or cols.", 2},
        {"<ResourceManifest><Resources id=\"G\">\n<Image path=\"a\" cols=\"100000\"/></Resources></ResourceManifest>",
         "Invalid rows or cols.", 2},
        {"<ResourceManifest><Resources id=\"G\">\n<Font path=\"!sys:Arial\" size=\"0\"/></Resources></ResourceManifest>",
         "SysFont needs point size", 2},
        {"<ResourceManifest><Resources id=\"G\">\n<Font path=\"!sys:Arial\"/></Resources></ResourceManifest>",
         "SysFont needs point size", 2},
        {"<ResourceManifest><Resources id=\"G\">\n<Image path=\"a\"/>\n", "Unexpected End of File", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = dir.file("case.xml");
        testsupport::write_file(path, c.file);
        FakeApp caseApp;
        // A new manager for each case: one that had failed would go on reporting its first
        // failure.
        ProbeManager reader{caseApp};
        EXPECT_FALSE(reader.ReadManifest(path));
        EXPECT_TRUE(reader.HasFailed());
        EXPECT_EQ(reader.ErrorText(),
                  std::string(c.text) + " on Line " + std::to_string(c.line) + " in File '" + path + "'");
    }
}

TEST_F(ResourceManifestTest, FailedReadsKeepWhatCameBefore)
{
    EXPECT_FALSE(Read(R"(<Resources id="G"><Image path="a"/><Image path="b" anim="bad" rows="2"/>
<Image path="c"/></Resources>)"));
    // The failing entry stays with what was read of it; nothing after it is read.
    EXPECT_EQ(manager.GroupIds("G"), (std::vector<std::string>{"a", "b"}));
    // rows follows the bad anim in the file and was still stored, so it is read before the
    // animation.
    EXPECT_EQ(manager.Image("b").mRows, 2);
    // A second failure does not replace the first.
    EXPECT_FALSE(manager.RecordFailure("later"));
    // rfind from position 0 tests whether the text begins this way; the file name follows it.
    EXPECT_EQ(manager.ErrorText().rfind("Invalid animation type. on Line 2", 0), 0u);
}

TEST_F(ResourceManifestTest, MissingFileNamesIt)
{
    EXPECT_FALSE(manager.ReadManifest(dir.file("absent.xml")));
    // No line is given, as nothing was read.
    EXPECT_EQ(manager.ErrorText(), "Resource file not found: " + dir.file("absent.xml"));
}

// The demo game's hand-written manifest declares its groups without a fault.
TEST_F(ResourceManifestTest, DemoManifestReads)
{
    // VANTREL_SOURCE_DIR has to be a string literal, as the compiler joins it to the path behind
    // it.
    ASSERT_TRUE(manager.ReadManifest(VANTREL_SOURCE_DIR "/data/resources.xml")) << manager.ErrorText();
    EXPECT_GT(manager.CountResources("Init"), 0);
    EXPECT_GT(manager.CountResources("Common"), 0);
}

} // namespace
