/*
 * Draws and measures text with ImageFont and compares the results with numbers worked out by hand.
 * A font is built from a descriptor; its FontData holds the layers as written, while the font
 * keeps a list of active layers chosen and resized for its point size, scale and tags. Setters
 * only mark that list as outdated, and a later measuring or drawing call rebuilds it. Drawing goes
 * either to a real canvas, whose pixels are read back, or to an image that records each blit with
 * its colour and mode.
 */
#include "framework/resources/ImageFont.h"

#include "FontTestKit.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/resources/FontData.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using fonttest::FontFixture;
using fonttest::RecordingImage;
using Vorn::Color;
using Vorn::Graphics;
using Vorn::ImageFont;
using Vorn::Rect;

class ImageFontTest : public FontFixture
{
protected:
    // Only the size matters to most tests here, which look at where glyphs go and not at their
    // pixels.
    void SetUp() override { mHooks.AddPlainPicture("glyphs.png", 64, 16); }

    // A font from descriptor commands over the 64 × 16 picture "glyphs.png".
    std::unique_ptr<ImageFont> MakeFont(const std::string& commands)
    {
        // The file has the same name each time, so a test that needs a second font beside this one
        // has to write it under another name.
        auto font = std::make_unique<ImageFont>(&mHooks, Write("font.txt", commands));
        // EXPECT is used because ASSERT cannot return from a function with a result. The message
        // is chosen with care, since a font can fail without any box.
        EXPECT_TRUE(font->mFontData->mLoaded) << (mHooks.mBoxes.empty() ? "" : mHooks.mBoxes.front());
        return font;
    }
};

// The glyph picture of the hand-checked font: A is 2 × 3, B is 3 × 3.
//   R . | G G G
//   R R | . G .
//   . R | G . G
constexpr uint32_t R = 0xFFFF0000, G = 0xFF00FF00, K = 0xFF000000, T = 0x00000000;

TEST_F(ImageFontTest, DrawsTheHandCheckedPicture)
{
    // Five columns and three rows, row by row: the left two columns are A and the right three are
    // B, as drawn above.
    mHooks.mPictures["tiny.png"] = {5, 3, {R, T, G, G, G, R, R, T, G, T, T, R, G, T, G}};
    ImageFont font(&mHooks, Write("tiny.txt", R"(CreateLayer Main;
LayerSetImage Main tiny.png;
LayerSetImageMap Main ('A', 'B') ((0 0 2 3), (2 0 3 3));
LayerSetCharWidths Main ('A', 'B') (3, 4);
LayerSetAscent Main 3;
LayerSetKerningPairs Main ('BA') (-2);)"));
    // A font that failed to load draws nothing, which would only show up below as a canvas full of
    // wrong pixels.
    ASSERT_TRUE(font.mFontData->mLoaded);

    Vorn::MemoryImage canvas(mHooks.mImages);
    // The canvas starts opaque black, so pixels under the transparent parts of a glyph must still
    // be black afterwards.
    const std::vector<uint32_t> black(10 * 8, K);
    canvas.SetBits(black.data(), 10, 8, true);
    Graphics g(&canvas);
    g.SetColor(Color(255, 255, 255));
    g.SetFont(&font);
    g.DrawString(L"AB", 1, 4); // baseline 4: glyph tops at 1
    int width = 0;
    // On baseline 8 the glyph tops are at row 5. B starts at 0 and is 4 wide; the kerning of -2
    // puts A at 2, on top of B's last column.
    font.DrawStringAndMeasure(g, 0, 8, std::wstring(L"BA"), g.GetColor(), g.mClipRect, nullptr, &width);
    EXPECT_EQ(width, 4 - 2 + 3);

    // B then A two pixels back: the later character lies over the earlier
    // one where its pixels are not transparent.
    const std::vector<std::string> expected = {
        "..........",
        ".R..GGG...",
        ".RR..G....",
        "..R.G.G...",
        "..........",
        "GGR.......",
        ".GRR......",
        "G.GR......",
    };
    const std::map<char, uint32_t> colors = {{'.', K}, {'R', R}, {'G', G}};
    const uint32_t* bits = canvas.GetBits();
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 10; ++x)
            EXPECT_EQ(bits[y * 10 + x], colors.at(expected[static_cast<size_t>(y)][static_cast<size_t>(x)]))
                << x << "," << y;
}

