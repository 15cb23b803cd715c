#include "RunSteps.h"

#include "GameCopy.h"
#include "RecordedRun.h"
#include "Screenshot.h"

#include "gui/level/GameDesktop.h"
#include "gui/level/GameScreen.h"
#include "gui/level/TutorTooltip.h"
#include "gui/screens/ConfirmCloseGameScreen.h"
#include "gui/screens/EmptyScreen.h"
#include "gui/screens/GameBreakScreen.h"
#include "gui/screens/MainMenuScreen.h"
#include "gui/screens/NewPlayerScreen.h"
#include "platform/window/KeyTable.h"

#include <gtest/gtest.h>

namespace maintest {

namespace gui = vantr::game::gui;

bool some_screen(vantr::game::GameApp& app)
{
    return app.game_screen_system() && app.game_screen_system()->top_screen() != nullptr;
}

bool shows_colour(const Screenshot& shot, int left, int top, int right, int bottom, std::uint32_t rgb)
{
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (near_colour(shot.rgb(x, y), rgb))
                return true;
    return false;
}

AppSettings developer_start_at(const std::string& level_id)
{
    return {{"debug/@cheating", "1"}, {"debug/@start_level_id", level_id}, {"tutor/@teach_time_interval_min", "1000"}};
}

void developer_copy(GameCopy& copy, const AppSettings& settings)
{
    copy.take_player_files(player_folder(), player_folder_below_app_data());
    copy.set_app_config(settings);
}

InputScript first_player_named(const std::string& name)
{
    InputScript script;
    script.when("the first logo", some_screen, 20)
        .key(platform::VK_SPACE)
        .when("the new player's name", top_is<gui::NewPlayerScreen>())
        .type(name)
        .key(platform::VK_RETURN);
    return script;
}

InputScript first_start_named(const std::string& name)
{
    InputScript script = first_player_named(name);
    script.when("the greeting", top_is<gui::MainMenuScreen>());
    return script;
}

InputScript& leave(InputScript& script)
{
    return script.click(kMenuX, kExitY)
        .move(kRestX, kRestY)
        .when("the question", top_is<gui::ConfirmCloseGameScreen>())
        .screenshot()
        .press(platform::VK_RETURN);
}

bool level_running(vantr::game::GameApp& app)
{
    gui::GameScreen* level = top_as<gui::GameScreen>(app);
    return level && level->desktop().is_prepared() && level->desktop().is_enabled();
}

const gui::TutorTooltip* shown_lesson(vantr::game::GameApp& app)
{
    const gui::EmptyScreen* lesson = top_as<gui::EmptyScreen>(app);
    if (!lesson || lesson->controls().empty())
        return nullptr;
    return dynamic_cast<const gui::TutorTooltip*>(lesson->controls().front().get());
}

InputScript& close_the_lesson(InputScript& script, const std::string& what)
{
    return script.when(what, [](vantr::game::GameApp& app) { return shown_lesson(app) != nullptr; })
        .click_on([](vantr::game::GameApp& app) {
            const gui::TutorTooltip* lesson = shown_lesson(app);
            if (!lesson)
                return vantr::math::Point2<int>(0, 0);
            const vantr::lumora::Control& ok = lesson->ok_button();
            return ok.absolute_position() +
                   vantr::math::Point2<int>(ok.dimensions().width / 2, ok.dimensions().height / 2);
        });
}

InputScript& leave_the_level(InputScript& script)
{
    return script.when("the level running", level_running)
        .key(platform::VK_ESCAPE)
        .when("the break menu", top_is<gui::GameBreakScreen>(), 5)
        .click_on([](vantr::game::GameApp& app) {
            gui::GameBreakScreen* menu = top_as<gui::GameBreakScreen>(app);
            if (!menu)
                return vantr::math::Point2<int>(0, 0);
            const vantr::lumora::Control& exit = menu->button(2);  // continue, options, exit
            const vantr::math::Point2<int> at = exit.absolute_position();
            return vantr::math::Point2<int>(at.x + exit.dimensions().width / 2, at.y + exit.dimensions().height / 2);
        });
}

std::map<std::string, std::string> player_files(const std::filesystem::path& folder)
{
    namespace fs = std::filesystem;
    std::map<std::string, std::string> files;
    if (!fs::exists(folder / "saves"))
        return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder / "saves"))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), folder).string()] = testsupport::read_file(entry.path());
    return files;
}

std::string saved_level(const std::map<std::string, std::string>& files, const std::string& level_id)
{
    for (const auto& [name, bytes] : files)
        if (std::filesystem::path(name).filename() == "level_" + level_id)
            return bytes;
    return {};
}

void expect_same_playback(GameCopy& copy, const RecordedRun& run, const std::string& demo)
{
    EXPECT_EQ(copy.run("-play -fastforward -demofile='" + demo + "'"), 0) << testsupport::read_file(copy.output());
    EXPECT_EQ(copy.update_count(), run.updates) << testsupport::read_file(copy.output());
    const std::vector<std::string> shots = copy.screenshots();
    ASSERT_EQ(shots.size(), run.screenshots.size());
    for (size_t i = 0; i < shots.size(); ++i)
        EXPECT_TRUE(shots[i] == run.screenshots[i]) << "screenshot " << i + 1 << " differs";
}

} // namespace maintest
