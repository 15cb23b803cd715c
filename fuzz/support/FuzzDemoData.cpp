/*
 * Points the process-wide configuration and skins at the demo data in the source tree, or at a
 * temporary copy of the object catalogue. The catalogue functions overwrite the same two settings,
 * so the last one called decides which folders are in use. The skins are set up apart from them
 * and only while none exists.
 */
#include "support/FuzzDemoData.h"

#include "support/TempDir.h"

#include "lumora/ConfigDocument.h"
#include "lumora/gui/Skin.h"
#include "lumora/gui/SkinSettings.h"

#include <filesystem>

namespace fuzzsupport {

namespace {

void UseCatalogue(const std::string& objects, const std::string& images)
{
    vantr::lumora::app_config().set_string("data/@objects_folder", objects);
    vantr::lumora::app_config().set_string("data/@objects_images_folder", images);
    // Called after both folders are set, so that one load sees the pair together.
    vantr::lumora::app_config().load_values();
}

} // namespace

std::string SourceFile(std::string_view relative)
{
    return (std::filesystem::path(VANTREL_SOURCE_DIR) / relative).string();
}

void UseDemoSkins()
{
    // Makes repeated calls cheap: once a skin exists, nothing is set or created again.
    if (vantr::lumora::skin())
        return;
    vantr::lumora::set_skin_file(SourceFile("data/skin_en.xml"));
    vantr::lumora::set_common_skin_file(SourceFile("data/common_skin.xml"));
    vantr::lumora::set_language("en");
    vantr::lumora::set_text_file(SourceFile("data/en.xml"));
    // The files and the language are set before either skin is created.
    vantr::lumora::create_common_skin(nullptr);
    vantr::lumora::create_skin(nullptr);
}

void UseDemoCatalogue()
{
    UseCatalogue(SourceFile("data/logic/objects"), SourceFile("data/Gui/objects"));
}

const std::string& UseCatalogueCopy()
{
    // Declared before root, whose initializer fills it; as a static it lasts until the program
    // exits, and so do the copied files.
    static const testsupport::TempDir folder;
    // The copying runs on the first call only. The shadows file keeps its place below the images
    // folder, as in the source tree.
    static const std::string root = [] {
        const std::filesystem::path objects = folder.path() / "objects";
        const std::filesystem::path shadows = folder.path() / "images" / "shadows";
        std::filesystem::create_directories(objects);
        std::filesystem::create_directories(shadows);
        for (const char* file : {"Static.xml", "Animated.xml", "Compound.xml"})
            std::filesystem::copy_file(SourceFile(std::string("data/logic/objects/") + file), objects / file);
        std::filesystem::copy_file(SourceFile("data/Gui/objects/shadows/shadows.xml"), shadows / "shadows.xml");
        return folder.path().string();
    }();
    // Repeated on every call, so the copy is selected again even after UseDemoCatalogue() has
    // switched away.
    UseCatalogue(root + "/objects", root + "/images");
    return root;
}

} // namespace fuzzsupport