TEST_F(ImageFontTest, GlyphColourOrderAndModeReachTheImage)
{
    // Both copies are made from Main after its image, rectangles and widths are set, so each has
    // the same glyphs and differs only by the settings that follow it.
    auto font = MakeFont(R"(CreateLayer Main; LayerSetImage Main glyphs.png;
LayerSetImageMap Main ('A', 'B') ((0 0 4 8), (4 0 5 8));
LayerSetCharWidths Main ('A', 'B') (4, 5);
LayerSetAscent Main 8;
CreateLayerFrom Under Main; LayerSetBaseOrder Under -200; LayerSetOffset Under (1, 1);
CreateLayerFrom Over Main; LayerSetBaseOrder Over 300; LayerSetDrawMode Over 1;)");
    // Main is changed only after the copies exist, so Under and Over keep the plain colours and
    // show which blits belong to which layer.
    Vorn::FontLayer& main = *font->mFontData->mFontLayerList[0];
    main.mColorMult = Color(255, 128, 0, 255);
    main.mColorAdd = Color(0, 0, 64, 0);

    RecordingImage target(100, 100);
    Graphics g(&target);
    g.SetDrawMode(Vorn::DRAWMODE_NORMAL);
    // This colour is unlike the one passed to the draw call, so a context that was left with the
    // text's colour would be noticed.
    g.SetColor(Color(1, 2, 3, 4));
    std::vector<Rect> areas;
    int width = 0;
    // The baseline 20 less the ascent 8 gives a top of 12. Under is shifted by (1, 1), so its
    // glyphs land at 11 and 13. The shift does not count in the width, which is 4 + 5.
    font->DrawStringAndMeasure(g, 10, 20, std::wstring(L"AB"), Color(255, 255, 255, 255), g.mClipRect, &areas,
                               &width);
    EXPECT_EQ(width, 9);

    // Bucket by bucket: Under (-200), Main (0), Over (300); string order
    // within each.
    struct Seen
    {
        int x, y, mode;
        Color color;
    };
    // White text times Main's factors gives (255, 128, 0, 255), and the addend raises blue to 64.
    // Only Over has a draw mode of its own; the others use that of the context.
    const std::vector<Seen> expected = {
        {11, 13, 0, Color(255, 255, 255, 255)}, {15, 13, 0, Color(255, 255, 255, 255)},
        {10, 12, 0, Color(255, 128, 64, 255)},  {14, 12, 0, Color(255, 128, 64, 255)},
        {10, 12, 1, Color(255, 255, 255, 255)}, {14, 12, 1, Color(255, 255, 255, 255)},
    };
    ASSERT_EQ(target.mBlits.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(target.mBlits[i].x, expected[i].x);
        EXPECT_EQ(target.mBlits[i].y, expected[i].y);
        EXPECT_EQ(target.mBlits[i].mode, expected[i].mode);
        EXPECT_EQ(target.mBlits[i].color, expected[i].color);
        // Within each layer A comes first and B second, so the even entries carry A's rectangle.
        EXPECT_EQ(target.mBlits[i].sourceRect, i % 2 == 0 ? Rect(0, 0, 4, 8) : Rect(4, 0, 5, 8));
    }
    // Areas follow the layers of each character in turn.
    EXPECT_EQ(areas, (std::vector<Rect>{Rect(10, 12, 4, 8), Rect(11, 13, 4, 8), Rect(10, 12, 4, 8),
                                        Rect(14, 12, 5, 8), Rect(15, 13, 5, 8), Rect(14, 12, 5, 8)}));
    // The context's own state comes back.
    EXPECT_EQ(g.GetColor(), Color(1, 2, 3, 4));
    EXPECT_EQ(g.GetDrawMode(), Vorn::DRAWMODE_NORMAL);
    EXPECT_FALSE(g.GetColorizeImages());

    // The addend is capped at 255 and has no lower bound.
    main.mColorMult = Color(255, 255, 255, 255);
    // The layer's colours are read at each draw, so this takes effect without a rebuild. With
    // factors of 255 the text's 100 is unchanged before adding: red would be 300 and becomes 255,
    // green becomes -50.
    main.mColorAdd = Color(200, -150, 0, 0);
    target.mBlits.clear();
    font->DrawString(g, 0, 20, std::wstring(L"A"), Color(100, 100, 100, 100), g.mClipRect);
    ASSERT_EQ(target.mBlits.size(), 3u);
    // The blits come as Under, Main, Over, so the second is the layer that was changed.
    EXPECT_EQ(target.mBlits[1].color, Color(255, -50, 100, 100));
}

