/*
 * Follows a text field's settings from XML attributes to a TextSpot. Reading takes the font id,
 * colour, position and size found under a key prefix, and applying passes them to the spot, with
 * the font looked up in the skin if one exists. The skin and the file openers are process-wide, so
 * the test that sets them up also takes them down.
 */
#include "lumora/TextFieldSettings.h"
#include "lumora/XmlAttributesReader.h"
#include "lumora/ResourceManager.h"
#include "lumora/gui/Skin.h"
#include "lumora/gui/SkinSettings.h"
#include "lumora/gui/TextSpot.h"

#include "LumoraTestApp.h"

#include "framework/app/util/DataFile.h"
#include "framework/resources/PakDataFileOpener.h"
#include "framework/resources/PakInterface.h"
#include "vantr/ArcFormatsManager.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

#include <stdexcept>

using namespace vantr::lumora;

namespace {

// Wraps the element in a root and an action_hint parent, so its keys start with action_hint/. The
// folder object ends with this function, so the returned reader must already hold what it parsed.
// EXPECT is used because gtest's ASSERT macros need a function returning void.
XmlAttributesReader settings(const std::string& element)
{
    testsupport::TempDir dir;
    testsupport::write_file(dir.file("lock.xml"), "<lock><action_hint>" + element + "</action_hint></lock>");
    XmlAttributesReader xml_reader;
    EXPECT_TRUE(xml_reader.load(dir.file("lock.xml")));
    return xml_reader;
}

} // namespace

TEST(TextFieldSettingsTest, ReadsTheFourAttributesOfAField)
{
    TextFieldSettings field;
    // The position has a single number, so its y reads as 0.
    field.read(settings("<text font_id=\"hint_font\" color=\"255;128;0\" position=\"10\" dimensions=\"300;40\"/>"),
               "action_hint/text");
    EXPECT_EQ(field.font_id, "hint_font");
    EXPECT_EQ(field.color, Vorn::Color(255, 128, 0, 255));
    EXPECT_EQ(field.position, (vantr::math::Point2<int>{10, 0}));
    EXPECT_EQ(field.dimensions, (vantr::math::Dimensions2<int>{300, 40}));

    TextFieldSettings missing;  // every missing key reads as zeros
    missing.read(settings("<text position=\"1;2\"/>"), "action_hint/text");
    EXPECT_EQ(missing.font_id, "");
    EXPECT_EQ(missing.color, Vorn::Color(0, 0, 0, 255));
    EXPECT_EQ(missing.position, (vantr::math::Point2<int>{1, 2}));
    EXPECT_EQ(missing.dimensions, (vantr::math::Dimensions2<int>{0, 0}));
}

TEST(TextFieldSettingsTest, WithoutASkinTheSpotIsPlacedAndKeepsItsFont)
{
    TextFieldSettings field;
    field.font_id = "FONT_sans16";
    field.position = {5, 6};
    field.dimensions = {70, 80};
    field.color = Vorn::Color(1, 2, 3);
    TextSpot spot;
    // The address only has to be non-null and recognisable; using it as a font would be invalid.
    auto* kept = reinterpret_cast<Vorn::Font*>(&spot);  // never drawn with: only compared
    spot.set_font(kept);
    field.apply(spot);
    EXPECT_EQ(spot.position(), (vantr::math::Point2<int>{5, 6}));
    EXPECT_EQ(spot.dimensions(), (vantr::math::Dimensions2<int>{70, 80}));
    EXPECT_EQ(spot.color(), Vorn::Color(1, 2, 3, 255));
    EXPECT_EQ(spot.font(), kept);
    EXPECT_EQ(spot.align_horizontal(), TextSpot::kAlignCenter);
}

TEST(TextFieldSettingsTest, TheFontComesFromTheSkin)
{
    Vorn::PakInterface pak;
    // The skin and resource files are read through the mounted archive, so mounting and installing
    // the opener come before the skin is created.
    ASSERT_TRUE(pak.MountArchive(VANTREL_DEMO_PAK)) << pak.MountError();
    Vorn::InstallPakDataFileOpener();
    lumoratest::LumoraTestApp app;
    ResourceManager manager(app);
    set_skin_file("data/skin_en.xml");
    set_resource_list_file("data/resources.xml");
    create_skin(&manager);
    ASSERT_TRUE(skin()->load_resources("Init"));

    TextFieldSettings field;
    field.font_id = "FONT_sans16";
    TextSpot spot;
    field.apply(spot);
    EXPECT_NE(spot.font(), nullptr);
    EXPECT_EQ(spot.font(), skin()->font("FONT_sans16"));
    // Once a skin exists, an unknown id throws. It does not leave the spot with its former font,
    // as happens without a skin.
    for (const std::string id : {"FONT_NONE", ""}) {
        field.font_id = id;
        try
        {
            field.apply(spot);
            ADD_FAILURE() << "an unknown font was taken: \"" << id << "\"";
        }
        catch (const std::runtime_error& failure)
        {
            EXPECT_EQ(failure.what(), "Font resource not found: " + id) << "a missing id is asked for as it is";
        }
    }

    // The skin was given a pointer to the local manager, so it goes first, while the manager still
    // exists. The openers are then reset so that they do not carry over into later tests.
    destroy_skin();
    vantr::io::ArcFormatsManager::instance().set_file_opener({});
    Vorn::SetDataFileOpener({});
}
