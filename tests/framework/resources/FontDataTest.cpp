/*
 * Feeds font descriptors and width files to FontData and inspects the layers, definitions,
 * character map and error texts that result. Each test writes its text into a temporary folder,
 * loads it with the recording hooks and then reads the data's members directly. Error boxes
 * collect in the hooks across loads, so tests that load several files clear them in between. A
 * FontData accepts only one successful load, which is why each descriptor gets a fresh object.
 */
#include "framework/resources/FontData.h"

#include "FontTestKit.h"

#include "framework/resources/DescParserW.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using fonttest::FontFixture;
using Vorn::Color;
using Vorn::FontData;
using Vorn::FontLayer;
using Vorn::Rect;

// FontData deletes itself on its last Release; the tests hold it so.
struct HeldData
{
    // Takes the first reference, so the matching Release in the destructor is the one that frees
    // the data, also when a test leaves early through an ASSERT.
    HeldData() : data(new FontData) { data->AddRef(); }
    ~HeldData() { data->Release(); }
    FontData* operator->() const { return data; }
    FontData* data;
};

class FontDataTest : public FontFixture
{
protected:
    // The size sets the limits for the rectangles below: (0 0 12 4) just fits, and anything
    // reaching column 13 or above row 0 is refused.
    void SetUp() override { mHooks.AddPlainPicture("glyphs.png", 12, 4); }

    // The message part of each error box.
    std::vector<std::string> Messages(const std::string& path) const
    {
        // The header is checked here for every box, so callers need to compare only the messages
        // themselves.
        const std::string header = "Font Descriptor Error in " + path + "\r\n";
        std::vector<std::string> messages;
        for (const std::string& box : mHooks.mBoxes)
        {
            EXPECT_EQ(box.compare(0, header.size(), header), 0) << box;
            // A failed EXPECT does not leave the loop, and substr throws when it starts past the
            // end. The smaller of the two sizes keeps a short box from ending the test that way.
            const std::string rest = box.substr(std::min(header.size(), box.size()));
            messages.push_back(rest.substr(0, rest.find(" on Line ")));
        }
        return messages;
    }
};

