#include "gui/menus/DamagedFileScreen.h"

#include "core/Profiles.h"
#include "core/ResultsManager.h"
#include "core/SingleSession.h"
#include "core/Utils.h"
#include "gui/app/GameAppBase.h"
#include "gui/app/SessionControllerBase.h"
#include "lumora/gui/Skin.h"
#include "platform/files/PathLookup.h"
#include "platform/system/CodePage.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vantr::game::gui {

namespace {

const std::string g_path = "menu/damaged-file";
// The names a notice lists at most; those past them are counted.
constexpr std::size_t kNamesListed = 6;

std::wstring shown_path(const std::string& path)
{
    return platform::ansi_to_wide(platform::normalise_path(path));
}

// "Ann", "Ann and Cleo", "Ann, Bob and Cleo"; past kNamesListed, the last
// ones counted ("Ann, Bob, Cleo, Dan, Eve and 4 more").
std::wstring listed(const std::vector<std::string>& names)
{
    const lumora::Skin& skin = *lumora::skin();
    std::vector<std::wstring> parts;
    const std::size_t named = names.size() > kNamesListed ? kNamesListed - 1 : names.size();
    for (std::size_t i = 0; i < named; ++i)
        parts.push_back(platform::ansi_to_wide(names[i]));
    if (named < names.size())
        parts.push_back(skin.text_with(g_path + "/more", {{L"%count%", std::to_wstring(names.size() - named)}}));
    std::wstring text;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0)
            text += i + 1 < parts.size() ? L", " : L" " + skin.text(g_path + "/and") + L" ";
        text += parts[i];
    }
    return text;
}

// What became of a list of players: who was kept, and how many were lost.
std::wstring list_words(const std::string& path, const lumora::DamagedFile& file, const std::wstring& name)
{
    const lumora::Skin& skin = *lumora::skin();
    const char* kept = file.kept.empty() ? "/none_kept" : file.kept.size() == 1 ? "/one_kept" : "/kept";
    std::wstring words = skin.text_with(path + kept, {{L"%file%", name}, {L"%names%", listed(file.kept)}});
    if (file.lost == 1)
        words += L" " + skin.text(path + "/one_lost");
    else if (file.lost > 1)
        words += L" " + skin.text_with(path + "/lost", {{L"%count%", std::to_wstring(file.lost)}});
    return words;
}

// The level as the player knows it ("the hall"); a level without a title
// is the one being played.
std::wstring level_title(const std::string& level)
{
    const lumora::Skin& skin = *lumora::skin();
    const std::string key = g_path + "/levels/" + level;
    return !level.empty() && skin.text_exist(key) ? skin.text(key) : skin.text(g_path + "/this_level");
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
    const std::string path = g_path + "/" + file.kind;
    const std::wstring name = platform::ansi_to_wide(core::path_file_name(file.path));
    const std::wstring what = file.kind == core::Profiles::kDamagedKind
                                  ? list_words(path, file, name)
                                  : skin.text_with(path, {{L"%file%", name}, {L"%level%", level_title(file.level)}});
    const std::wstring where = file.copy.empty() ? skin.text(g_path + "/no_copy")
                                                 : skin.text_with(g_path + "/copy", {{L"%copy%", shown_path(file.copy)}});
    return what + L"\\n" + where;
}

bool DamagedFileScreen::tell_next(SessionControllerBase& controller, std::function<void()> closed)
{
    // The results are read again as levels restart: whenever they are found
    // damaged, the next notice tells it.
    if (core::SingleSession* session = controller.session())
        if (std::optional<lumora::DamagedFile> results = session->results_manager().take_damage())
            game_app().note_damaged_file(std::move(*results));
    std::optional<lumora::DamagedFile> file = game_app().take_damaged_file();
    if (!file)
        return false;
    auto notice = std::make_shared<DamagedFileScreen>(controller.screen_system(), *file);
    notice->set_notify(std::move(closed));
    controller.push_modal_screen(notice);
    return true;
}

} // namespace vantr::game::gui
