#pragma once

#include "gui/app/BasicScreen.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace vantr::lumora {
class ImageSpot;
class ImageTextPushButton;
class OrientedString;
class StringSpot;
}

namespace vantr::game::gui {

class ImageCache;
class InputControl;
class Painter;

// The hub of the game, at the bottom of the stack while every other menu is
// up. Becoming the top screen it logs in the last player (or asks for one)
// and greets the player by name; Play chooses between the opening comic,
// the continue-or-restart question, the game-mode question, the campaign
// screen and the trophy room.
class MainMenuScreen : public BasicScreen
{
public:
    // The buttons in the order they are built.
    enum Button : int
    {
        kPlay = 0,
        kOptions,
        kResults,
        kExit,
        kLogoff,
        kTrophyRoom,
        kGallery,
        kButtonCount,
    };
    // The game modes of the mode question, and its way back.
    enum Mode : int
    {
        kModeCampaign = 0,
        kModeSingle = 1,
        kModeBack = 2,
    };
    // The answers of the continue question.
    enum ContinueAnswer : int
    {
        kCancel = 0,
        kLoadSavedGame = 1,
        kStartNewGame = 2,
    };

    explicit MainMenuScreen(ScreenSystem* system);
    ~MainMenuScreen() override;

    void on_enabled() override;
    void on_activated() override;
    void on_calculate() override;
    void on_screen_control_draw(Vorn::Graphics* graphics) override;

    vantr::lumora::ImageTextPushButton& button(Button which) const { return *m_buttons[which]; }
    const vantr::lumora::OrientedString& welcome() const { return *m_welcome; }
    const std::vector<std::shared_ptr<vantr::lumora::StringSpot>>& strings() const { return m_strings; }
    Painter& painter() const { return *m_painter; }

    // The flows behind the buttons and the questions they open.
    void on_play();
    void choose_mode(bool pop_first, int mode);
    void on_continue_answered(int answer);
    void on_opening_comic_done();
    void on_new_player_entered(const std::string& name);

private:
    std::array<std::unique_ptr<vantr::lumora::ImageTextPushButton>, kButtonCount> m_buttons;
    std::unique_ptr<vantr::lumora::OrientedString> m_welcome;
    std::unique_ptr<vantr::lumora::ImageSpot> m_publisher;
    std::unique_ptr<vantr::lumora::ImageSpot> m_developer;
    std::unique_ptr<InputControl> m_input;
    std::unique_ptr<ImageCache> m_images;
    std::vector<std::shared_ptr<vantr::lumora::StringSpot>> m_strings;
    std::unique_ptr<Painter> m_painter;

    void build_buttons();
    void load_picture(vantr::lumora::ImageSpot& spot, const std::string& path);
    void load_strings();
    void log_in_automatically();
    void greet();
    void on_key(int key);
    void on_options();
    void on_results();
    void on_exit();
    void on_logoff();
    void on_trophy_room();
    void on_gallery();
    void start_afresh();
    void start_opening_comic();
    // The campaign screen, or the trophy room in play mode when the common
    // skin turns the campaign off.
    void open_campaign(bool resume);
    void developer_start();
    void write_items_page();
    void draw_version(Vorn::Graphics& graphics);
    void draw_brackets(Vorn::Graphics& graphics);
};

} // namespace vantr::game::gui