TEST_F(FontDataTest, CommandsBuildLayers)
{
    // Command and layer names are written in mixed case on purpose, as in createlayer and
    // "LayerSetPointSize main". The span list yields three rectangles side by side, starting at 0,
    // 3 and 5, which are matched with A, B and C by position.
    const std::string path = Write("font.txt", R"(# a small font
Define Letters ("A", "B", "C");
CreateHorzSpanRectList Rects (0 0 0 4) (3 2 4);
SetDefaultPointSize 12;
createlayer Main;
LayerSetImage Main 'glyphs.png';
LayerSetCharOffsets Main ('A', 'B') ((1, -1), (0, 2));
LayerSetImageMap Main Letters Rects;
LayerSetCharWidths Main Letters (4, 3, 5);
LayerSetKerningPairs Main ("AB", "BA") (-1, 200);
LayerSetCharOrders Main ('C') (5);
LayerSetSpacing Main 1; LayerSetAscent Main 3; LayerSetAscentPadding Main 1;
LayerSetLineSpacingOffset Main 2; LayerSetOffset Main (1, 2); LayerSetBaseOrder Main -10;
LayerSetDrawMode Main 1;
LayerSetColorMult Main (1, 0.5, 0, 1);
LayerSetColorAdd Main (0, 0, 0.25, 0);
LayerPointRange Main 10 14;
LayerSetPointSize main 12;
LayerRequireTags Main ('bold');
LayerExcludeTags Main ('small', "Italic");
CreateLayerFrom Shadow Main;
LayerSetOffset Shadow (2, 2);
SetCharMap ('a', 'b') ('A', 'B');
)");
    HeldData data;
    EXPECT_TRUE(data->Load(&mHooks, path));
    // The text after << is evaluated only when the check fails, that is when there is a box, so
    // front() is not called on an empty list.
    EXPECT_TRUE(mHooks.mBoxes.empty()) << mHooks.mBoxes.front();
    ASSERT_TRUE(data->mLoaded);
    EXPECT_EQ(data->mDefaultPointSize, 12);
    EXPECT_EQ(data->mCharMap['a'], 'A');
    EXPECT_EQ(data->mCharMap['b'], 'B');
    // Characters without an entry in the map stand for themselves.
    EXPECT_EQ(data->mCharMap['c'], 'c');
    // The image is named relative to the descriptor's folder.
    EXPECT_EQ(mHooks.mLoadedPaths, std::vector<std::string>{mDir.file("glyphs.png")});

    ASSERT_EQ(data->mFontLayerList.size(), 2u);
    // The map is keyed by the upper-case name, whatever the descriptor wrote. The list keeps the
    // layers in order of creation and refers to the same objects.
    const FontLayer& main = *data->mFontLayerMap.at(L"MAIN");
    const FontLayer& shadow = *data->mFontLayerMap.at(L"SHADOW");
    EXPECT_EQ(&main, data->mFontLayerList[0].get());
    ASSERT_NE(main.mImage.GetMemoryImage(), nullptr);
    // The loader hands over plain 32-bit pixels, so the palette comes from the font's own loading
    // of the image.
    EXPECT_TRUE(main.mImage.GetMemoryImage()->IsPalettized());

    const Vorn::CharData& a = *main.FindChar('A');
    const Vorn::CharData& b = *main.FindChar('B');
    const Vorn::CharData& c = *main.FindChar('C');
    EXPECT_EQ(a.mImageRect, Rect(0, 0, 3, 4));
    EXPECT_EQ(b.mImageRect, Rect(3, 0, 2, 4));
    EXPECT_EQ(c.mImageRect, Rect(5, 0, 4, 4));
    EXPECT_EQ((std::vector<int>{a.mWidth, b.mWidth, c.mWidth}), (std::vector<int>{4, 3, 5}));
    EXPECT_EQ((std::vector<int>{a.mOffsetX, a.mOffsetY, b.mOffsetX, b.mOffsetY}), (std::vector<int>{1, -1, 0, 2}));
    EXPECT_EQ(a.mKerningOffsets.at('B'), -1);
    EXPECT_EQ(b.mKerningOffsets.at('A'), -56); // 200 kept as a signed byte
    EXPECT_EQ(c.mOrder, 5);
    EXPECT_EQ(main.mHeight, 6); // B: 4 high, 2 down

    EXPECT_EQ(main.mSpacing, 1);
    EXPECT_EQ(main.mAscent, 3);
    EXPECT_EQ(main.mAscentPadding, 1);
    EXPECT_EQ(main.mLineSpacingOffset, 2);
    EXPECT_EQ(main.mOffsetX, 1);
    EXPECT_EQ(main.mOffsetY, 2);
    EXPECT_EQ(main.mBaseOrder, -10);
    EXPECT_EQ(main.mDrawMode, 1);
    // Colour parts are fractions of 255 cut to whole numbers: 0.5 gives 127.5 and so 127, and 0.25
    // gives 63.75 and so 63.
    EXPECT_EQ(main.mColorMult, Color(255, 127, 0, 255));
    EXPECT_EQ(main.mColorAdd, Color(0, 0, 63, 0));
    EXPECT_EQ(main.mMinPointSize, 10);
    EXPECT_EQ(main.mMaxPointSize, 14);
    EXPECT_EQ(main.mPointSize, 12);
    // Tags are stored in upper case, so comparing them later need not care how a descriptor
    // spelled them.
    EXPECT_EQ(main.mRequiredTags, std::vector<std::wstring>{L"BOLD"});
    EXPECT_EQ(main.mExcludedTags, (std::vector<std::wstring>{L"SMALL", L"ITALIC"}));

    // The copy has its own character data and shares the image.
    EXPECT_EQ(shadow.mOffsetX, 2);
    EXPECT_EQ(main.mOffsetX, 1);
    EXPECT_EQ(shadow.mImage.GetMemoryImage(), main.mImage.GetMemoryImage());
    // Different addresses with equal contents: changing a character in one layer must not reach
    // the other.
    EXPECT_NE(shadow.FindChar('A'), main.FindChar('A'));
    EXPECT_EQ(shadow.FindChar('B')->mKerningOffsets, b.mKerningOffsets);
    EXPECT_EQ(shadow.mExcludedTags, main.mExcludedTags);

    // A second load of the same data is refused.
    EXPECT_FALSE(data->Load(&mHooks, path));
}

