// A skin's images by path and animation frame tables, cached and shared;
// its resources by id and resource groups; the demo skin from the archive.

#include "LumoraTestApp.h"
#include "TestFolder.h"

#include "lumora/ResourceManager.h"
#include "lumora/XmlAttributesReader.h"
#include "lumora/gui/AnimationData.h"
#include "lumora/gui/AnimationOptimizedData.h"
#include "lumora/gui/Skin.h"
#include "lumora/gui/SkinSettings.h"

#include "framework/graphics/MemoryImage.h"
#include "framework/app/util/DataFile.h"
#include "framework/resources/ImageLib.h"
#include "framework/resources/ImageLibImage.h"
#include "framework/resources/PakDataFileOpener.h"
#include "framework/resources/PakInterface.h"


#include "vantr/ArcFormatsManager.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

using namespace vantr::lumora;

namespace {

// A skin with no skin file and no texts over a fresh resource manager. Lookups depend on what each
// test writes into `dir`, and the language "ru" makes the folder data/ru the place for translated
// copies.
class SkinImages : public ::testing::Test
{
protected:
    void SetUp() override
    {
        set_language("ru");
        app = std::make_unique<lumoratest::LumoraTestApp>();
        manager = std::make_unique<ResourceManager>(*app);
        skin = std::make_unique<Skin>(manager.get(), "", "ru", "", true);
    }

    void TearDown() override
    {
        // The skin was given the manager and the manager the application, so they go in the
        // reverse order of their making.
        skin.reset();
        manager.reset();
        app.reset();
        set_language("");
    }

    // Writes a picture one pixel high; the tests tell pictures apart by their width. A failed
    // ASSERT leaves only this helper, so the calling test goes on and fails at its own checks.
    void png(const std::string& name, int width)
    {
        // The names hold folders, which must exist before the picture is saved.
        std::filesystem::create_directories((dir.path() / name).parent_path());
        Vorn::ImageLib::Image image;
        ASSERT_TRUE(image.Allocate(width, 1));
        std::fill_n(image.mBits.get(), width, 0xFF102030u);
        ASSERT_TRUE(Vorn::ImageLib::SavePNG(dir.file(name), image));
    }

    // One trimmed frame of 3 × 4 pixels in a whole frame of 10 × 12.
    void frame_file(const std::string& name)
    {
        // The four zero bytes are appended as a counted string, because a literal read as a C
        // string would end at the first of them.
        std::string bytes = std::string("vantr::io::Stream") + std::string(4, '\0');
        // Writes the low byte first whatever the machine's own order, so 10 becomes 0A 00 00 00.
        // The cast to unsigned keeps the shifts free of sign bits.
        const auto i32 = [&](int32_t value) {
            for (int i = 0; i < 4; ++i)
                bytes.push_back(static_cast<char>((static_cast<uint32_t>(value) >> (8 * i)) & 0xFF));
        };
        bytes.push_back(0);
        i32(1);
        bytes.push_back(0);
        // 3 and 4 are the trimmed size. The last number, 2, is the offset y; with the whole size
        // of 10 and 12 after it, it starts twelve bytes before the end, which the test of frame
        // tables relies on.
        for (int value : {0, 0, 3, 4, 1, 2})
            i32(value);
        i32(10);
        i32(12);
        testsupport::write_file(dir.path() / name, bytes);
    }

    lumoratest::TestFolder folder;
    // An alias into `folder`, which therefore has to be declared first.
    testsupport::TempDir& dir = folder.dir;
    std::unique_ptr<lumoratest::LumoraTestApp> app;
    std::unique_ptr<ResourceManager> manager;
    std::unique_ptr<Skin> skin;
};

} // namespace

// Covers the three ways a request can go: answered from the cache, loaded afresh when the second
// argument is true, and answered with a remembered miss.
TEST_F(SkinImages, AnImageIsLoadedOncePerPathUnlessNotCached)
{
    png("data/gui/a.png", 2);
    const auto first = skin->image_by_path("data/gui/a.png");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(skin->image_by_path("data/gui/a.png"), first);
    // The first request tries data/ru/gui/a.png, finds nothing and then loads data/gui/a.png,
    // which makes two loads. The second request adds none.
    EXPECT_EQ(app->mImageLoads, 2) << "the language's copy is asked for first";

    // An uncached miss leaves nothing behind, so the same path succeeds as soon as the file is
    // there. The cached miss of c.png further down behaves the other way.
    const auto fresh = skin->image_by_path("data/gui/b.png", true);
    EXPECT_EQ(fresh, nullptr);
    png("data/gui/b.png", 3);
    EXPECT_EQ(skin->image_by_path("data/gui/b.png", true)->GetWidth(), 3);
    // Both results are still held while they are compared, so a freed address used again cannot
    // make them look equal.
    EXPECT_NE(skin->image_by_path("data/gui/b.png", true), skin->image_by_path("data/gui/b.png", true));

    // A path that did not load stays empty until the cache is cleared.
    EXPECT_EQ(skin->image_by_path("data/gui/c.png"), nullptr);
    png("data/gui/c.png", 4);
    EXPECT_EQ(skin->image_by_path("data/gui/c.png"), nullptr);
    skin->clear_image_cache();
    EXPECT_EQ(skin->image_by_path("data/gui/c.png")->GetWidth(), 4);
    // `first` shares ownership of its image, so clearing the cache drops only the cache's hold on
    // it.
    EXPECT_EQ(first->GetWidth(), 2) << "images held elsewhere outlive the cache";
}

