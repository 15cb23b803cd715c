/*
 * Puts the process into a temporary current folder, writes skin files and PNG images there, and
 * plays mouse clicks into a screen system built on the application's own widget manager.
 * make_screen_system() has to run before click(), which dereferences the system pointer. The
 * skins, the common skin file name and the current folder belong to the whole process, so the
 * destructor undoes them.
 */
#include "GuiTestApp.h"

#include "framework/resources/ImageLib.h"
#include "framework/resources/ImageLibImage.h"
#include "platform/window/WindowMessage.h"
#include "lumora/PathManager.h"
#include "lumora/gui/Control.h"
#include "lumora/gui/Skin.h"
#include "lumora/gui/SkinSettings.h"

#include <stdexcept>

namespace guitest {

namespace {

std::string xml_file(const std::string& root, const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<" + root + ">" + body + "</" + root + ">\n";
}

} // namespace

GuiTestApp::GuiTestApp() : m_old_folder(std::filesystem::current_path())
{
    // The user configuration an application writes as it ends goes to a
    // product folder below the process's own data folder, not beside the
    // test program: the first application of the process names it for good.
    vantr::lumora::set_postfix("Vantrel58/Vantrel.GuiTest");
    mWidth = 1024;
    mHeight = 768;
    std::filesystem::current_path(folder.path());
}

GuiTestApp::~GuiTestApp()
{
    // The screen system goes first, while the skins and the widget manager it was given still
    // exist; left to member destruction it would outlive both skins.
    system.reset();
    vantr::lumora::destroy_skin();
    vantr::lumora::set_common_skin_file("");
    vantr::lumora::create_common_skin(nullptr);
    // Members are destroyed after this body, so the process leaves the temporary folder before its
    // owner goes; some systems refuse to remove a current folder.
    std::filesystem::current_path(m_old_folder);
}

void GuiTestApp::make_skins(const std::string& skin_body, const std::string& common_body)
{
    using namespace vantr::lumora;
    testsupport::write_file(folder.path() / "skin.xml", xml_file("menu", skin_body));
    testsupport::write_file(folder.path() / "common.xml", xml_file("menu", common_body));
    set_skin_file(folder.file("skin.xml"));
    set_common_skin_file(folder.file("common.xml"));
    set_language("en");
    set_text_file("");
    create_skin(resource_manager());
    create_common_skin(resource_manager());
}

void GuiTestApp::write_image(const std::string& path, int width, int height, uint32_t color)
{
    Vorn::ImageLib::Image image;
    if (!image.Allocate(width, height))
        throw std::runtime_error("cannot make " + path);
    for (int i = 0; i < width * height; ++i)
        image.mBits[i] = color;
    const std::filesystem::path file = folder.path() / path;
    // A path such as pictures/icon.png needs its pictures folder before the file can be saved.
    std::filesystem::create_directories(file.parent_path());
    if (!Vorn::ImageLib::SavePNG(file.string(), image))
        throw std::runtime_error("cannot write " + path);
}

void GuiTestApp::make_screen_system()
{
    system = std::make_unique<vantr::game::gui::ScreenSystem>(mWidgetManager.get(), resource_manager(), &profile_list,
                                                              this);
}

void GuiTestApp::click(const vantr::lumora::Control& control)
{
    const vantr::math::Point2<int> at = control.absolute_position();
    const vantr::math::Dimensions2<int> size = control.dimensions();
    // A 20 x 10 control at (100, 50) is clicked at (110, 55).
    const intptr_t where = platform::make_lparam(at.x + size.width / 2, at.y + size.height / 2);
    system->handle_message(platform::WM_MOUSEMOVE, 0, where);
    system->handle_message(platform::WM_LBUTTONDOWN, 1, where);
    system->handle_message(platform::WM_LBUTTONUP, 0, where);
}

} // namespace guitest
