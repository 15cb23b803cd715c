// Skin values by path and attribute through the live properties, and the
// skin's texts.

#include "StandardPropertyManagers.h"

#include "lumora/gui/Skin.h"
#include "lumora/PropertyManagerRegistry.h"

#include "vantr/Properties.h"
#include "vantr/Property.h"
#include "vantr/PropertyManager.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace vantr::lumora;
using vantr::math::Point2;
using vantr::properties::PropertyManager;

namespace {

// Each attribute stands for one rule of the readers: both separators, a blank between numbers, too
// many or too few numbers, fractions, words in place of numbers, and numbers beyond the range of
// an int.
const char* const kSkin = R"(<?xml version="1.0" encoding="windows-1251"?>
<menu version="2">
  <p1 position="100,200" dimensions="100;200" offset="100 200"/>
  <p2 position="100,200,300" dimensions="100" offset="-3;4"/>
  <c1 color="255,0,0"/>
  <c2 color="255,0,0,128"/>
  <c3 color="255,0"/>
  <n f="3.9" neg="-2.7" t="TRUE" one="1" word="hello" bad="x" huge="1e10" low="-3e9"/>
</menu>
)";

// In "%nn" the placeholder is followed directly by a letter, which shows that a match needs no
// word end.
const char* const kTexts = R"(<?xml version="1.0" encoding="windows-1251"?>
<menu>
  <window_name>Vantrel</window_name>
  <score>%n of %n, %nn</score>
</menu>
)";

// The property managers are a base class, so they are in place before the skin is built and the
// readers can register values in `lang` and `common`.
class SkinValues : public ::testing::Test, protected lumoratest::StandardPropertyManagers
{
protected:
    // The skin of the files written first.
    Skin& make_skin()
    {
        testsupport::write_file(dir.path() / "skin.xml", kSkin);
        testsupport::write_file(dir.path() / "texts.xml", kTexts);
        made = std::make_unique<Skin>(nullptr, dir.file("skin.xml"), "en", dir.file("texts.xml"), false);
        return *made;
    }

    testsupport::TempDir dir;
    std::unique_ptr<Skin> made;
    // Declared last, because `make_skin` runs in this initialiser and already uses `dir` and
    // `made`.
    Skin& skin = make_skin();
};

} // namespace