// Widths 2 and 5 tell the plain copy from the translated one. The request names the plain path in
// mixed case and still reaches the file under data/ru.
TEST_F(SkinImages, TheLanguagesCopyWins)
{
    png("data/gui/menu/bg.png", 2);
    png("data/ru/gui/menu/bg.png", 5);
    EXPECT_EQ(skin->image_by_path("Data/Gui/Menu/bg.png")->GetWidth(), 5);
    // No bg.png lies directly in gui, and the one in the menu folder is not taken in its place.
    EXPECT_EQ(skin->image_by_path("gui/bg.png"), nullptr);
}

TEST_F(SkinImages, TwoThreadsLoadingAtOnceShareOneImage)
{
    png("data/gui/a.png", 2);
    std::shared_ptr<Vorn::MemoryImage> seen[2];
    std::thread worker([&] { seen[0] = skin->image_by_path("data/ru/gui/a.png"); });
    seen[1] = skin->image_by_path("data/ru/gui/a.png");
    // Each thread writes its own element, so no lock is needed, but the worker's result may be
    // read only after the join.
    worker.join();
    EXPECT_EQ(seen[0], seen[1]);
}

// A table for name.png is looked for in name_anim.dat beside it. Without a usable frame file the
// picture is loaded and its cels make the table.
TEST_F(SkinImages, FrameTablesComeFromTheFrameFileOrTheCels)
{
    frame_file("data/gui/fx_anim.dat");
    const auto precomputed = skin->animation_data_by_path("data/gui/fx.png");
    ASSERT_NE(precomputed, nullptr);
    // The size is that of the whole frame, 10, and not of the trimmed part, which is 3 wide.
    EXPECT_EQ(precomputed->frame_size().width, 10);
    EXPECT_EQ(skin->animation_data_by_path("data/gui/fx.png"), precomputed);
    // fx.png was never written, so this table can have come only from the frame file.
    EXPECT_EQ(app->mImageLoads, 0) << "the image itself is not loaded";

    png("data/gui/strip.png", 8);
    const auto cels = skin->animation_data_by_path("data/gui/strip.png");
    ASSERT_NE(cels, nullptr);
    EXPECT_EQ(cels->frame_count(), 1);
    // Asking by path and asking by the loaded picture lead to the same cached table.
    EXPECT_EQ(skin->animation_data(*skin->image_by_path("data/gui/strip.png")), cels);
    EXPECT_EQ(skin->animation_data_by_path("data/gui/none.png"), nullptr);

    // A frame file whose numbers no image reaches is refused: the cels serve.
    png("data/gui/far.png", 8);
    frame_file("data/gui/far_anim.dat");
    std::string damaged = testsupport::read_file(dir.path() / "data/gui/far_anim.dat");
    // The last twelve bytes hold the offset y, then 10 and 12, so the replacement hits the offset
    // alone. Read low byte first it is 0x7FFFFFF0, or 2147483632, in a frame 12 high.
    damaged.replace(damaged.size() - 12, 4, std::string("\xF0\xFF\xFF\x7F", 4)); // the frame's offset y
    testsupport::write_file(dir.path() / "data/gui/far_anim.dat", damaged);
    const auto refused = skin->animation_data_by_path("data/gui/far.png");
    ASSERT_NE(refused, nullptr);
    // A width of 8 is the picture's own; the damaged file would have given 10.
    EXPECT_EQ(refused->frame_size().width, 8) << "the image's one cel";

    Vorn::MemoryImage made;
    made.Create(4, 4);
    EXPECT_NE(skin->animation_data(made), skin->animation_data(made)) << "made in memory: never cached";
}