// Each case is one whole descriptor. An unknown layer gives two messages for one command, since
// the lookup reports the layer and the command then reports its parameter. A duplicate layer is
// the exception among the errors: it is reported, yet the file still loads.
TEST_F(FontDataTest, ErrorsStopTheFileWithTheirMessages)
{
    struct Case
    {
        // The texts are compared letter by letter with what the loader puts in the box, spelling
        // included.
        const char* descriptor;
        std::vector<std::string> messages;
        bool loaded;
    };
    // Rectangles are tested at the edge of the 12 by 4 picture: (0 0 12 4) is accepted, while (1 0
    // 12 4) would end at column 13. In "Define X (X)" the old X is already gone when its new value
    // is worked out, so it cannot refer to itself.
    const std::vector<Case> cases = {
        {"Bogus 1;", {"Unknown Command"}, false},
        {"CreateLayer;", {"Invalid Number of Parameters"}, false},
        {"CreateLayer L; LayerSetAscent Nope 1;", {"Undefined Layer", "Invalid Paramater Type"}, false},
        // A layer is named as written: a definition is not resolved.
        {"Define N L; CreateLayer L; LayerSetAscent N 1;", {"Undefined Layer", "Invalid Paramater Type"}, false},
        {"CreateLayer L; LayerSetDrawMode L 2;", {"Invalid Paramater Type"}, false},
        {"CreateLayer L; LayerSetAscent L x;", {"Invalid Paramater Type"}, false},
        {"CreateLayer L; LayerSetColorMult L (1, 1, 1);", {"Invalid Paramater Type"}, false},
        {"CreateLayer L; LayerSetOffset L (1 2 3);", {"Invalid Paramater Type"}, false},
        {"CreateLayer L; LayerSetCharWidths L ('A') (1, 2);", {"List Size Mismatch"}, false},
        {"CreateLayer L; LayerSetImageMap L ('A') ((0 0 1 1));", {"Layer image not set"}, false},
        {"CreateLayer L; LayerSetImage L 'missing.png';", {"Failed to Load Image"}, false},
        {"Define 5x 1;", {"Invalid Paramater Type"}, false},
        {"Define 'x' 1;", {"Invalid Paramater Type"}, false},
        {"Define X 1; Define X (X);", {"Unable to Dereference \"X\""}, false},
        {"CreateLayer L; LayerSetImage L glyphs.png; LayerSetImageMap L ('A') ((0 0 12 4));", {}, true},
        {"CreateLayer L; LayerSetImage L glyphs.png; LayerSetImageMap L ('A') ((1 0 12 4));",
         {"Image rectangle out of bounds"}, false},
        {"CreateLayer L; LayerSetImage L glyphs.png; LayerSetImageMap L ('A') ((0 -1 2 2));",
         {"Image rectangle out of bounds"}, false},
        {"CreateLayer L; CreateLayer l; LayerSetAscent L 3;", {"Layer Already Exists"}, true},
        {"A 'x", {"Unterminated Single Quotes"}, false},
        {"Define X (1, Y);", {"Unable to Dereference \"Y\""}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.descriptor);
        // The hooks live as long as the test, so boxes of the previous case would otherwise be
        // counted again.
        mHooks.mBoxes.clear();
        const std::string path = Write("font.txt", c.descriptor);
        HeldData data;
        data->Load(&mHooks, path);
        EXPECT_EQ(Messages(path), c.messages);
        EXPECT_EQ(data->mLoaded, c.loaded);
    }
}

TEST_F(FontDataTest, FailedCommandsKeepWhatCameBefore)
{
    // The third rectangle starts at 11 and is 2 wide, so it ends at 13 in a picture of 12. It is
    // the last of its list, which shows that entries are applied one at a time and not undone on
    // failure.
    const std::string path = Write("font.txt", R"(
CreateLayer L;
LayerSetImage L glyphs.png;
Define X 1;
LayerSetImageMap L ('A', 'B', 'C') ((0 0 2 4), (1 1 1 1), (11 0 2 4));
LayerSetAscent L 9;)");
    HeldData data;
    data->Load(&mHooks, path);
    EXPECT_EQ(Messages(path), std::vector<std::string>{"Image rectangle out of bounds"});
    const FontLayer& layer = *data->mFontLayerMap.at(L"L");
    EXPECT_EQ(layer.FindChar('A')->mImageRect, Rect(0, 0, 2, 4));
    EXPECT_EQ(layer.FindChar('B')->mImageRect, Rect(1, 1, 1, 1));
    // C shares a block of character data with A and B, so it can be found, but its rectangle is
    // still the empty one.
    EXPECT_EQ(layer.FindChar('C')->mImageRect, Rect());
    EXPECT_EQ(layer.mAscent, 0); // the file stopped
    // Definitions survive the failure as well, and are found whatever the case of the name.
    EXPECT_NE(data->LookupDefine(L"x"), nullptr);
}

