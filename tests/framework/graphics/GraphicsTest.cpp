/*
 * Checks how a Graphics context turns its state (translation, clip, colour, scale, font) into
 * calls on its destination image. Geometry tests draw to a recorder that turns the calls it
 * overrides into strings, so an expected list fixes the kind, numbers and order of the calls.
 * Tests of pixels and text draw to a MemoryImage, where a BoxFont also logs the runs it is asked
 * to draw. In the table tests a fresh image and context per row keep the rows apart.
 */
#include "framework/graphics/Graphics.h"

#include "framework/graphics/DrawMode.h"
#include "framework/graphics/Matrix3.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/Transform.h"
#include "BoxFont.h"
#include "PixelHelpers.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

using namespace Vorn;
using graphicstest::BoxFont;
using graphicstest::Pixels;
using graphicstest::SetPixels;

namespace {

// Lets the compiler check the values against the format. The attribute needs a separate
// declaration, as GCC rejects it in this place on a definition.
std::string Text(const char* format, ...) __attribute__((format(printf, 1, 2)));

std::string Text(const char* format, ...)
{
    char buffer[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return buffer;
}

std::string R(const Rect& r)
{
    return Text("%d,%d,%d,%d", r.mX, r.mY, r.mWidth, r.mHeight);
}

// An image that records the operations the context calls on it.
class RecordingImage : public Image
{
public:
    std::vector<std::string> mCalls;

    RecordingImage(int width, int height)
    {
        mWidth = width;
        mHeight = height;
    }

    void FillRect(const Rect& rect, const Color&, int) override { mCalls.push_back("FillRect " + R(rect)); }
    void DrawRect(const Rect& rect, const Color&, int) override { mCalls.push_back("DrawRect " + R(rect)); }
    void DrawLine(double x1, double y1, double x2, double y2, const Color&, int) override
    {
        mCalls.push_back(Text("DrawLine %g,%g %g,%g", x1, y1, x2, y2));
    }
    void Blt(Image&, int x, int y, const Rect& src, const Color& tint, int mode) override
    {
        mCalls.push_back(Text("Blt %d,%d src ", x, y) + R(src) + Text(" tint %08X mode %d", tint.ToInt(), mode));
    }
    // This and the overrides below leave the clip rectangle, colour and mode out of the record, so
    // a test that needs the tint has to go through Blt.
    void BltF(Image&, float x, float y, const Rect& src, const Rect&, const Color&, int) override
    {
        mCalls.push_back(Text("BltF %g,%g src ", x, y) + R(src));
    }
    void BltRotated(Image&, float x, float y, const Rect& src, const Rect&, const Color&, int, double angle,
                    float centerX, float centerY) override
    {
        mCalls.push_back(Text("BltRotated %g,%g src ", x, y) + R(src) +
                         Text(" angle %g centre %g,%g", angle, centerX, centerY));
    }
    void StretchBlt(Image&, const Rect& dest, const Rect& src, const Rect&, const Color&, int, bool fast) override
    {
        mCalls.push_back("StretchBlt " + R(dest) + " src " + R(src) + (fast ? " fast" : ""));
    }
    void BltMatrix(Image&, float x, float y, const Matrix3&, const Rect&, const Color&, int, const Rect& src,
                   bool linear) override
    {
        mCalls.push_back(Text("BltMatrix %g,%g src ", x, y) + R(src) + (linear ? " linear" : ""));
    }
    void BltTrianglesTex(Image&, const TexturedTriangle*, int count, const Rect&, const Color&, int, float tx,
                         float ty, bool) override
    {
        mCalls.push_back(Text("Triangles %d at %g,%g", count, tx, ty));
    }
    void BltMirror(Image&, int x, int y, const Rect& src, const Color&, int) override
    {
        mCalls.push_back(Text("BltMirror %d,%d src ", x, y) + R(src));
    }
    void StretchBltMirror(Image&, const Rect& dest, const Rect& src, const Rect&, const Color&, int, bool) override
    {
        mCalls.push_back("StretchBltMirror " + R(dest) + " src " + R(src));
    }

    // Hands over the log and leaves mCalls empty, so a test can check one stage, change the state
    // and check the next.
    std::vector<std::string> Take()
    {
        std::vector<std::string> calls;
        calls.swap(mCalls);
        return calls;
    }
};

using Calls = std::vector<std::string>;

// A memory image of the given size filled with one colour.
void Fill(MemoryImage& image, int width, int height, uint32_t color)
{
    SetPixels(image, width, std::vector<uint32_t>(static_cast<size_t>(width * height), color));
}

} // namespace

// A default context has the empty image as destination and a clip of zero size. Draws must run
// through and leave the source alone, while text measures still return real results.
TEST(GraphicsTest, WithoutDestinationEverythingGoesToTheEmptyImage)
{
    MemoryImage source;
    Fill(source, 2, 2, 0xFF808080);
    BoxFont font;
    Graphics g;
    g.SetFont(&font);
    EXPECT_EQ(g.mDestImage, &Image::EmptyImage());
    EXPECT_EQ(g.mClipRect, Rect(0, 0, 0, 0));
    g.FillRect(0, 0, 5, 5);
    g.DrawRect(0, 0, 5, 5);
    g.DrawLine(0, 0, 5, 5);
    g.DrawImage(source, 0, 0);
    g.DrawImageStretched(source, 0, 0, 9, 9);
    g.DrawImageRotated(source, 1, 1, 0.5);
    g.DrawColorCodedString(L"a^FF0000xb", 0, 5, 0, -1, true);
    // The five 4-wide glyphs of "aa bb" just fill 20 pixels, so there is one line: baseline 5 plus
    // descent 2 gives 7, although the rectangle's height is 0.
    EXPECT_EQ(g.DrawWrappedText(Rect(0, 0, 20, 0), L"aa bb"), 7);
    EXPECT_EQ(Pixels(source), std::vector<uint32_t>(4, 0xFF808080));
}

TEST(GraphicsTest, PushAndPopRestoreTheWholeState)
{
    MemoryImage image, other;
    image.Create(50, 40);
    other.Create(8, 8);
    BoxFont font;
    Graphics g(&image);
    g.PopState(); // nothing saved: nothing happens
    EXPECT_EQ(g.GetColor(), Color(0, 0, 0, 255));
    EXPECT_EQ(g.mClipRect, Rect(0, 0, 50, 40));

    g.PushState();
    g.SetColor(Color(1, 2, 3, 4));
    g.Translate(5, -6);
    g.IntersectClipRect(0, 10, 20, 20); // translated: (5, 4, 20, 20)
    g.SetFont(&font);
    g.SetDrawMode(DRAWMODE_ADDITIVE);
    g.SetColorizeImages(true);
    // Assigning the field swaps the image and leaves the clip as it was: other is 8 by 8, yet the
    // clip stays 20 by 20.
    g.mDestImage = &other;
    EXPECT_EQ(g.mClipRect, Rect(5, 4, 20, 20));

    // A copy takes the state but none of the saved ones.
    std::unique_ptr<Graphics> copy = g.Create();
    copy->PopState();
    EXPECT_EQ(copy->GetColor(), Color(1, 2, 3, 4));

    g.PopState();
    EXPECT_EQ(g.GetColor(), Color(0, 0, 0, 255));
    EXPECT_EQ(g.mTransX, 0);
    EXPECT_EQ(g.mTransY, 0);
    EXPECT_EQ(g.mClipRect, Rect(0, 0, 50, 40));
    EXPECT_EQ(g.GetFont(), nullptr);
    EXPECT_EQ(g.GetDrawMode(), DRAWMODE_NORMAL);
    EXPECT_FALSE(g.GetColorizeImages());
    EXPECT_EQ(g.mDestImage, &image);
}

TEST(GraphicsTest, FillsAndOutlinesAreTranslatedAndClipped)
{
    RecordingImage dest(100, 100);
    Graphics g(&dest);
    g.FillRect(10, 20, 5, 6);
    g.FillRect(95, 98, 10, 10);  // cut by the clip rectangle
    g.FillRect(200, 0, 5, 5);    // entirely outside: still called, empty
    g.DrawRect(10, 10, 5, 5);    // inside: one outline call
    // An outline reaches one pixel beyond its width, to column 95 + 5 = 100, outside a clip that
    // ends at 99. The context then fills the edges one by one: top at y 10, bottom at y 15, and
    // sides from y 11 for 4 rows, so corners aren't filled twice. The right edge lies on the clip
    // border and comes out with zero width as 100,11,0,4.
    g.DrawRect(95, 10, 5, 5);    // touching the right edge: four clipped edges
    // The field is set directly to get a fraction. With -0.5 truncated to 0 the fill keeps its 2
    // by 2 size; rounding down to -1 would let the clip cut it to one column.
    g.mTransX = -1.5f;           // positions truncate toward zero: 1 - 1.5 gives 0
    g.FillRect(1, 0, 2, 2);
    g.SetColor(Color(255, 0, 0, 0)); // transparent: no call at all
    g.FillRect(0, 0, 5, 5);
    g.DrawRect(0, 0, 5, 5);
    EXPECT_EQ(dest.Take(), (Calls{"FillRect 10,20,5,6", "FillRect 95,98,5,2", "FillRect 0,0,0,0", "DrawRect 10,10,5,5",
                                  "FillRect 95,10,5,1", "FillRect 95,15,5,1", "FillRect 95,11,1,4",
                                  "FillRect 100,11,0,4", "FillRect 0,0,2,2"}));
}

TEST(GraphicsTest, LinesAreClippedOntoTheLastPixelInside)
{
    struct Case
    {
        int x1, y1, x2, y2;
        Calls expected;
    };
    // The clip covers 0 to 99 both ways, so cut ends land on 99, not 100. In the steep row x runs
    // 20 over a y of 140: the top end moves to 10 + 20 * 20 / 140 = 12.8571 at y 0, then the
    // bottom end to x 27 at y 99. The reversed row must give the same call.
    const std::vector<Case> cases = {
        {-10, 5, 500, 5, {"DrawLine 0,5 99,5"}},
        {500, 5, -10, 5, {"DrawLine 0,5 99,5"}},      // end points swapped first
        {-5, 10, -5, 50, {}},                          // vertical, left of the clip: rejected without dividing
        {-10, -10, 110, 110, {"DrawLine 0,0 99,99"}},
        {10, -20, 30, 120, {"DrawLine 12.8571,0 27,99"}}, // slopes from the moved end points
        {30, 120, 10, -20, {"DrawLine 12.8571,0 27,99"}},
        {40, 40, 40, 40, {"DrawLine 40,40 40,40"}},
        {0, 150, 50, 150, {}},
    };
    for (const Case& c : cases)
    {
        RecordingImage dest(200, 200);
        Graphics g(&dest);
        g.IntersectClipRect(0, 0, 100, 100);
        g.DrawLine(c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(dest.Take(), c.expected) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
    }

    // Lines are not checked for alpha, and are translated in double.
    RecordingImage dest(200, 200);
    Graphics g(&dest);
    g.SetColor(Color(0, 0, 0, 0));
    // The fraction survives as 0.25 + 5 = 5.25 in the recorded line, where a fill would truncate
    // it to 5.
    g.mTransX = 0.25f;
    g.Translate(5, 5);
    g.DrawLine(0, 0, 10, 0);
    EXPECT_EQ(dest.Take(), (Calls{"DrawLine 5.25,5 15.25,5"}));
}

TEST(GraphicsTest, ImageDrawsCutTheSourceOrScale)
{
    MemoryImage source;
    source.Create(10, 10);
    const Rect whole(0, 0, 10, 10);
    RecordingImage dest(100, 100);
    Graphics g(&dest);
    g.IntersectClipRect(0, 0, 50, 50);
    g.DrawImage(source, 3, 4);
    // The 10 by 10 target at (-3, 45) overlaps the clip in (0, 45, 7, 5), so the source starts 3
    // columns in and keeps 7 columns and 5 rows.
    g.DrawImage(source, -3, 45, whole);            // cut on the left and at the bottom
    // A source rectangle that leaves the image is dropped whole, not cut: 5 + 6 = 11 exceeds the
    // width of 10.
    g.DrawImage(source, 0, 0, Rect(5, 0, 6, 10));  // reaches past the right edge: nothing
    g.DrawImage(source, 0, 0, Rect(0, 1, 10, 10)); // past the bottom edge: nothing
    g.DrawImage(source, 60, 0);                    // outside the clip: nothing
    // Until colorizing is on, the tint passed on is opaque white, whatever the current colour.
    // Afterwards it prints as alpha, red, green, blue: 40, 10, 20, 30 is 280A141E.
    g.SetColorizeImages(true);
    g.SetColor(Color(10, 20, 30, 40));
    g.SetDrawMode(DRAWMODE_ADDITIVE);
    g.DrawImage(source, 0, 0, Rect(2, 2, 3, 3)); // the colour is the tint now
    EXPECT_EQ(dest.Take(), (Calls{"Blt 3,4 src 0,0,10,10 tint FFFFFFFF mode 0",
                                  "Blt 0,45 src 3,0,7,5 tint FFFFFFFF mode 0",
                                  "Blt 0,0 src 2,2,3,3 tint 280A141E mode 1"}));

    // Scaled draws go to the stretch with the clip left to the image.
    g.mScaleX = g.mScaleY = 2;
    g.DrawImage(source, 3, 3, whole);
    g.DrawImage(source, 3, 3);
    g.SetFastStretch(true);
    // Distances are scaled from the scale origin: 10 + (30 - 10) * 0.5 = 20 across, and 10 + (31 -
    // 10) * 0.5 = 20.5 down, which truncates to 20. The size becomes 5 by 5.
    g.mScaleX = g.mScaleY = 0.5f;
    g.mScaleOrigX = g.mScaleOrigY = 10;
    g.DrawImage(source, 30, 31, whole);
    EXPECT_EQ(dest.Take(), (Calls{"StretchBlt 6,6,20,20 src 0,0,10,10", "StretchBlt 6,6,20,20 src 0,0,10,10",
                                  "StretchBlt 20,20,5,5 src 0,0,10,10 fast"}));
}

TEST(GraphicsTest, MirroredDrawsCutTheSourceFromTheOppositeSide)
{
    MemoryImage source;
    source.Create(120, 10);
    const Rect src(10, 0, 100, 10);
    RecordingImage dest(300, 100);
    Graphics g(&dest);

    // The two copies have clips of their own but share the destination, so their calls land in one
    // log. In a mirrored draw the target's left side shows the source's right side. Cutting 10
    // columns at the left therefore shortens the source to columns 10 to 99 with its start
    // unchanged, while the next copy cuts 10 at the right and moves the source start from 10 to
    // 20.
    Graphics leftCut(g);
    leftCut.IntersectClipRect(10, 0, 290, 100);
    leftCut.DrawImageMirror(source, 0, 0, src, true);
    Graphics rightCut(g);
    rightCut.IntersectClipRect(0, 0, 90, 100);
    rightCut.DrawImageMirror(source, 0, 0, src, true);
    g.DrawImageMirror(source, 0, 0, Rect(30, 0, 100, 10), true); // past the right edge: nothing
    g.DrawImageMirror(source, 5, 6, src, false);
    g.Translate(2, 3);
    g.DrawImageMirror(source, Rect(0, 0, 50, 20), src, true);
    g.DrawImageMirror(source, Rect(0, 0, 50, 20), src, false);
    g.DrawImageStretched(source, 1, 1, 30, 40);
    EXPECT_EQ(dest.Take(), (Calls{"BltMirror 10,0 src 10,0,90,10", "BltMirror 0,0 src 20,0,90,10",
                                  "Blt 5,6 src 10,0,100,10 tint FFFFFFFF mode 0",
                                  "StretchBltMirror 2,3,50,20 src 10,0,100,10", "StretchBlt 2,3,50,20 src 10,0,100,10",
                                  "StretchBlt 3,4,30,40 src 0,0,120,10"}));
}

TEST(GraphicsTest, FloatRotatedMatrixAndTriangleDrawsPassTheState)
{
    MemoryImage source;
    source.Create(10, 7);
    RecordingImage dest(100, 100);
    Graphics g(&dest);
    g.Translate(2, 3);
    g.SetLinearBlend(true);
    g.DrawImageF(source, 1.25f, 1.5f);
    // Integer division puts the centre of the 10 by 7 source at 5,3, and that of the 5 by 5 part
    // at 2,2, counted from the part's own corner. The F variant below takes its centre from the
    // caller.
    g.DrawImageRotated(source, 4, 5, 0.5);                         // centre at the integer halves
    g.DrawImageRotated(source, 4, 5, 0.5, Rect(1, 1, 5, 5));
    g.DrawImageRotatedF(source, 4.5f, 5.5f, 1.0, 0.5f, 0.25f);
    Matrix3 matrix;
    matrix.LoadIdentity();
    g.DrawImageMatrix(source, matrix, Rect(0, 0, 4, 4), 7.5f, 8.5f);
    TexturedTriangle triangles[2];
    // The translation travels next to the triangles as tx and ty. They need no contents here,
    // since the recorder looks at the count alone.
    g.DrawTrianglesTex(source, triangles, 2);
    EXPECT_EQ(dest.Take(), (Calls{"BltF 3.25,4.5 src 0,0,10,7", "BltRotated 6,8 src 0,0,10,7 angle 0.5 centre 5,3",
                                  "BltRotated 6,8 src 1,1,5,5 angle 0.5 centre 2,2",
                                  "BltRotated 6.5,8.5 src 0,0,10,7 angle 1 centre 0.5,0.25",
                                  "BltMatrix 9.5,11.5 src 0,0,4,4 linear", "Triangles 2 at 2,3"}));
}

TEST(GraphicsTest, SimpleTransformsTakeTheCheapestDraw)
{
    MemoryImage source;
    source.Create(10, 8); // halves 5 and 4
    const Rect whole(0, 0, 10, 8);
    struct Case
    {
        const char* name;
        void (*build)(Transform&);
        std::string integer; // DrawImageTransform at (20, 30)
        std::string floating; // DrawImageTransformF at (20, 30)
    };
    // The image is centred on the point (20, 30). For the translation that gives 20 + 3 - 5 = 18
    // and 30 + 2 - 4 = 28. The F variant adds half a pixel for plain and rotated draws; the mirror
    // call takes whole positions and gets 15,26 from both. A scaled size of 20 by 24 is centred
    // likewise, at 20 - 10 and 30 - 12. A rotation followed by a scale fits none of these and goes
    // to the matrix draw, with the point itself as position.
    const std::vector<Case> cases = {
        {"translation", [](Transform& t) { t.Translate(3, 2); }, "Blt 18,28 src 0,0,10,8 tint FFFFFFFF mode 0",
         "BltF 18.5,28.5 src 0,0,10,8"},
        {"rotation", [](Transform& t) { t.Rotate(0.5f); }, "BltRotated 15,26 src 0,0,10,8 angle 0.5 centre 5,4",
         "BltRotated 15.5,26.5 src 0,0,10,8 angle 0.5 centre 5,4"},
        {"rotation after a first translation",
         [](Transform& t) {
             // The order matters: the step before the rotation moves the centre to 5 - 2 = 3 and 4
             // - 1 = 3, the one after it doesn't. Both add to the position: 20 + 2 + 1 - 5 = 18
             // and 30 + 1 + 1 - 4 = 28.
             t.Translate(2, 1);
             t.Rotate(0.5f);
             t.Translate(1, 1);
         },
         "BltRotated 18,28 src 0,0,10,8 angle 0.5 centre 3,3",
         "BltRotated 18.5,28.5 src 0,0,10,8 angle 0.5 centre 3,3"},
        {"mirror", [](Transform& t) { t.Scale(-1, 1); }, "BltMirror 15,26 src 0,0,10,8",
         "BltMirror 15,26 src 0,0,10,8"},
        {"scale", [](Transform& t) { t.Scale(2, 3); }, "StretchBlt 10,18,20,24 src 0,0,10,8",
         "StretchBlt 10,18,20,24 src 0,0,10,8"},
        {"complex", [](Transform& t) {
             t.Rotate(0.5f);
             t.Scale(2, 2);
         },
         "BltMatrix 20,30 src 0,0,10,8", "BltMatrix 20,30 src 0,0,10,8"},
    };
    for (const Case& c : cases)
    {
        RecordingImage dest(100, 100);
        Graphics g(&dest);
        Transform t;
        c.build(t);
        g.DrawImageTransform(source, t, whole, 20, 30);
        g.DrawImageTransformF(source, t, 20, 30);
        EXPECT_EQ(dest.Take(), (Calls{c.integer, c.floating})) << c.name;
    }
}

TEST(GraphicsTest, TiledBoxTilesEdgesAndCentreInsideTheirStrips)
{
    // A 6 by 3 source: corners 2 by 1, middles 2 by 1. Pixel (x, y) holds x and y.
    std::vector<uint32_t> pixels;
    for (uint32_t y = 0; y < 3; ++y)
        for (uint32_t x = 0; x < 6; ++x)
            pixels.push_back(0xFF000000 | y << 8 | x);
    MemoryImage source, dest;
    SetPixels(source, 6, pixels);
    Fill(dest, 9, 5, 0xFFFFFFFF);
    Graphics g(&dest);
    // The 7 by 4 box leaves 7 - 2 - 2 = 3 columns and 4 - 1 - 1 = 2 rows between the corners. The
    // white columns beside it and the white row below would show a spill, and the next check makes
    // sure that the clip is back to the full image.
    g.DrawImageTiledBox(Rect(1, 0, 7, 4), source);
    EXPECT_EQ(g.mClipRect, Rect(0, 0, 9, 5));

    // Columns: left corner, two middle tiles of which the second is cut to
    // one column, right corner; rows: top, two middle rows, bottom.
    const int columns[] = {-1, 0, 1, 2, 3, 2, 4, 5, -1};
    const int rows[] = {0, 1, 1, 2, -1};
    std::vector<uint32_t> expected;
    for (int row : rows)
        for (int column : columns)
            expected.push_back(row < 0 || column < 0 ? 0xFFFFFFFF
                                                     : 0xFF000000 | static_cast<uint32_t>(row) << 8 |
                                                           static_cast<uint32_t>(column));
    EXPECT_EQ(Pixels(dest), expected);
}

TEST(GraphicsTest, ColorCodesSwitchTheColourBetweenRuns)
{
    struct Draw
    {
        std::wstring text;
        int x;
        int color;
    };
    struct Case
    {
        const char* name;
        std::wstring text;
        int justification;
        int start;
        int length;
        std::vector<Draw> draws;
        // Counts drawn glyphs at 4 each and leaves out the codes: six letters in the first row
        // give 24.
        int width;
        int colorAfter;
    };
    // Packed as alpha, red, green, blue. A code replaces just the colour part, so the expected
    // values keep the alpha of 0x80.
    const int blue = static_cast<int>(0x800000FF);
    // A code is a caret, six characters and a closing character. In f0zG0F the letters z and G
    // count as 0, giving F0, 00 and 0F. The row with oldcl! isn't read digit by digit: d and c are
    // hexadecimal digits, yet the result is plain black. Centring puts 8 pixels of text into a
    // width of 20 at (20 - 8) / 2 = 6, and right alignment puts it at 20 - 8 = 12.
    const std::vector<Case> cases = {
        {"code, return to the old colour", L"ab^FF0000xcd^oldclrxef", -1, 0, -1,
         {{L"ab", 0, blue}, {L"cd", 8, static_cast<int>(0x80FF0000)}, {L"ef", 16, blue}}, 24, blue},
        {"the last code's colour stays", L"a^00ff00xb", -1, 0, -1, {{L"a", 0, blue}, {L"b", 4, static_cast<int>(0x8000FF00)}},
         8, static_cast<int>(0x8000FF00)},
        {"other characters read as 0", L"a^f0zG0Fxb", -1, 0, -1, {{L"a", 0, blue}, {L"b", 4, static_cast<int>(0x80F0000F)}},
         8, static_cast<int>(0x80F0000F)},
        {"o without oldclr is black", L"a^oldcl!xb", -1, 0, -1, {{L"a", 0, blue}, {L"b", 4, static_cast<int>(0x80000000)}},
         8, static_cast<int>(0x80000000)},
        {"two carets draw one", L"a^^b", -1, 0, -1, {{L"a^b", 0, blue}}, 12, blue},
        {"a short code ends the text", L"ab^12345", -1, 0, -1, {{L"ab", 0, blue}}, 8, blue},
        {"centred", L"ab", 0, 0, -1, {{L"ab", 6, blue}}, 8, blue},
        {"right-aligned", L"ab", 1, 0, -1, {{L"ab", 12, blue}}, 8, blue},
        {"a part of the text", L"abcdef", -1, 2, 3, {{L"cde", 0, blue}}, 12, blue},
        {"a length past the end runs to the end", L"abcdef", -1, 4, 30, {{L"ef", 0, blue}}, 8, blue},
    };
    for (const Case& c : cases)
    {
        MemoryImage image;
        image.Create(40, 10);
        BoxFont font;
        Graphics g(&image);
        g.SetFont(&font);
        g.SetColor(Color(0, 0, 255, 128));
        EXPECT_EQ(g.DrawColorCodedString(c.text, 0, 8, 20, c.justification, true, c.start, c.length), c.width)
            << c.name;
        // ASSERT leaves the test on a size mismatch, so the indexing below can't run past the end
        // of either list.
        ASSERT_EQ(font.mDraws.size(), c.draws.size()) << c.name;
        for (size_t i = 0; i < c.draws.size(); ++i)
        {
            EXPECT_EQ(font.mDraws[i].text, c.draws[i].text) << c.name;
            EXPECT_EQ(font.mDraws[i].x, c.draws[i].x) << c.name;
            EXPECT_EQ(font.mDraws[i].y, 8) << c.name;
            EXPECT_EQ(font.mDraws[i].color, c.draws[i].color) << c.name;
        }
        EXPECT_EQ(g.GetColor().ToInt(), c.colorAfter) << c.name;

        // Measuring draws nothing and keeps the colour.
        g.SetColor(Color(0, 0, 255, 128));
        font.mDraws.clear();
        EXPECT_EQ(g.DrawColorCodedString(c.text, 0, 8, 20, c.justification, false, c.start, c.length), c.width)
            << c.name;
        EXPECT_TRUE(font.mDraws.empty()) << c.name;
        EXPECT_EQ(g.GetColor().ToInt(), blue) << c.name;
    }
}

TEST(GraphicsTest, ColorCodedTextReachesThePixels)
{
    MemoryImage image;
    Fill(image, 12, 8, 0xFF000000);
    BoxFont font;
    Graphics g(&image);
    g.SetFont(&font);
    g.SetColor(Color(0, 0, 255));
    g.Translate(1, 1);
    g.DrawColorCodedString(L"a^FF0000xb", 0, 6, 0, -1, true);
    const std::vector<uint32_t> pixels = Pixels(image);
    EXPECT_EQ(pixels[1 * 12 + 1], 0xFF0000FFu); // "a" at the translated top left
    // The second glyph starts at column 1 + 4 = 5, so column 7 is still red and column 8 is
    // background.
    EXPECT_EQ(pixels[6 * 12 + 7], 0xFFFF0000u); // "b" four columns on, in red
    EXPECT_EQ(pixels[6 * 12 + 8], 0xFF000000u); // the gap after each glyph

    // Without colour codes a caret is a character like any other.
    g.mColorCodes = false;
    font.mDraws.clear();
    // Both carets now take up room: four glyphs of 4 give 16, where reading them as a pair would
    // give 12.
    EXPECT_EQ(g.DrawColorCodedString(L"a^^b", 0, 6, 0, -1, true), 16);
    ASSERT_EQ(font.mDraws.size(), 1u);
    EXPECT_EQ(font.mDraws[0].text, L"a^^b");

    // Text operations need a font.
    g.SetFont(nullptr);
    g.DrawString(L"a", 0, 6);
    EXPECT_EQ(g.DrawColorCodedString(L"a", 0, 6, 0, -1, true), 0);
    EXPECT_EQ(g.DrawWrappedText(Rect(0, 0, 20, 20), L"a"), 0);
}

TEST(GraphicsTest, WrappedTextBreaksLines)
{
    // Box font: glyphs 4 wide, first baseline 6 - 1 = 5, line spacing 10,
    // descent 2.
    struct Line
    {
        std::wstring text;
        int x;
        int y;
    };
    struct Case
    {
        const char* name;
        std::wstring text;
        int width;
        int maxChars;
        std::vector<Line> lines;
        int height;
        int maxWidth;
    };
    // The height is the last baseline plus the descent: two lines give 15 + 2 = 17, four give 35 +
    // 2 = 37. A final line break counts as a further line although nothing is drawn for it. In the
    // colour row the first line consists of two runs, at 0 and 4, and the code adds nothing to its
    // width of 8. With the limit of 3 the height still covers both lines, but the width counts
    // just the typed glyphs, 3 * 4 = 12.
    const std::vector<Case> cases = {
        {"break at the last space", L"aa bb cc", 20, -1, {{L"aa bb", 0, 5}, {L"cc", 0, 15}}, 17, 20},
        {"spaces after a break are skipped", L"aaaa  bb", 20, -1, {{L"aaaa ", 0, 5}, {L"bb", 0, 15}}, 17, 20},
        {"a long word breaks inside", L"abcdefgh", 10, -1,
         {{L"ab", 0, 5}, {L"cd", 0, 15}, {L"ef", 0, 25}, {L"gh", 0, 35}}, 37, 8},
        {"a glyph wider than the line stands alone", L"ab", 2, -1, {{L"a", 0, 5}, {L"b", 0, 15}}, 17, 4},
        {"a line break keeps the spaces after it", L"a\n  b", 20, -1, {{L"a", 0, 5}, {L"  b", 0, 15}}, 17, 12},
        {"a final line break adds a line", L"ab\n", 20, -1, {{L"ab", 0, 5}}, 17, 8},
        {"colour codes take no room", L"a^FF0000xa bb", 8, -1, {{L"a", 0, 5}, {L"a", 4, 5}, {L"bb", 0, 15}}, 17, 8},
        {"the character limit types the text", L"aa bb cc", 20, 3, {{L"aa ", 0, 5}}, 17, 12},
    };
    for (const Case& c : cases)
    {
        MemoryImage image;
        image.Create(40, 60);
        BoxFont font;
        Graphics g(&image);
        g.SetFont(&font);
        g.SetColor(Color(0, 0, 255, 255));
        int maxWidth = -5;
        // The two -1 arguments leave the line spacing to the font and align the text to the left.
        EXPECT_EQ(g.DrawWrappedText(Rect(0, 0, c.width, 60), c.text, -1, -1, &maxWidth, c.maxChars), c.height)
            << c.name;
        EXPECT_EQ(maxWidth, c.maxWidth) << c.name;
        ASSERT_EQ(font.mDraws.size(), c.lines.size()) << c.name;
        for (size_t i = 0; i < c.lines.size(); ++i)
        {
            EXPECT_EQ(font.mDraws[i].text, c.lines[i].text) << c.name;
            EXPECT_EQ(font.mDraws[i].x, c.lines[i].x) << c.name;
            EXPECT_EQ(font.mDraws[i].y, c.lines[i].y) << c.name;
        }
        EXPECT_EQ(g.GetColor(), Color(0, 0, 255, 255)) << c.name; // restored after the codes
    }
}

TEST(GraphicsTest, WrappedTextSkipsHiddenLinesAndCarriesTheLastWidth)
{
    MemoryImage image;
    image.Create(40, 60);
    BoxFont font;
    Graphics g(&image);
    g.SetFont(&font);

    // Lines broken at a space are drawn only while their baseline lies above
    // the clip bottom plus one line; the last line is always drawn.
    g.IntersectClipRect(0, 0, 40, 12);
    // Baselines are 5, 15, 25 and 35 and the limit is 12 + 10 = 22, so "ee ff" at 25 is skipped
    // while "gg" is drawn as the last line. Hidden lines still count in the height, 35 + 2 = 37.
    EXPECT_EQ(g.DrawWrappedText(Rect(0, 0, 20, 60), L"aa bb cc dd ee ff gg"), 37);
    ASSERT_EQ(font.mDraws.size(), 3u);
    EXPECT_EQ(font.mDraws[0].text, L"aa bb");
    EXPECT_EQ(font.mDraws[1].text, L"cc dd");
    EXPECT_EQ(font.mDraws[2].text, L"gg");
    EXPECT_EQ(font.mDraws[2].y, 35);

    // The last width indents the first line and comes back as the width of
    // the last one.
    font.mDraws.clear();
    int lastWidth = 8;
    int maxWidth = 0;
    // The first line starts at 8, so "aa" ends at 16 and "bbb" no longer fits into 20. A line
    // spacing of 12 puts the second baseline at 5 + 12 = 17 and the height at 19. The indent
    // counts in the maximum width, 8 + 8 = 16.
    EXPECT_EQ(g.DrawWrappedText(Rect(0, 0, 20, 60), L"aa bbb", 12, -1, &maxWidth, -1, &lastWidth), 19);
    ASSERT_EQ(font.mDraws.size(), 2u);
    EXPECT_EQ(font.mDraws[0].x, 8);
    EXPECT_EQ(font.mDraws[1].text, L"bbb");
    EXPECT_EQ(font.mDraws[1].y, 17);
    EXPECT_EQ(lastWidth, 12);
    EXPECT_EQ(maxWidth, 16);

    // Measuring draws nothing into the context's image.
    const int changes = image.mChangeCount;
    maxWidth = 0;
    // Same text and width as the first row of the wrapping table, so measuring must agree with
    // what drawing returned there.
    EXPECT_EQ(g.WrappedTextHeight(20, L"aa bb cc", -1, &maxWidth), 17);
    EXPECT_EQ(maxWidth, 20);
    EXPECT_EQ(image.mChangeCount, changes);
}