TEST_F(ImageFontTest, KerningAndSpacingInWidths)
{
    auto font = MakeFont(R"(CreateLayer Main; LayerSetImage Main glyphs.png;
LayerSetImageMap Main ('A', 'V', 'B') ((0 0 6 8), (6 0 5 8), (11 0 1 8));
LayerSetCharWidths Main ('A', 'V', 'B') (6, 5, 1);
LayerSetSpacing Main 1;
LayerSetKerningPairs Main ('AV', 'AB') (-2, -9);)");
    EXPECT_EQ(font->CharWidth(L'A'), 6);
    // The second argument is the character before. Kerning and spacing are counted with the later
    // character of a pair: V after A measures 4.
    EXPECT_EQ(font->KernedCharWidth(L'V', L'A'), 5 - 2 + 1);
    EXPECT_EQ(font->StringWidth(std::wstring(L"AV")), 6 + 5 - 1);
    // Kerning depends on the order of the pair. VA has none, so only the spacing of 1 is added.
    EXPECT_EQ(font->StringWidth(std::wstring(L"VA")), 5 + 6 + 1);
    EXPECT_EQ(font->StringWidth(std::wstring()), 0);
    // A context without an image is enough for measuring, and for collecting the areas below.
    Graphics measuring;
    int width = 0;
    font->DrawStringAndMeasure(measuring, 0, 0, std::wstring(L"AV"), Color(), Rect(), nullptr, &width);
    EXPECT_EQ(width, 10);

    // A kerning that outweighs the width measures 0, and the pen never moves
    // back: B is drawn where A was.
    EXPECT_EQ(font->KernedCharWidth(L'B', L'A'), 0);
    std::vector<Rect> areas;
    // A starts at 3 and moves the pen to 9; kerning and spacing would take it back to 1, left of
    // A, so it is held at 3. B then adds its own width of 1, and that is the whole measured width.
    font->DrawStringAndMeasure(measuring, 3, 0, std::wstring(L"AB"), Color(), Rect(), &areas, &width);
    ASSERT_EQ(areas.size(), 2u);
    EXPECT_EQ(areas[1].mX, 3);
    EXPECT_EQ(width, 1);

    // Characters a layer has no data for measure nothing; a character of a
    // block the layer lacks uses block 0 at the same low byte.
    EXPECT_EQ(font->CharWidth(L'Z'), 0);
    EXPECT_EQ(font->CharWidth(static_cast<wchar_t>(0x141)), 6);
    // Where wchar_t has 16 bits, the cast leaves 0x2341. The low byte is 0x41, the code of A, in
    // either case, so the expected width is the same on every platform.
    EXPECT_EQ(font->CharWidth(static_cast<wchar_t>(0x12341)), 6);
    RecordingImage target(50, 50);
    Graphics g(&target);
    // Drawing must fall back in the same way as measuring, or text would be spaced for one glyph
    // and show another.
    font->DrawString(g, 0, 10, std::wstring(1, static_cast<wchar_t>(0x141)), Color(), g.mClipRect);
    ASSERT_EQ(target.mBlits.size(), 1u);
    EXPECT_EQ(target.mBlits[0].sourceRect, Rect(0, 0, 6, 8));
}

