// The demo game's control art and settings, read from the built archive: the
// main menu's button kind and the tooltip frame of the common skin.

#include "../LumoraTestApp.h"
#include "../StandardPropertyManagers.h"

#include "lumora/ResourceManager.h"
#include "lumora/gui/ImageTextPushButton.h"
#include "lumora/gui/Skin.h"
#include "lumora/gui/SkinSettings.h"
#include "lumora/gui/TextTooltip.h"

#include "framework/app/util/DataFile.h"
#include "framework/graphics/Image.h"
#include "framework/resources/PakDataFileOpener.h"
#include "framework/resources/PakInterface.h"
#include "vantr/ArcFormatsManager.h"

#include <gtest/gtest.h>

using namespace vantr::lumora;
using vantr::math::Dimensions2;

TEST(DemoControls, TheButtonKindAndTheTooltipFrameLoadWithTheInitGroup)
{
    lumoratest::StandardPropertyManagers managers;
    Vorn::PakInterface pak;
    // Everything below is read from this archive, so the test stops if it cannot be mounted.
    ASSERT_TRUE(pak.MountArchive(VANTREL_DEMO_PAK)) << pak.MountError();
    // From here on data files are opened through the archive, which has to happen before the skins
    // read theirs.
    Vorn::InstallPakDataFileOpener();
    lumoratest::LumoraTestApp app;
    app.mWidth = 1024;
    ResourceManager manager(app);
    set_skin_file("data/skin_en.xml");
    set_common_skin_file("data/common_skin.xml");
    set_language("en");
    set_text_file("data/en.xml");
    set_resource_list_file("data/resources.xml");
    // The five settings above have to be in place first, because making the skins reads the files
    // they name.
    create_skin(&manager);
    create_common_skin(&manager);
    // Fonts and images can be fetched only once their group is loaded, so a failure here ends the
    // test.
    ASSERT_TRUE(skin()->load_resources("Init"));

    {
        Vorn::Font* kind_font = skin()->font("menu/buttons/main/font");
        // All four looks have the same size, so the button does not resize when its state changes.
        for (const char* look : {"normal", "active", "selected", "disabled"})
        {
            const Vorn::Image* image = skin()->image(std::string("menu/buttons/main/") + look);
            EXPECT_EQ(image->GetWidth(), 200) << look;
            EXPECT_EQ(image->GetHeight(), 48) << look;
        }
        // The button and the tooltip live in this inner block, so they are gone before the skins
        // are destroyed below.
        Control root;
        ImageTextPushButton button(root, "menu/buttons/main");
        EXPECT_EQ(button.dimensions(), (Dimensions2<int>{200, 48}));
        EXPECT_NE(kind_font, nullptr);
        EXPECT_EQ(skin()->color("menu/buttons/main/disabled").mAlpha, 200);

        TextTooltip tip("menu/game/objs/tooltip", L"Hello");
        EXPECT_EQ(tip.padding_left(), 10);
        EXPECT_EQ(tip.padding_top(), 8);
        EXPECT_NE(common_skin()->find_image("menu/game/objs/tooltip"), nullptr);
        // Twice the left padding makes 20, so a greater width shows that the text takes room too.
        EXPECT_GT(tip.dimensions().width, 20);
    }

    // The skins and file openers are global, so they are all reset here. Otherwise later tests
    // would reach for an archive and a manager that end with this test.
    destroy_skin();
    set_common_skin_file("");
    create_common_skin(nullptr);
    vantr::io::ArcFormatsManager::instance().set_file_opener({});
    Vorn::SetDataFileOpener({});
}
