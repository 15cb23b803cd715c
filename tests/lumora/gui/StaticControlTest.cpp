// Static texts and images: what they read from the skin, the typewriter
// reveal, fitting to the text, and letting the mouse through.

#include "SkinFixture.h"

#include "lumora/gui/Control_Impl_.h"
#include "lumora/gui/StaticImage.h"
#include "lumora/gui/StaticText.h"

#include "framework/app/widgets/WidgetFlags.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"

#include <gtest/gtest.h>

using namespace vantr::lumora;
using vantr::math::Dimensions2;
using vantr::math::Point2;

namespace {

// The caption has all a static text reads, the note has neither font nor text, and the picture
// names a file that does not exist.
const char* const kSkin = R"(
  <caption position="5;6" dimensions="200;30" color="10,20,30,40"><font id="font"/></caption>
  <note dimensions="60;40"/>
  <picture position="1;2" dimensions="64;32" path="images/missing"/>)";

class StaticControls : public testing::Test, protected lumoratest::SkinFixture
{
protected:
    StaticControls()
    {
        // Registered under the path of the skin node, which is the id a static image falls back on
        // when its file is missing.
        resources.add_image("menu/picture", 8, 8, 0xFF123456u);
        make_skins(kSkin, "", "<caption>Hello world</caption>");
    }

    // The texts drawn, each with its alpha.
    std::vector<std::pair<std::wstring, int>> drawn(StaticText& text)
    {
        // The font records each draw, so the list is emptied first and then holds this one call's
        // texts. An empty result means that nothing was drawn.
        font.draws.clear();
        Vorn::MemoryImage target;
        target.Create(300, 100);
        Vorn::Graphics g(&target);
        text.draw(&g);
        std::vector<std::pair<std::wstring, int>> out;
        for (const auto& draw : font.draws)
            out.emplace_back(draw.text, draw.alpha);
        return out;
    }

    Control root;
};

using Drawn = std::vector<std::pair<std::wstring, int>>;

} // namespace

TEST_F(StaticControls, AStaticTextReadsItsTextFontAndColourFromTheSkin)
{
    StaticText caption(root, "menu/caption");
    EXPECT_EQ(caption.position(), (Point2<int>{5, 6}));
    EXPECT_EQ(caption.dimensions(), (Dimensions2<int>{200, 30}));
    EXPECT_EQ(caption.text(), L"Hello world");
    // The alpha of 40 is the fourth number of the skin's colour.
    EXPECT_EQ(drawn(caption), (Drawn{{L"Hello world", 40}}));

    StaticText note(root, "menu/note");
    EXPECT_EQ(note.text(), L"menu/note") << "a missing text is its key";
    EXPECT_TRUE(drawn(note).empty()) << "no font, nothing drawn";

    StaticText empty;
    EXPECT_EQ(empty.text(), L"");
    EXPECT_EQ(empty.dimensions(), (Dimensions2<int>{0, 0}));
}

// Two characters are added per period of 0.125. Finished characters are drawn at full alpha in one
// piece, and the step under way is drawn apart with its alpha growing. The times are exact in
// binary, so the limits between periods are hit without rounding.
TEST_F(StaticControls, TheRevealAddsCharactersEveryWholePeriod)
{
    StaticText text(root, "menu/caption");
    text.set_reveal(2, 0.125f);
    text.set_text(L"abcdef");
    EXPECT_EQ(drawn(text), (Drawn{{L"ab", 0}})) << "the first step fades in from nothing";
    // 0.3125 is two and a half periods: "ab" and "cd" are finished, and "ef" has half of the alpha
    // of 40.
    text.update(0.3125f);
    EXPECT_EQ(drawn(text), (Drawn{{L"abcd", 40}, {L"ef", 20}})) << "two whole periods and half of the third";
    // The total is now 0.375, three periods. "ef" has its full alpha but is still drawn as a step
    // of its own, since a step ends only once its period is exceeded.
    text.update(0.0625f);
    EXPECT_EQ(drawn(text), (Drawn{{L"abcd", 40}, {L"ef", 40}})) << "exactly one period does not complete a step";

    text.set_text(L"xyz");
    EXPECT_EQ(drawn(text), (Drawn{{L"xy", 0}})) << "a new text starts again";
    text.set_reveal(3, 0);
    text.update(1);
    EXPECT_EQ(drawn(text), (Drawn{{L"xy", 0}})) << "period 0 stops the steps where they stand";
    // With a period of 0 a new text appears whole at once, while the text before it stayed half
    // revealed.
    text.set_text(L"whole");
    EXPECT_EQ(drawn(text), (Drawn{{L"whole", 40}}));
}

TEST_F(StaticControls, FittingToTheTextTakesTheLaidOutHeight)
{
    StaticText text(root, "menu/note");
    // The note's skin has no font, so the text needs one before it can be laid out.
    text.set_font(&font);
    text.set_text(L"Hello world");
    text.fit_to_text();
    // The 60 by 40 of the skin limits the lines, and fitting then shrinks both sides.
    EXPECT_EQ(text.dimensions(), (Dimensions2<int>{50, 27})) << "two lines within 60 pixels";
}

TEST_F(StaticControls, AStaticImageFallsBackToTheResourceAndShowsItCutToItsSize)
{
    // Building from the skin leaves the control at 64 by 32 around a picture of 8 by 8, whereas
    // `set_image` below gives the control the size of the new image.
    StaticImage picture(root, "menu/picture");
    EXPECT_EQ(picture.size(), (Dimensions2<int>{8, 8})) << "the file is missing: the resource of the path";
    EXPECT_EQ(picture.dimensions(), (Dimensions2<int>{64, 32})) << "the control keeps its skin size";

    Vorn::MemoryImage big;
    big.Create(64, 32);
    picture.set_image(&big);
    EXPECT_EQ(picture.dimensions(), (Dimensions2<int>{64, 32}));
    Vorn::MemoryImage small;
    // An image of another size than the control shows the resizing, which the 64 by 32 one could
    // not.
    small.Create(3, 2);
    picture.set_image(&small);
    EXPECT_EQ(picture.dimensions(), (Dimensions2<int>{3, 2}));
    picture.set_image(nullptr);
    EXPECT_EQ(picture.dimensions(), (Dimensions2<int>{3, 2})) << "null only clears the image";
    EXPECT_EQ(picture.size(), (Dimensions2<int>{0, 0}));

    picture.set_mouse_transparent(true);
    EXPECT_EQ(picture.widget().mWidgetFlagsMod.mRemoveFlags, Vorn::WidgetFlags::Mouse);
    // Switching back adds the mouse flag and also clears its removal, so the two settings do not
    // stand against each other.
    picture.set_mouse_transparent(false);
    EXPECT_EQ(picture.widget().mWidgetFlagsMod.mAddFlags, Vorn::WidgetFlags::Mouse);
    EXPECT_EQ(picture.widget().mWidgetFlagsMod.mRemoveFlags, 0);
}
