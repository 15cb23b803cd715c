// Resource groups loaded a step at a time with counts, and language files
// that replace the resources of the same path.

#include "LumoraTestApp.h"
#include "TestFolder.h"

#include "lumora/ResourceManager.h"
#include "lumora/gui/SkinSettings.h"

#include "framework/graphics/MemoryImage.h"
#include "framework/resources/ImageLib.h"
#include "framework/resources/ImageLibImage.h"


#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <stdexcept>

using vantr::lumora::ResourceManager;

namespace {

class LanguageResources : public ::testing::Test
{
protected:
    // The language is global state, so it is set before the manager is built and set again in
    // TearDown.
    void SetUp() override
    {
        vantr::lumora::set_language("ru");
        app = std::make_unique<lumoratest::LumoraTestApp>();
        manager = std::make_unique<ResourceManager>(*app);
    }

    void TearDown() override
    {
        // The manager was built on a reference to the application, so it has to go first.
        manager.reset();
        app.reset();
        vantr::lumora::set_language("");
    }

    // A PNG of width × 1 pixels, all `pixel`.
    void png(const std::string& name, int width, uint32_t pixel)
    {
        std::filesystem::create_directories((dir.path() / name).parent_path());
        Vorn::ImageLib::Image image;
        ASSERT_TRUE(image.Allocate(width, 1));
        std::fill_n(image.mBits.get(), width, pixel);
        ASSERT_TRUE(Vorn::ImageLib::SavePNG(dir.file(name), image));
    }

    void manifest(const std::string& body)
    {
        testsupport::write_file(dir.path() / "resources.xml", "<ResourceManifest>" + body + "</ResourceManifest>");
        ASSERT_TRUE(manager->ReadManifest("resources.xml")) << manager->ErrorText();
    }

    lumoratest::TestFolder folder;
    // A reference into folder, which must therefore be declared above it.
    testsupport::TempDir& dir = folder.dir;
    std::unique_ptr<lumoratest::LumoraTestApp> app;
    std::unique_ptr<ResourceManager> manager;
};

} // namespace

TEST_F(LanguageResources, AGroupLoadsAStepAtATimeAndALanguageFileWins)
{
    // Each image has its own width, so a width tells which file was loaded: 2 is the plain b.png
    // and 5 the language copy. That copy's path is the plain one with ru inserted after data.
    png("data/images/a.png", 1, 0xFF0000FF);
    png("data/images/b.png", 2, 0xFF00FF00);
    png("data/images/c.png", 3, 0xFFFF0000);
    png("data/ru/images/b.png", 5, 0xFFFFFFFF);
    // The defaults apply to each image: id A becomes IMG_A, and path a becomes data/images/a,
    // whose extension is left for the loader to find. Image C names its extension, so both forms
    // are covered.
    manifest("<Resources id=\"G\"><SetDefaults path=\"data/images\" idprefix=\"IMG_\"/>"
             "<Image id=\"A\" path=\"a\"/><Image id=\"B\" path=\"b\"/><Image id=\"C\" path=\"c.png\"/>"
             "</Resources>");

    manager->start_group("G");
    EXPECT_EQ(manager->total_count(), 3u);
    // Each call loads one image and returns true. Only a further call, with nothing left to load,
    // returns false.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(manager->load_next()) << i;
    EXPECT_FALSE(manager->load_next());
    EXPECT_EQ(manager->loaded_count(), 3u);
    EXPECT_TRUE(manager->GroupLoaded("G"));

    // b comes from the language folder, found without its extension.
    EXPECT_EQ(manager->ImageById("IMG_B").GetMemoryImage()->GetWidth(), 5);
    EXPECT_EQ(manager->ImageById("IMG_A").GetMemoryImage()->GetWidth(), 1);

    // Loose images by path prefer the language's copy too.
    EXPECT_EQ(manager->load_image("Data/Images/b.png")->GetWidth(), 5);
    EXPECT_EQ(manager->load_image("data/images/c.png")->GetWidth(), 3);
    // A loose image that does not exist gives null, whereas a missing file in a group throws.
    EXPECT_EQ(manager->load_image("data/images/none.png"), nullptr);
}

TEST_F(LanguageResources, AMissingFileEndsTheGroupWithAFailure)
{
    png("data/images/a.png", 1, 0xFF0000FF);
    manifest("<Resources id=\"G\"><SetDefaults path=\"data/images\" idprefix=\"IMG_\"/>"
             "<Image path=\"a\"/><Image path=\"gone\"/></Resources>");
    manager->start_group("G");
    EXPECT_TRUE(manager->load_next());
    try
    {
        // The failure is thrown, since a false result already means that the group is finished.
        manager->load_next();
        FAIL() << "no failure";
    }
    catch (const std::runtime_error& failure)
    {
        EXPECT_STREQ(failure.what(), "Can't load resources");
    }
    // One of the two images did load, but a group counts as loaded only when it was completed.
    EXPECT_FALSE(manager->GroupLoaded("G"));
}
