/*
 * Feeds short pieces of C++ source to the scanner and compares the references it collects: texts,
 * skin values, resources, files and folders that the code asks the data for. Most cases go through
 * scan(), which cuts each reference down to kind, key and skin; one table lists code that gives
 * references, the other code that must give none. The last test supplies attribute values, as
 * gathered from data files, and checks how they complete keys that the source holds only in part.
 */
#include "SourceScanner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using datacheck::Reference;
using datacheck::SourceScanner;

// A reference as the tests spell it: kind, key and skin.
struct Expected
{
    Reference::Kind kind;
    std::string key;
    // A case that leaves the skin out expects Either, which is what a reader called on a plain
    // variable gives; skin() gives Main and common_skin() gives Common.
    Reference::Skin skin = Reference::Skin::Either;

    bool operator==(const Expected&) const = default;
};

// GoogleTest prints a differing value through this operator. Kind and skin appear as their
// enumerators' numbers.
std::ostream& operator<<(std::ostream& out, const Expected& expected)
{
    return out << static_cast<int>(expected.kind) << " " << expected.key << " " << static_cast<int>(expected.skin);
}

std::vector<Expected> scan(const std::string& source, const std::string& header = "",
                           const SourceScanner::Attributes& attributes = {})
{
    // "menu" is the one root a skin or text key may start with here, so "config/@x" gives no
    // reference. Without attributes, a key that ends in a variable cannot be completed.
    SourceScanner scanner({"menu"}, attributes);
    scanner.scan("Reads.cpp", source, header);
    std::vector<Expected> found;
    for (const Reference& reference : scanner.references())
        found.push_back({reference.kind, reference.key, reference.skin});
    return found;
}

struct Case
{
    const char* what;
    const char* source;
    std::vector<Expected> expected;
};

using K = Reference::Kind;
using S = Reference::Skin;

class Reads : public ::testing::TestWithParam<Case>
{
};

TEST_P(Reads, FindsTheKeysTheCodeReads)
{
    // Vectors compare in order, so a case with two references lists them as the source reads them.
    EXPECT_EQ(scan(GetParam().source), GetParam().expected) << GetParam().what;
}

// A skin value's key joins path and attribute: "menu/game" and "speed" give menu/game/@speed. A
// data path completed at run time is cut back to its last slash and becomes a folder:
// data/Gui/Blots/blot_ gives data/Gui/Blots. A complete file path keeps its double slashes.
INSTANTIATE_TEST_SUITE_P(
    Calls, Reads,
    ::testing::Values(
        Case{"a text", R"(auto t = skin()->text("menu/greeting");)", {{K::Text, "menu/greeting", S::Main}}},
        Case{"a text with substitutions", R"(s.text_with("menu/score", {{L"%n%", n}});)", {{K::Text, "menu/score"}}},
        Case{"a value of the common skin", R"(common_skin()->float_value("menu/game", "speed");)",
             {{K::SkinValue, "menu/game/@speed", S::Common}}},
        Case{"the attribute a reader is named after", R"(skin.position("menu/panel");)",
             {{K::SkinValue, "menu/panel/@position"}}},
        Case{"a constant and a suffix", "constexpr char kPath[] = \"menu/game\";\nskin.text(kPath + \"/title\");",
             {{K::Text, "menu/game/title"}}},
        Case{"std::string around a literal", R"(skin.text(std::string("menu/a") + "/b");)", {{K::Text, "menu/a/b"}}},
        Case{"a resource by id", R"(Font* f = skin.font("FONT_TITLE");)", {{K::Resource, "FONT_TITLE"}}},
        Case{"a data file and a data folder completed at run time",
             "play_sound(\"data//sound//game//tip\");\nimage_by_path(\"data/gui/cursors/\" + name);",
             {{K::File, "data//sound//game//tip"}, {K::Folder, "data/gui/cursors"}}},
        Case{"a constant prefix of file names",
             "constexpr char kBlot[] = \"data/Gui/Blots/blot_\";\nload(kBlot + std::to_string(n));",
             {{K::Folder, "data/Gui/Blots"}}}));

