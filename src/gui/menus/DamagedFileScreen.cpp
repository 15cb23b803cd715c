#include "gui/menus/DamagedFileScreen.h"

#include "core/Utils.h"
#include "gui/app/GameAppBase.h"
#include "gui/app/SessionControllerBase.h"
#include "lumora/gui/Skin.h"
#include "platform/files/PathLookup.h"
#include "platform/system/CodePage.h"

#include <memory>
#include <optional>
#include <utility>

namespace vantr::game::gui {

namespace {

const std::string g_path = "menu/damaged-file";

std::wstring shown_path(const std::string& path)
{
    return platform::ansi_to_wide(platform::normalise_path(path));
}

// The title of the level the file belongs to ("the hall"); a level the
// texts name no title for is "this room".
std::wstring level_title(const lumora::Skin& skin, const std::string& level)
{
    const std::string key = g_path + "/levels/" + level;
    return skin.has_text(key) ? skin.text(key) : skin.text(g_path + "/levels/any");
}

} // namespace

DamagedFileScreen::DamagedFileScreen(ScreenSystem* system, const lumora::DamagedFile& file)
    : ConfirmationScreen(system, g_path, false)
{
    set_text(text_for(file));
}

void DamagedFileScreen::on_back()
{
    on_forward();
}

std::wstring DamagedFileScreen::text_for(const lumora::DamagedFile& file)
{
    lumora::Skin& skin = *lumora::skin();
    const std::wstring what =
        skin.text_with(g_path + "/" + file.kind, {{L"%file%", platform::ansi_to_wide(core::path_file_name(file.path))},
                                                  {L"%level%", level_title(skin, file.level)}});
    const std::wstring where = file.copy.empty() ? skin.text(g_path + "/no_copy")
                                                 : skin.text_with(g_path + "/copy", {{L"%copy%", shown_path(file.copy)}});
    return what + L"\\n" + where;
}

bool DamagedFileScreen::tell_next(SessionControllerBase& controller, std::function<void()> closed)
{
    std::optional<lumora::DamagedFile> file = game_app().take_damaged_file();
    if (!file)
        return false;
    auto notice = std::make_shared<DamagedFileScreen>(controller.screen_system(), *file);
    notice->set_notify(std::move(closed));
    controller.push_modal_screen(notice);
    return true;
}

} // namespace vantr::game::gui