TEST_F(SkinValues, TypedReadersFollowTheSkinRules)
{
    // p1 separates its position with a comma and its dimensions with a semicolon, and both are
    // read as two numbers.
    EXPECT_EQ(skin.position("menu/p1"), (Point2<int>{100, 200}));
    EXPECT_EQ(skin.dimensions("menu/p1").height, 200);
    EXPECT_EQ(skin.offset("menu/p1"), (Point2<int>{100, 0})) << "a blank is no separator";
    // Three numbers where two belong give zeros and not the first two. A single number for the
    // dimensions and a missing node end at zero as well.
    EXPECT_EQ(skin.position("menu/p2"), (Point2<int>{0, 0}));
    EXPECT_EQ(skin.dimensions("menu/p2").width, 0);
    EXPECT_EQ(skin.offset("menu/p2"), (Point2<int>{-3, 4}));
    EXPECT_EQ(skin.position("menu/none"), (Point2<int>{0, 0}));

    // Three numbers make an opaque colour with alpha 255, and a fourth sets the alpha. Two numbers
    // are refused as a whole, so c3 loses its red of 255 and keeps the alpha of 255.
    const struct
    {
        const char* path;
        int red, green, alpha;
    } colors[] = {{"menu/c1", 255, 0, 255}, {"menu/c2", 255, 0, 128}, {"menu/c3", 0, 0, 255}};
    for (const auto& c : colors)
    {
        const Vorn::Color color = skin.color(c.path);
        EXPECT_EQ(color.mRed, c.red) << c.path;
        EXPECT_EQ(color.mAlpha, c.alpha) << c.path;
    }

    EXPECT_FLOAT_EQ(skin.float_value("menu/n", "f"), 3.9f);
    // A fraction is cut toward zero: 3.9 gives 3, and -2.7 gives -2 where rounding down would give
    // -3.
    EXPECT_EQ(skin.int_value("menu/n", "f"), 3);
    EXPECT_EQ(skin.int_value("menu/n", "neg"), -2);
    EXPECT_EQ(skin.int_value_or("menu/n", "absent", 7), 7);
    // The default steps in for text that is no number; without a default the same attribute
    // throws, as checked below.
    EXPECT_FLOAT_EQ(skin.float_value_or("menu/n", "bad", 1.5f), 1.5f);
    EXPECT_TRUE(skin.bool_value("menu/n", "t"));
    // "1" does not count as true, and an absent attribute is false without a failure, unlike the
    // number readers.
    EXPECT_FALSE(skin.bool_value("menu/n", "one"));
    EXPECT_FALSE(skin.bool_value("menu/n", "absent"));
    EXPECT_EQ(skin.string("menu/n", "word"), "hello");
    EXPECT_EQ(skin.string("menu/n", "nothing"), "");
    EXPECT_EQ(skin.raw_string("/menu", "version"), "2") << "the root's own attributes";

    try
    {
        skin.int_value("menu/n", "absent");
        FAIL() << "no failure";
    }
    catch (const std::runtime_error& failure)
    {
        EXPECT_STREQ(failure.what(), "Attempt to read incorrect value of parameter 'absent' on a path 'menu/n'");
    }
    EXPECT_THROW(skin.float_value("menu/n", "bad"), std::runtime_error);
    // A number no int holds is refused as an incorrect value in both forms.
    for (const char* attribute : {"huge", "low"})
    {
        // A float can hold 1e10 and -3e9, but an int ends at 2147483647 and -2147483648. The
        // default of 7 does not step in here as it does for an absent attribute.
        EXPECT_FLOAT_EQ(skin.float_value("menu/n", attribute), attribute[0] == 'h' ? 1e10f : -3e9f);
        EXPECT_THROW(skin.int_value("menu/n", attribute), std::runtime_error) << attribute;
        EXPECT_THROW(skin.int_value_or("menu/n", attribute, 7), std::runtime_error) << attribute;
    }
}

// The first read copies a skin value into the property manager, and later reads are answered from
// there, so a changed property overrides the file.
TEST_F(SkinValues, SkinValuesBecomePropertiesAndAPropertyWins)
{
    EXPECT_EQ(skin.position("menu/p1"), (Point2<int>{100, 200}));
    // The property is written in one form, with "; " between the numbers, although the file has a
    // comma.
    EXPECT_EQ(held(*lang, "menu/p1", "position"), "100; 200");
    EXPECT_EQ(skin.color("menu/c2").mAlpha, 128);
    EXPECT_EQ(held(*lang, "menu/c2", "color"), "255; 0; 0; 128");
    // Even a value the skin lacks is registered, here with the false that was answered.
    skin.bool_value("menu/n", "absent");
    EXPECT_EQ(held(*lang, "menu/n", "absent"), "false");

    // Changed between two reads: the next read takes the new value.
    lang->find("menu/p1")->find("position")->set_value("7; 8");
    EXPECT_EQ(skin.position("menu/p1"), (Point2<int>{7, 8}));
    EXPECT_TRUE(skin.bool_value("menu/n", "t"));
    lang->find("menu/n")->find("t")->set_value("false");
    EXPECT_FALSE(skin.bool_value("menu/n", "t"));
    EXPECT_FLOAT_EQ(skin.float_value("menu/n", "f"), 3.9f);
    EXPECT_EQ(held(*lang, "menu/n", "f"), "3.9");
    lang->find("menu/n")->find("f")->set_value("oops");
    // A property that cannot be read throws in spite of the default, whereas unreadable text in
    // the skin file fell back on it.
    EXPECT_THROW(skin.float_value_or("menu/n", "f", 1), std::runtime_error);

    // The common skin takes a value of the language manager over.
    Skin shared(nullptr, dir.file("skin.xml"), "en", "", true);
    // The value is the 7; 8 set above, not the 100,200 of the file. Reading it through the common
    // skin moves the property: `common` holds it afterwards and `lang` no longer does.
    EXPECT_EQ(shared.position("menu/p1"), (Point2<int>{7, 8}));
    EXPECT_EQ(held(*common, "menu/p1", "position"), "7; 8");
    EXPECT_EQ(lang->find("menu/p1"), nullptr);
}