// An empty list is the expectation throughout. A read with a default, or one guarded by
// value_exist or has_text on the same key, allows the data to lack it.
INSTANTIATE_TEST_SUITE_P(
    NotReads, Reads,
    ::testing::Values(
        Case{"comments and preprocessor lines",
             "// skin()->text(\"menu/a\");\n/* play_sound(\"data/b\"); */\n#include \"data/c.h\"\n", {}},
        Case{"a key outside the skin root", R"(skin.text("config/@x");)", {}},
        Case{"a key made from a name the data does not carry", R"(skin.text("menu/objs/" + name);)", {}},
        Case{"a choice between keys", R"(skin.text(big ? "menu/a" : "menu/b");)", {}},
        Case{"a default at the call", R"(common.float_value_or("menu/game", "speed", 1.0f);)", {}},
        Case{"a value asked for first",
             "if (s->value_exist(\"menu/game\", \"tip\"))\n  t = s->float_value(\"menu/game\", \"tip\");", {}},
        Case{"a text asked for first", "if (s.has_text(\"menu/a\")) show(s.text(\"menu/a\"));", {}},
        Case{"a resource found or not", R"(auto* f = skin.find_font("DebugFont");)", {}},
        Case{"a placeholder, a key and a wildcard in data paths",
             R"(a("data/gui/sound/x_%state%.ogg"); b("data/@path"); c("data/levels/*.xml");)", {}},
        Case{"a definition of a reader", "std::wstring Skin::text(const std::string& key) const;", {}}));

TEST(SourceScanner, AConstantOfTheCompanionHeaderCountsAndOneDefinedTwiceDiffersDoesNot)
{
    EXPECT_EQ(scan(R"(skin.text(kPath);)", "static constexpr char kPath[] = \"menu/game\";"),
              (std::vector<Expected>{{K::Text, "menu/game"}}));
    // With two different values for one name, the scanner cannot tell which is meant and takes
    // neither.
    EXPECT_TRUE(scan("const char* const kPath = \"menu/a\";\nconst char* const kPath = \"menu/b\";\nskin.text(kPath);")
                    .empty());
}

TEST(SourceScanner, AKeyMadeFromADataAttributeIsCompletedByTheValuesOfTheElementsItNames)
{
    // Each entry gives the element that carries the attribute, its value and where it was found.
    const SourceScanner::Attributes attributes = {
        {"title_key",
         {{"presentation", "cup", "Static.xml:objs/obj/presentation"},
          {"presentation", "vase", "Static.xml:objs/obj/presentation"},
          {"presentation", "menu/objs/urn", "Urns.xml:objs/obj/presentation"},
          {"necessary_action", "open_door", "hall.xml:root/level/necessary_action"},
          {"task_list", "menu/persons/keeper/title", "hall.xml:root/level/task_list"}}}};

    // Uses the scanner directly because scan() drops the group, which is checked below.
    SourceScanner scanner({"menu"}, attributes);
    scanner.scan("Reads.cpp", R"(skin.text("menu/objs/" + presentation->title_key + "/pair");)", "");
    // The name before the arrow picks the elements, here 3 of the 5. It has to be an ASSERT, as
    // the lines after it index the list.
    ASSERT_EQ(scanner.references().size(), 3u) << "the presentations' values only";
    EXPECT_EQ(scanner.references()[0].key, "menu/objs/cup/pair");
    EXPECT_EQ(scanner.references()[1].key, "menu/objs/vase/pair");
    EXPECT_EQ(scanner.references()[2].key, "menu/objs/menu/objs/urn/pair") << "a whole key where a name belongs";
    for (const Reference& reference : scanner.references())
        EXPECT_EQ(reference.group, "") << reference.key << ": checked whatever else the data has";

    // A bare title_key names no element, so the values of all five are candidates; the two that
    // contain slashes are left out, which leaves three.
    const std::vector<Expected> any = scan(R"(skin.text("menu/objs/" + title_key);)", "", attributes);
    EXPECT_EQ(any, (std::vector<Expected>{{K::Text, "menu/objs/cup"},
                                          {K::Text, "menu/objs/vase"},
                                          {K::Text, "menu/objs/open_door"}}))
        << "every element's values but paths";
}

} // namespace
