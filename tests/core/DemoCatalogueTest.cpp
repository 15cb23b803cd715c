// The demo game's object catalogue as the build makes it: the builder's
// archive mounted, the catalogue read as the game reads it at start-up, and
// every image it names loaded.

#include "core/MaskData.h"
#include "core/ObjsDataReader.h"
#include "framework/app/util/DataFile.h"
#include "framework/graphics/AppImages.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/resources/ImageLib.h"
#include "framework/resources/ImageLibImage.h"
#include "framework/resources/PakDataFileOpener.h"
#include "framework/resources/PakInterface.h"
#include "logic/LightingObjNames.h"
#include "logic/ObjsDataManager.h"
#include "support/NoAppHooks.h"
#include "vantr/ArcFormatsManager.h"
#include "lumora/ConfigDocument.h"
#include "lumora/ResourceManager.h"
#include "lumora/gui/Skin.h"
#include "lumora/gui/SkinSettings.h"

#include <gtest/gtest.h>

using namespace vantr::game;

namespace {

// The application side: images decoded from the archive; no sounds or fonts.
class ImagesApp : public testsupport::NoAppHooks
{
public:
    ImagesApp()
    {
        // The hook sends image loads made through mImages back to this object's own decoder, with
        // commitBits off. It captures `this`, so the object must stay where it was built for as
        // long as mImages may call it.
        mImages.mLoadImage = [this](const std::string& fileName) { return LoadAppImage(fileName, false); };
    }

    Vorn::SharedImageHandle AcquireSharedImage(const std::string& fileName, const std::string& variant,
                                               bool* createdNow) override
    {
        return mImages.AcquireSharedImage(fileName, variant, createdNow);
    }
    std::unique_ptr<Vorn::MemoryImage> LoadAppImage(const std::string& fileName, bool commitBits) override
    {
        // A file that cannot be decoded gives null instead of an empty image; that is how a failed
        // load stays distinguishable for the caller.
        const std::unique_ptr<Vorn::ImageLib::Image> decoded = Vorn::ImageLib::DecodeImageFile(fileName, true);
        if (!decoded)
            return nullptr;
        auto image = std::make_unique<Vorn::MemoryImage>(mImages);
        image->SetBits(decoded->mBits.get(), decoded->mWidth, decoded->mHeight, commitBits);
        return image;
    }

private:
    Vorn::AppImages mImages;
};

// The archive mounted, the main skin with the English texts over it, and
// the catalogue folders at the game's defaults.
class DemoCatalogue : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed ASSERT here leaves SetUp() at once and gtest skips the test body, so nothing
        // below runs against an archive that is not mounted. TearDown() still runs in that case.
        ASSERT_TRUE(m_pak.MountArchive(VANTREL_DEMO_PAK)) << m_pak.MountError();
        Vorn::InstallPakDataFileOpener();
        vantr::lumora::app_config().set_string("data/@objects_folder", "data\\Logic\\Objects");
        vantr::lumora::app_config().set_string("data/@objects_images_folder", "data\\Gui\\Objects");
        vantr::lumora::app_config().load_values();
        // create_skin() is handed only the resource manager; the skin file, language and texts are
        // global settings, so they have to be in place before it is called.
        vantr::lumora::set_skin_file("data/skin_en.xml");
        vantr::lumora::set_language("en");
        vantr::lumora::set_text_file("data/en.xml");
        vantr::lumora::create_skin(&m_manager);
    }
    // The settings and both openers are global and would outlive the fixture. The skin goes first,
    // while m_manager, whose address it was given, is still alive: members are destroyed only
    // after TearDown().
    void TearDown() override
    {
        vantr::lumora::destroy_skin();
        vantr::lumora::set_text_file("");
        vantr::lumora::set_language("");
        vantr::io::ArcFormatsManager::instance().set_file_opener({});
        Vorn::SetDataFileOpener({});
    }

    Vorn::PakInterface m_pak;
    // Declared before m_manager, which is built from a reference to it and, in reverse order, is
    // destroyed before it.
    ImagesApp m_app;
    vantr::lumora::ResourceManager m_manager{m_app};
};

} // namespace