// Takes either one path ending in an attribute, as in menu/n/@word, or the path and the attribute
// apart. A single path without the @ throws.
TEST_F(SkinValues, ValueExistAsksThePropertiesAndTheSkin)
{
    EXPECT_TRUE(skin.value_exist("menu/n/@word"));
    EXPECT_EQ(held(*lang, "menu/n", "word"), "hello") << "registered as the default";
    EXPECT_FALSE(skin.value_exist("menu/n", "absent"));
    // This node is in no file, so a positive answer can come only from the properties.
    lang->create("menu/extra")->add(std::make_shared<vantr::properties::Property>("only", "here"));
    EXPECT_TRUE(skin.value_exist("menu/extra", "only"));
    std::string out = "unchanged";
    EXPECT_FALSE(skin.string_if_exists("menu/n", "absent", out));
    // When nothing is found the output string is left as it was, so a caller can put its default
    // there beforehand.
    EXPECT_EQ(out, "unchanged");
    EXPECT_TRUE(skin.string_if_exists("menu/extra", "only", out));
    EXPECT_EQ(out, "here");
    EXPECT_THROW(skin.value_exist("menu/n/word"), std::runtime_error);
}

TEST_F(SkinValues, TextsWithPlaceholders)
{
    EXPECT_EQ(skin.text("menu/window_name"), L"Vantrel");
    // A missing text is answered with its own path, so only `text_exist` and `has_text` tell it
    // from a real one.
    EXPECT_EQ(skin.text("menu/missing"), L"menu/missing");
    EXPECT_TRUE(skin.has_text("menu/score"));
    EXPECT_FALSE(skin.text_exist("menu/missing"));
    EXPECT_EQ(skin.text_with("menu/score", {{L"%n", L"150"}}), L"150 of 150, 150n");
    // A replacement holding its own placeholder is not searched again; a
    // later placeholder is searched in what an earlier one inserted.
    EXPECT_EQ(skin.text_with("menu/score", {{L"%n", L"%n%"}}), L"%n% of %n%, %n%n");
    // The first pair turns the text into "%x of %x, %xn", and the second then replaces each %x by
    // y. The order of the pairs therefore matters.
    EXPECT_EQ(skin.text_with("menu/score", {{L"%n", L"%x"}, {L"%x", L"y"}}), L"y of y, yn");
    // An empty placeholder is skipped, and the pairs after it still apply.
    EXPECT_EQ(skin.text_with("menu/score", {{L"", L"?"}, {L"of", L"de"}}), L"%n de %n, %nn");
    // The path returned for a missing text is not searched, although it contains the placeholder.
    EXPECT_EQ(skin.text_with("menu/missing", {{L"missing", L"x"}}), L"menu/missing");
}

TEST_F(SkinValues, WithoutPropertyManagersTheSkinAlone)
{
    PropertyManagerRegistry::set_current(nullptr);
    EXPECT_EQ(skin.position("menu/p1"), (Point2<int>{100, 200}));
    EXPECT_TRUE(skin.value_exist("menu/n/@word"));
    // `lang` still exists and is only no longer registered, so it can show that the read left
    // nothing in it.
    EXPECT_EQ(lang->find("menu/p1"), nullptr);
}