// The `find_` calls answer null for an unknown id, while `image` throws. Fonts and pictures named
// by a node of the skin, and whole resource groups, are checked after that.
TEST_F(SkinImages, ResourcesByIdAndGroups)
{
    EXPECT_EQ(skin->find_image("IMAGE_NONE"), nullptr);
    EXPECT_EQ(skin->find_font("FONT_NONE"), nullptr);
    // A try block instead of EXPECT_THROW, because the text of the failure is checked as well.
    try
    {
        skin->image("IMAGE_NONE");
        FAIL() << "no failure";
    }
    catch (const std::runtime_error& failure)
    {
        EXPECT_STREQ(failure.what(), "Image resource not found: IMAGE_NONE");
    }

    testsupport::write_file(dir.path() / "skin.xml",
                            "<menu><title id=\"FONT_GONE\"/><plain/><pic path=\"gui/a.png\"/></menu>");
    png("data/gui/a.png", 6);
    // This skin has no manager. A node without a font id simply has no font, but an id that leads
    // nowhere is an error.
    Skin main(nullptr, "skin.xml", "ru", "", false);
    EXPECT_EQ(main.path_font("menu/plain"), nullptr);
    EXPECT_THROW(main.path_font("menu/title"), std::runtime_error);
    // The skin file says gui/a.png; the data folder is put in front of it. No manager is needed to
    // work out a path.
    EXPECT_EQ(main.image_path("menu/pic"), "data/gui/a.png");
    Skin with_images(manager.get(), "skin.xml", "ru", "", true);
    EXPECT_EQ(with_images.path_image("menu/pic")->GetWidth(), 6);

    // The manifest names its pictures without an extension, and data/gui/a still finds a.png, as
    // the width of 6 shows. The group "Bad" points at a file that was never written.
    testsupport::write_file(dir.path() / "resources.xml",
                            "<ResourceManifest><Resources id=\"Good\"><Image id=\"A\" path=\"data/gui/a\"/>"
                            "</Resources><Resources id=\"Bad\"><Image id=\"B\" path=\"data/gui/gone\"/>"
                            "</Resources></ResourceManifest>");
    ASSERT_TRUE(manager->ReadManifest("resources.xml"));
    EXPECT_TRUE(skin->load_resources("Good"));
    EXPECT_EQ(skin->image("A")->GetWidth(), 6);
    // Loading a group a second time succeeds too.
    EXPECT_TRUE(skin->load_resources("Good"));
    EXPECT_THROW(skin->load_resources("Bad"), std::runtime_error);
}

// Follows a start from the archive: the language is read first, because it picks the skin and text
// files, then the settings are made, and only then is the skin created.
TEST(DemoSkin, TheStartingSkinsComeFromTheArchive)
{
    Vorn::PakInterface pak;
    ASSERT_TRUE(pak.MountArchive(VANTREL_DEMO_PAK)) << pak.MountError();
    // From here on data files can be read out of the mounted archive, which the language file just
    // below already needs.
    Vorn::InstallPakDataFileOpener();

    XmlAttributesReader language_id;
    ASSERT_TRUE(language_id.load("Data/language_id.xml"));
    const std::string language = language_id.get("language/@lang");
    EXPECT_EQ(language, "en");

    lumoratest::LumoraTestApp app;
    ResourceManager manager(app);
    // With the language "en" this gives data/skin_en.xml, and the texts come from data/en.xml.
    set_skin_file("data/skin_" + language + ".xml");
    set_data_prefix("data/");
    set_language(language);
    set_text_file("data/" + language + ".xml");
    set_resource_list_file("data/resources.xml");
    create_skin(&manager);
    ASSERT_NE(skin(), nullptr);
    EXPECT_FALSE(manager.HasFailed()) << manager.ErrorText();
    EXPECT_EQ(skin()->text("menu/window_name"), L"Vantrel");
    EXPECT_TRUE(skin()->load_resources("Init"));
    EXPECT_NE(skin()->find_font("FONT_sans16"), nullptr);
    // The logos the game starts with, each covering 800 by 600.
    for (const char* logo : {"data/logo/publisher.png", "data/logo/publisher2.png", "data/logo/developer.png"})
    {
        const auto image = skin()->image_by_path(logo);
        ASSERT_NE(image, nullptr) << logo;
        EXPECT_EQ(image->GetWidth(), 800) << logo;
        EXPECT_EQ(image->GetHeight(), 600) << logo;
    }
    set_common_skin_file("data/common_skin.xml");
    create_common_skin(&manager);
    EXPECT_FALSE(common_skin()->values().empty());
    // The global skin was created over the local `manager`, so it is destroyed while that manager
    // still exists.
    destroy_skin();
    EXPECT_EQ(skin(), nullptr);

    // The openers are global and would outlast `pak`, so both are set back to empty before the
    // test ends.
    vantr::io::ArcFormatsManager::instance().set_file_opener({});
    Vorn::SetDataFileOpener({});
}

TEST(DemoSkin, AStripsFrameFileComesFromTheArchiveBesideItsPicture)
{
    Vorn::PakInterface pak;
    ASSERT_TRUE(pak.MountArchive(VANTREL_DEMO_PAK)) << pak.MountError();
    Vorn::InstallPakDataFileOpener();
    // The pick lock's door handle: eleven trimmed frames in one strip.
    AnimationOptimizedData handle;
    EXPECT_TRUE(handle.load("data/Gui/MiniGames/pick_lock/door_handle_anim.dat"));
    EXPECT_EQ(handle.frame_count(), 11);
    // A frame file that is not in the archive makes `load` return false; it does not throw.
    EXPECT_FALSE(handle.load("data/Gui/MiniGames/pick_lock/no_such_anim.dat"));
    vantr::io::ArcFormatsManager::instance().set_file_opener({});
    Vorn::SetDataFileOpener({});
}