TEST_F(ImageFontTest, PointSizeAndScaleResizeGlyphs)
{
    // Sized was drawn for 12 points and is resized for other sizes. Fixed names no point size, so
    // it keeps its own.
    auto font = MakeFont(R"(SetDefaultPointSize 12;
CreateLayer Sized; LayerSetImage Sized glyphs.png; LayerSetPointSize Sized 12;
LayerSetImageMap Sized ('A') ((0 0 10 12)); LayerSetCharWidths Sized ('A') (10);
LayerSetAscent Sized 9;
CreateLayer Fixed; LayerSetImage Fixed glyphs.png;
LayerSetImageMap Fixed ('B') ((10 0 7 5)); LayerSetCharWidths Fixed ('B') (7);)");
    EXPECT_EQ(font->PointSize(), 12);
    EXPECT_EQ(font->DefaultPointSize(), 12);
    EXPECT_EQ(font->CharWidth(L'A'), 10);
    // Not rescaled: the layer's own picture is used.
    EXPECT_EQ(font->mActiveLayerList[0]->Image(), font->mFontData->mFontLayerList[0]->mImage.GetMemoryImage());

    font->SetPointSize(18);
    EXPECT_EQ(font->Ascent(), 9); // only rebuilt when next used
    // 10 × 18 / 12 = 15. This call is what rebuilds the layers; the ascent then follows as 9 × 1.5
    // = 13.5, cut to 13.
    EXPECT_EQ(font->CharWidth(L'A'), 15);
    EXPECT_EQ(font->Ascent(), 13);
    EXPECT_EQ(font->CharWidth(L'B'), 7); // a layer of point size 0 keeps its size
    const Vorn::MemoryImage* rescaled = font->mActiveLayerList[0]->Image();
    ASSERT_NE(rescaled, nullptr);
    // The new picture holds just the one resized glyph, not the whole 64 by 16 sheet, so its
    // rectangle starts at the origin of a 15 by 18 image.
    EXPECT_EQ(rescaled->GetWidth(), 15);
    EXPECT_EQ(rescaled->GetHeight(), 18);
    EXPECT_EQ(*font->mActiveLayerList[0]->FindRect('A'), Rect(0, 0, 15, 18));
    // The opaque glyph is stretched over the whole new rectangle.
    uint32_t* bits = const_cast<Vorn::MemoryImage*>(rescaled)->GetBits();
    // The first and last pixels are opposite corners, so both being opaque shows that the glyph
    // reaches every edge.
    EXPECT_EQ(bits[0] >> 24, 0xFFu);
    EXPECT_EQ(bits[15 * 18 - 1] >> 24, 0xFFu);

    // The point size goes back to 12 so that the scale alone is at work: 10 × 2 = 20.
    font->SetPointSize(12);
    font->SetScale(2.0);
    EXPECT_EQ(font->CharWidth(L'A'), 20);
    font->SetScale(1.5);
    // Unlike the point size, the scale also resizes a layer that names no size.
    EXPECT_EQ(font->CharWidth(L'B'), 10); // 7 × 1.5 cut toward zero
}

TEST_F(ImageFontTest, LayersApplyByPointRangeAndTags)
{
    // Each layer gives a width to one letter that no other layer has, so the width of that letter
    // tells whether its layer is active. An upper limit of -1 leaves the range open at the top.
    auto font = MakeFont(R"(SetDefaultPointSize 12;
CreateLayer Ranged; LayerSetImage Ranged glyphs.png; LayerPointRange Ranged 10 14;
LayerSetCharWidths Ranged ('A') (1);
CreateLayer Open; LayerSetImage Open glyphs.png; LayerPointRange Open 10 -1;
LayerSetCharWidths Open ('B') (1);
CreateLayer Bold; LayerSetImage Bold glyphs.png; LayerRequireTags Bold ('BOLD');
LayerSetCharWidths Bold ('C') (1);
CreateLayer Large; LayerSetImage Large glyphs.png; LayerExcludeTags Large ('SMALL');
LayerSetCharWidths Large ('D') (1);)");
    // CharWidth rebuilds outdated layers first, so the answer reflects the latest point size and
    // tags.
    auto applies = [&](wchar_t c) { return font->CharWidth(c) == 1; };
    // Both ends belong to the range: 10 and 14 are accepted, 9 and 15 are not.
    for (const auto& [size, ranged, open] : std::vector<std::tuple<int, bool, bool>>{
             {9, false, false}, {10, true, true}, {14, true, true}, {15, false, true}, {1000, false, true}})
    {
        SCOPED_TRACE(size);
        font->SetPointSize(size);
        EXPECT_EQ(applies(L'A'), ranged);
        EXPECT_EQ(applies(L'B'), open);
        EXPECT_TRUE(applies(L'D')); // the default range accepts every size
    }
    font->SetPointSize(12);
    EXPECT_FALSE(applies(L'C'));
    EXPECT_TRUE(font->AddTag("bold"));
    EXPECT_TRUE(applies(L'C'));
    EXPECT_TRUE(font->HasTag("Bold"));
    // Tags are compared without regard to case, so this is the tag already present. It is refused,
    // and the list keeps a single entry.
    EXPECT_FALSE(font->AddTag("BoLd"));
    EXPECT_EQ(font->mTagVector, std::vector<std::wstring>{L"BOLD"});

    EXPECT_TRUE(font->AddTag("small"));
    // An excluded tag switches a layer off as soon as the font has it, and removing the tag brings
    // the layer back. Removing it a second time reports that there was nothing to remove.
    EXPECT_FALSE(applies(L'D'));
    EXPECT_TRUE(font->RemoveTag("Small"));
    EXPECT_TRUE(applies(L'D'));
    EXPECT_FALSE(font->RemoveTag("small"));
}