TEST_F(FontDataTest, BadEntriesAreSkippedAndTheRestApplied)
{
    // The kerning pairs land in a block that has no character data yet.
    const std::string path = Write("font.txt", R"(CreateLayer L;
SetCharMap ('a', 'b') ('A');
SetCharMap ('ab', 'c') ('A', 'C');
LayerSetKerningPairs L ('AV', 'Q', 'VA') (-2, 1, 200);)");
    HeldData data;
    data->Load(&mHooks, path);
    // The file stops at the first failing command.
    EXPECT_EQ(Messages(path), std::vector<std::string>{"List Size Mismatch"});
    // The two lists are compared by length before any pair is used, so 'a' is unchanged although
    // it had a partner.
    EXPECT_EQ(data->mCharMap['a'], 'a');

    mHooks.mBoxes.clear();
    // 'Q' is no pair of characters. It is reported once, and the pairs on both sides of it still
    // take effect.
    const std::string second = Write("second.txt", R"(CreateLayer L;
LayerSetKerningPairs L ('AV', 'Q', 'VA') (-2, 1, 200);)");
    HeldData kerned;
    kerned->Load(&mHooks, second);
    EXPECT_EQ(Messages(second), std::vector<std::string>{"Invalid Paramater Type"});
    const FontLayer& layer = *kerned->mFontLayerMap.at(L"L");
    EXPECT_EQ(layer.FindChar('A')->mKerningOffsets.at('V'), -2);
    // This pair stands after the bad entry, so it proves that the list was read to its end. The
    // value 200 becomes 200 - 256 = -56.
    EXPECT_EQ(layer.FindChar('V')->mKerningOffsets.at('A'), -56);

    mHooks.mBoxes.clear();
    // The same rule for the character map: 'ab' is not a single character and is skipped with a
    // message, while 'c' after it is mapped.
    const std::string third = Write("third.txt", "SetCharMap ('ab', 'c') ('A', 'C');");
    HeldData mapped;
    mapped->Load(&mHooks, third);
    EXPECT_EQ(Messages(third), std::vector<std::string>{"Invalid Paramater Type"});
    EXPECT_EQ(mapped->mCharMap['a'], 'a');
    EXPECT_EQ(mapped->mCharMap['c'], 'C');
}

TEST_F(FontDataTest, ErrorBoxNamesFileLineAndCommand)
{
    std::string text;
    for (int line = 1; line < 12; ++line)
        text += line % 2 ? "# note\n" : "\n";
    text += "  Bogus   x\n y;";
    // The file lies in a subfolder to show that the box gives the path as it was passed to Load.
    const std::string path = Write("fonts/main.txt", text);
    HeldData data;
    data->Load(&mHooks, path);
    ASSERT_EQ(mHooks.mBoxes.size(), 1u);
    // Leading blanks of every line are skipped, also within a command.
    EXPECT_EQ(mHooks.mBoxes[0],
              "Font Descriptor Error in " + path + "\r\nUnknown Command on Line 12:\r\n\r\nBogus   x\ny");

    // Message and command are each cut to 255 bytes.
    mHooks.mBoxes.clear();
    const std::string name(300, 'n');
    const std::string longPath = Write("long.txt", "Define X (" + name + ");");
    HeldData longData;
    longData->Load(&mHooks, longPath);
    ASSERT_EQ(mHooks.mBoxes.size(), 1u);
    // The fixed part before the name takes 23 characters, so 232 of the 300 letters remain and the
    // closing quote is lost. The command keeps 245 letters after its first 10 characters. The
    // header with the path is not part of either limit.
    const std::string message = ("Unable to Dereference \"" + name).substr(0, 255);
    const std::string command = ("Define X (" + name).substr(0, 255);
    EXPECT_EQ(mHooks.mBoxes[0],
              "Font Descriptor Error in " + longPath + "\r\n" + message + " on Line 1:\r\n\r\n" + command);

    // Without an application nothing is shown, but the text is kept.
    HeldData silent;
    silent->Load(nullptr, path);
    // The error itself is stored without the header or the line number.
    EXPECT_EQ(silent->mError, L"Unknown Command");
}

