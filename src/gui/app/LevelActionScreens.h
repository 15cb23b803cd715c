#pragma once

#include <functional>
#include <memory>
#include <string>

namespace vantr::game::core {
struct LevelLocation;
}

namespace vantr::lumora::quests {
class QuestDialog;
class QuestsEvents;
}

namespace vantr::game::gui {

class BasicScreen;
class ScreenSystem;

// Builds the screens a level's actions open: dialogues, scenario actions,
// mini-games, the hidden-object scene and comics, for the caller to push
// through the session controller. A screen not in the game yet is answered
// by null with a soft check, so the campaign stays where it is. Tests put
// their own builder in place.
class LevelActionScreens
{
public:
    // What the level screen tells its campaign: the mission complete (once),
    // failed (after the notice), the level-complete screens closed, and the
    // panel's campaign button.
    struct LevelCallbacks
    {
        std::function<void()> won;
        std::function<void()> failed;
        std::function<void()> finished;
        std::function<void()> to_campaign;
    };
    using Dialog = std::shared_ptr<lumora::quests::QuestDialog>;
    using Done = std::function<void()>;

    virtual ~LevelActionScreens() = default;

    // The game's builder.
    static LevelActionScreens& standard();

    // A level shown without play, behind a dialogue.
    virtual std::shared_ptr<BasicScreen> background(ScreenSystem* system, const core::LevelLocation& level);
    virtual std::shared_ptr<BasicScreen> level(ScreenSystem* system, const core::LevelLocation& level,
                                               LevelCallbacks callbacks);
    // `on_answer` takes the dialogue's name, "-" and the answer's index.
    virtual std::shared_ptr<BasicScreen> dialog(ScreenSystem* system, const Dialog& dialog,
                                                lumora::quests::QuestsEvents& events,
                                                std::function<void(const std::string&)> on_answer, Done on_done);
    virtual std::shared_ptr<BasicScreen> scenario_action(ScreenSystem* system, const Dialog& dialog,
                                                         lumora::quests::QuestsEvents& events,
                                                         const std::string& image, Done on_done);
    // `on_complete` comes after the completion message is closed, `on_close`
    // when the player closes the mini-game.
    virtual std::shared_ptr<BasicScreen> minigame(ScreenSystem* system, const std::string& type,
                                                  const std::string& id, Done on_complete, Done on_close);
    virtual std::shared_ptr<BasicScreen> comics(ScreenSystem* system, const std::string& images_folder,
                                                const std::string& fragments_path, Done on_done);
};

} // namespace vantr::game::gui