TEST_F(ImageFontTest, MetricsCombineTheApplyingLayers)
{
    // The ranges end at 20, so that one change of size can switch off both layers. One's range is
    // set last of all, as the commands for a layer need not stand together.
    auto font = MakeFont(R"(CreateLayer One; LayerSetImage One glyphs.png;
LayerSetImageMap One ('A') ((0 0 1 9));
LayerSetAscent One 5; LayerSetAscentPadding One 3; LayerSetLineSpacingOffset One 2;
CreateLayer Two; LayerSetImage Two glyphs.png; LayerPointRange Two 0 20;
LayerSetImageMap Two ('A') ((0 0 1 7));
LayerSetAscent Two 8; LayerSetAscentPadding Two 1; LayerSetLineSpacingOffset Two 4;
LayerPointRange One 0 20;)");
    EXPECT_EQ(font->Ascent(), 8);
    // The height 9 comes from One, while the ascent 8 and the line offset 4 come from Two, each
    // the larger value. The padding is the smaller one. Line spacing is 9 + 4, and the descent is
    // 9 - 8.
    EXPECT_EQ(font->Height(), 9);
    EXPECT_EQ(font->AscentPadding(), 1);
    EXPECT_EQ(font->LineSpacingOffset(), 4);
    EXPECT_EQ(font->LineSpacing(), 13);
    EXPECT_EQ(font->Descent(), 1);

    font->SetPointSize(30);
    // The metrics do not rebuild the list themselves; without this call they could still describe
    // the layers for the old size.
    font->EnsureActiveLayers();
    EXPECT_TRUE(font->mActiveLayerList.empty());
    EXPECT_EQ(font->Ascent(), 0);
    EXPECT_EQ(font->Height(), 0);
    EXPECT_EQ(font->AscentPadding(), 0);
    EXPECT_EQ(font->LineSpacingOffset(), 0);
}

TEST_F(ImageFontTest, TextLongerThanTheGlyphQueueIsDrawnInFull)
{
    auto font = MakeFont(R"(CreateLayer Main; LayerSetImage Main glyphs.png;
LayerSetImageMap Main ('A') ((0 0 2 2)); LayerSetCharWidths Main ('A') (2);
CreateLayerFrom Shadow Main;)");
    const std::wstring text(3000, L'A'); // 6000 glyph draws over two layers
    // The target is wider than the 6000 pixels of text, so no glyph lies outside the clip
    // rectangle.
    RecordingImage target(10000, 10);
    Graphics g(&target);
    int width = 0;
    std::vector<Rect> areas;
    font->DrawStringAndMeasure(g, 0, 5, text, Color(), g.mClipRect, &areas, &width);
    EXPECT_EQ(width, 6000);
    EXPECT_EQ(areas.size(), 6000u);
    EXPECT_EQ(target.mBlits.size(), 6000u);
    // The last of 3000 characters starts at 2999 × 2 = 5998. Seeing it last shows that the glyphs
    // beyond one queue are still drawn in order.
    EXPECT_EQ(target.mBlits.back().x, 5998);
}

TEST_F(ImageFontTest, ClonesShareDataButNotSettings)
{
    auto font = MakeFont(R"(SetDefaultPointSize 10; Define Nested (1, 2, (3, 4)); Define Word 'x y';
CreateLayer Main; LayerSetImage Main glyphs.png; LayerSetPointSize Main 10;
LayerSetImageMap Main ('A') ((0 0 4 4)); LayerSetCharWidths Main ('A') (4);)");
    EXPECT_EQ(font->GetDefineText("nested"), L"(1, 2, (3, 4))");
    EXPECT_EQ(font->GetDefineText("Word"), L"'x y'");
    EXPECT_EQ(font->GetDefineText("none"), L"");

    font->SetPointSize(20); // the clone copies a rescaled layer it owns
    // The new size is only noted until the layers are rebuilt, so this makes sure there is a
    // resized picture to copy.
    font->EnsureActiveLayers();
    std::unique_ptr<Vorn::Font> clone = font->Clone();
    auto& copy = static_cast<ImageFont&>(*clone);
    // The descriptor's data is shared and counted, one reference per font, while each font has its
    // own active layers, size and tags.
    EXPECT_EQ(copy.mFontData, font->mFontData);
    EXPECT_EQ(font->mFontData->mRefCount, 2);
    ASSERT_EQ(copy.mActiveLayerList.size(), 1u);
    EXPECT_NE(copy.mActiveLayerList[0]->Image(), font->mActiveLayerList[0]->Image());

    copy.SetPointSize(30);
    copy.AddTag("extra");
    // The glyph is 4 wide at 10 points, so it is 12 at 30 points in the clone and still 8 at 20
    // points in the first font.
    EXPECT_EQ(copy.CharWidth(L'A'), 12);
    EXPECT_EQ(font->CharWidth(L'A'), 8);
    EXPECT_FALSE(font->HasTag("extra"));

    // The clone must go on working once the first font is gone: its reference keeps the shared
    // data alive, and its resized pictures are its own.
    font.reset();
    EXPECT_EQ(copy.mFontData->mRefCount, 1);
    EXPECT_EQ(copy.StringWidth(std::wstring(L"AA")), 24);
    RecordingImage target(50, 50);
    Graphics g(&target);
    copy.DrawString(g, 0, 20, std::wstring(L"A"), Color(), g.mClipRect);
    EXPECT_EQ(target.mBlits.size(), 1u);
}