TEST_F(FontDataTest, DefinitionsAndSpanRectangles)
{
    // A name inside a value is replaced by its contents when the definition is read, so B holds 10
    // and not A. Two single quotes within a quoted text stand for one.
    const std::string path = Write("font.txt", R"(Define A 10;
Define B (A, 'x''y', -3);
Define C B;
Define Old 1;
Define Old (Old);
CreateHorzSpanRectList Spans (10 20 0 32) (5 7 9);)");
    HeldData data;
    data->Load(&mHooks, path);
    // Looks a definition up and turns it into text, so that nested lists can be compared in one
    // go. A missing definition gives a marker that no value here produces.
    auto text = [&](const wchar_t* name) {
        const Vorn::DataElement* element = data->LookupDefine(name);
        return element == nullptr ? std::wstring(L"<none>") : Vorn::DescParserW::ElementToText(*element);
    };
    EXPECT_EQ(text(L"b"), L"(10, x'y, -3)");
    EXPECT_EQ(text(L"C"), L"(10, x'y, -3)");
    EXPECT_EQ(text(L"old"), L"<none>"); // deleted before its new value failed
    EXPECT_EQ(Messages(path), std::vector<std::string>{"Unable to Dereference \"Old\""});

    // The failing Define ends the first file before its last command, so the spans are read from a
    // file of their own.
    const std::string spans = Write("spans.txt", "CreateHorzSpanRectList Spans (10 20 0 32) (5 7 9);");
    HeldData spanData;
    spanData->Load(&mHooks, spans);
    ASSERT_NE(spanData->LookupDefine(L"SPANS"), nullptr);
    // The third number of the first list is replaced by each width in turn, and every rectangle
    // starts where the one before ended: 10, 10 + 5 = 15, 15 + 7 = 22.
    EXPECT_EQ(Vorn::DescParserW::ElementToText(*spanData->LookupDefine(L"SPANS")),
              L"((10, 20, 5, 32), (15, 20, 7, 32), (22, 20, 9, 32))");
}

TEST_F(FontDataTest, DamagedDescriptorsAreRefusedSafely)
{
    // Definitions made of definitions: doubling in size, or one level
    // deeper, with every line.
    std::string doubling = "Define D0 (1);\n";
    std::string deepening = "Define D0 (1);\n";
    // Each line of the first text names the previous definition twice, so D1 holds 2 ones, D2
    // holds 4 and D17 holds 131072. Written out it stays short; only the expanded value grows. The
    // second text adds one level of nesting per line instead.
    for (int i = 1; i <= 40; ++i)
    {
        const std::string previous = "D" + std::to_string(i - 1);
        doubling += "Define D" + std::to_string(i) + " (" + previous + ", " + previous + ");\n";
        deepening += "Define D" + std::to_string(i) + " (" + previous + ");\n";
    }
    // Depth grows by only one per line, so this text needs more lines than the other to reach its
    // limit: D100 would be nested 101 deep.
    for (int i = 41; i <= 100; ++i)
        deepening += "Define D" + std::to_string(i) + " (D" + std::to_string(i - 1) + ");\n";
    // A large definition copied whole again and again, each copy within the
    // limit of one list.
    std::string copying = doubling.substr(0, doubling.find("Define D18 "));
    // D0 to D17 hold 262143 ones between them, and these four copies would add 524288. No single
    // list is larger than D17, so what is refused here is the sum over all definitions.
    for (int i = 0; i < 4; ++i)
        copying += "Define C" + std::to_string(i) + " D17;\n";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {doubling, "List Too Large"},
        {copying, "List Too Large"},
        {deepening, "Lists Nested Too Deeply"},
    };
    for (const auto& [text, message] : cases)
    {
        mHooks.mBoxes.clear();
        const std::string path = Write("font.txt", text);
        HeldData data;
        data->Load(&mHooks, path);
        EXPECT_FALSE(data->mLoaded);
        // Exactly one message is expected although many lines follow: the first refusal ends the
        // file, so the later definitions are not tried on a missing name.
        EXPECT_EQ(Messages(path), std::vector<std::string>{message});
    }

    // Random command texts of the descriptor alphabet end in a message or
    // load, never in a crash.
    const std::string alphabet = "CreateLayer L;LayerSetImageMap ('A') ((0 0 1 1)) Define X'\"\\#,-1 \n\r()";
    // The seed is fixed and the numbers are reduced with %, so every run and every standard
    // library gives the same 300 texts and a crash can be repeated.
    std::mt19937 random(7);
    for (int round = 0; round < 300; ++round)
    {
        std::string text;
        // Lengths run from 0 to 119, so an empty descriptor can occur as well.
        const size_t length = random() % 120;
        for (size_t i = 0; i < length; ++i)
            text += alphabet[random() % alphabet.size()];
        HeldData data;
        // The result is not checked, since a random text may load or fail; getting past this line
        // is the test.
        data->Load(&mHooks, Write("random.txt", text));
    }
}