TEST_F(DemoCatalogue, EveryPresentationNamedExistsAndEveryImageLoads)
{
    core::ObjsDataReader reader;
    reader.read_all();
    reader.read_level_objs("data/logic/levels/hall");
    // Taken only after both reads, since `catalogue` is an object of its own and the hall's
    // objects have to be in the data by then.
    const logic::ObjsDataManager catalogue = reader.data();
    const logic::ObjsDataManager::Data& data = *catalogue.data();
    ASSERT_GE(data.objs.size(), 28u);
    EXPECT_TRUE(catalogue.exist("portrait"));
    vantr::lumora::Skin& skin = *vantr::lumora::skin();

    // These loops use EXPECT, not ASSERT, so one run lists every broken name instead of stopping
    // at the first.
    for (const auto& [name, record] : data.objs)
        for (const std::string& presentation : record->presentation_names())
            EXPECT_TRUE(catalogue.presentation_exists(presentation)) << name << ": " << presentation;
    for (const auto& [name, presentation] : data.presentations) {
        EXPECT_TRUE(reader.obj_image(name, true)) << name;
        if (!presentation->title_key.empty()) {
            // A title key needs two texts: for a key `k` both "menu/objs/k" and "menu/objs/k/pair"
            // must be in the skin. Presentations with an empty key are passed over.
            EXPECT_TRUE(skin.has_text("menu/objs/" + presentation->title_key)) << name;
            EXPECT_TRUE(skin.has_text("menu/objs/" + presentation->title_key + "/pair")) << name;
        }
        // Null for a presentation that gives no light. Where it is set, the fire it names must
        // itself be a presentation of this catalogue.
        if (presentation->light_source) {
            EXPECT_TRUE(catalogue.presentation_exists(presentation->light_source->fire_presentation)) << name;
        }
    }
    // Whatever the automatic filling may place has an icon and a part.
    for (const auto& [name, record] : data.objs)
        if (record->randomable) {
            const std::string presentation = record->presentation_name();
            EXPECT_TRUE(reader.representation_exists(presentation, logic::representation_icon)) << name;
            EXPECT_TRUE(reader.representation_exists(presentation, logic::representation_part)) << name;
        }
    // The count is exact, unlike the lower bound on objects above, so a shadow added to the demo
    // data changes this number too.
    ASSERT_EQ(catalogue.shadows_data().size(), 3u);
    for (const auto& shadow : catalogue.shadows_data())
        EXPECT_TRUE(reader.shadow_image(shadow->file_name, true)) << shadow->file_name;

    // An animation holds a frame per row; the mirror was halved after marking.
    EXPECT_EQ(reader.obj_image("clock_turn_0.png", true)->GetHeight(), 4 * 64);
    // The extra parentheses keep the comma inside the braces from splitting the macro's argument
    // in two.
    EXPECT_EQ(catalogue.presentation_data("mirror.png")->junction_point, (vantr::math::Point2<float>{24, 62}));
    const core::ObjsDataReader::MaskHandle mask = reader.find_mask("mask_vase.png_0");
    ASSERT_TRUE(mask);
    // A mask's size is not its canvas: here it has the full width of 40 but only 32 of the
    // canvas's 64 rows, so the two calls must not be swapped for each other.
    EXPECT_EQ(mask->canvas_size(), (vantr::math::Point2<int>{40, 64}));
    EXPECT_EQ(mask->size(), (vantr::math::Point2<std::uint32_t>{40, 32}));
    const logic::LightingObjNames& lighting = logic::lighting_obj_names(catalogue);
    EXPECT_EQ(lighting.compound_name, "candlestick");
    EXPECT_EQ(lighting.part_name, "torch");
    EXPECT_EQ(lighting.turn_on_obj_name, "torch");
}