TEST_F(ImageFontTest, NarrowTextGoesThroughTheCharacterMap)
{
    auto font = MakeFont(R"(CreateLayer Main; LayerSetImage Main glyphs.png;
LayerSetImageMap Main ('A', 'B') ((0 0 3 3), (3 0 4 3)); LayerSetCharWidths Main ('A', 'B') (3, 4);
LayerSetKerningPairs Main ('AB') (-1);
SetCharMap ('a', 'b') ('A', 'B');)");
    // Both characters are mapped to capitals before widths and kerning are looked up, giving 3 + 4
    // - 1 = 6. Wide text takes the same way.
    EXPECT_EQ(font->StringWidth(std::string("ab")), 6);
    EXPECT_EQ(font->StringWidth(std::wstring(L"ab")), 6);
    EXPECT_EQ(font->CharWidth('b'), 4);
    EXPECT_EQ(font->KernedCharWidth('b', 'a'), 3);
    RecordingImage target(50, 50);
    Graphics g(&target);
    font->DrawString(g, 0, 10, std::string("ba"), Color(), g.mClipRect);
    ASSERT_EQ(target.mBlits.size(), 2u);
    EXPECT_EQ(target.mBlits[0].sourceRect, Rect(3, 0, 4, 3));
    // The pair BA has no kerning, so A starts right after the 4 pixels of B.
    EXPECT_EQ(target.mBlits[1].x, 4);
    // Bytes above 127 are codes, not signed characters.
    EXPECT_EQ(font->CharWidth('\xC1'), 0);
}

TEST_F(ImageFontTest, FontsThatDidNotLoadMeasureAndDrawNothing)
{
    ImageFont missing(&mHooks, mDir.file("absent.txt"));
    // The width for A is read before the file fails. The font must still count as not loaded and
    // measure nothing, not work with half its layers.
    ImageFont broken(&mHooks, Write("broken.txt", "CreateLayer L; LayerSetCharWidths L ('A') (5); Bogus;"));
    for (ImageFont* font : {&missing, &broken})
    {
        EXPECT_FALSE(font->mFontData->mLoaded);
        EXPECT_EQ(font->StringWidth(std::wstring(L"AAA")), 0);
        EXPECT_EQ(font->Height(), 0);
        RecordingImage target(50, 50);
        Graphics g(&target);
        // Starts at a value no text measures, so the 0 below has to be written by the call and is
        // not left over.
        int width = -1;
        font->DrawStringAndMeasure(g, 0, 10, std::wstring(L"A"), Color(), g.mClipRect, nullptr, &width);
        EXPECT_EQ(width, 0);
        EXPECT_TRUE(target.mBlits.empty());
    }
}

TEST_F(ImageFontTest, GlyphStripFont)
{
    Vorn::MemoryImage strip(mHooks.mImages);
    strip.Create(17, 5);
    // Numbers and letters may all stand on one line; blanks and line ends separate them alike.
    ImageFont font(&strip, Write("widths.txt", "5 4 A 8 B 9"));
    ASSERT_TRUE(font.mFontData->mLoaded);
    EXPECT_EQ(font.Ascent(), 4);
    EXPECT_EQ(font.Height(), 5);
    // The lower-case a uses the width of A, which is 8. The blank adds its 5 although the strip
    // has no picture for it, and B adds 9.
    EXPECT_EQ(font.StringWidth(std::wstring(L"a B")), 8 + 5 + 9);
}

} // namespace