TEST_F(FontDataTest, OneImageLoadPerPath)
{
    // The two spellings of the path name the same file. The image is looked up by its resolved
    // path, so the second layer gets the picture already loaded.
    const std::string path = Write("font.txt", R"(CreateLayer A; CreateLayer B;
LayerSetImage A 'glyphs.png'; LayerSetImage B "./glyphs.png";)");
    HeldData data;
    data->Load(&mHooks, path);
    EXPECT_TRUE(data->mLoaded);
    EXPECT_EQ(mHooks.mLoadedPaths.size(), 1u);
    EXPECT_EQ(data->mFontLayerList[0]->mImage.GetMemoryImage(), data->mFontLayerList[1]->mImage.GetMemoryImage());
}

TEST_F(FontDataTest, GlyphStripWithWidthFile)
{
    // The strip is declared before the data because the layer only points at it: locals are
    // destroyed in reverse order, so the image outlives the font data.
    Vorn::MemoryImage strip(mHooks.mImages);
    strip.Create(17, 5);
    // The file gives the width of a blank, then the ascent, then pairs of a character and its
    // width. The glyphs stand side by side in that order, so 8 + 9 fills the 17 columns of the
    // strip.
    const std::string path = Write("widths.txt", "5 10\nA 8 B 9\n");
    HeldData data;
    EXPECT_TRUE(data->LoadGlyphStrip(&strip, path));
    ASSERT_TRUE(data->mLoaded);
    const FontLayer& layer = *data->mFontLayerMap.at(L"");
    EXPECT_EQ(layer.mImage.GetMemoryImage(), &strip);
    EXPECT_FALSE(layer.mImage.Owns());
    EXPECT_EQ(layer.mAscent, 10);
    EXPECT_EQ(layer.mHeight, 5);
    // The blank has a width but takes no columns, so A starts at column 0.
    EXPECT_EQ(layer.FindChar(' ')->mWidth, 5);
    EXPECT_EQ(layer.FindChar('A')->mImageRect, Rect(0, 0, 8, 5));
    EXPECT_EQ(layer.FindChar('B')->mImageRect, Rect(8, 0, 9, 5));
    EXPECT_EQ(layer.FindChar('B')->mWidth, 9);
    // A lower-case letter borrows its capital when only the capital is in the strip. There is no
    // C, so 'c' stays itself.
    EXPECT_EQ(data->mCharMap['a'], 'A');
    EXPECT_EQ(data->mCharMap['b'], 'B');
    EXPECT_EQ(data->mCharMap['c'], 'c');
    EXPECT_FALSE(data->LoadGlyphStrip(&strip, path));

    // Damaged or missing width files do not load.
    for (const char* damaged : {"", "5", "5 10 A", "5 10 A x", "5 10 A -3", "5 10 A 99999999999"})
    {
        SCOPED_TRACE(damaged);
        HeldData bad;
        EXPECT_FALSE(bad->LoadGlyphStrip(&strip, Write("bad.txt", damaged)));
        EXPECT_FALSE(bad->mLoaded);
    }
    HeldData missing;
    EXPECT_FALSE(missing->LoadGlyphStrip(&strip, mDir.file("absent.txt")));
    EXPECT_FALSE(missing->mLoaded);
}

} // namespace
