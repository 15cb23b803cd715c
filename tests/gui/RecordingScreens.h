/*
 * Each builder method appends one line to a shared list, made of the kind of screen and usually a
 * name, and returns an empty pointer. A test starts a level, compares take() with the lines it
 * expects, then calls done, answer or one of the game callbacks to play the screen's ending.
 * Whatever that ending makes the caller open next shows up in the following take().
 */
#pragma once

// A level-action screen builder for tests: it opens nothing, remembers what
// it was asked to open and keeps the callbacks of the last request, so a
// test plays each screen's ending.

#include "core/LevelLocation.h"
#include "gui/app/LevelActionScreens.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace guitest {

// Opens nothing; remembers the requests and the callbacks of the last one.
class RecordingScreens : public vantr::game::gui::LevelActionScreens
{
public:
    using BasicScreen = vantr::game::gui::BasicScreen;
    using ScreenSystem = vantr::game::gui::ScreenSystem;
    using LevelLocation = vantr::game::core::LevelLocation;

    std::shared_ptr<BasicScreen> background(ScreenSystem*, const LevelLocation& level) override
    {
        opened.push_back("background " + level.name);
        return {};
    }
    std::shared_ptr<BasicScreen> level(ScreenSystem*, const LevelLocation& level, LevelCallbacks callbacks) override
    {
        // A level's endings are kept in game, so done still holds the callback of an earlier
        // request.
        opened.push_back("game " + level.name);
        game = std::move(callbacks);
        return {};
    }
    std::shared_ptr<BasicScreen> dialog(ScreenSystem*, const Dialog& dialog, vantr::lumora::quests::QuestsEvents&,
                                        std::function<void(const std::string&)> on_answer, Done on_done) override
    {
        // The line tells a dialog that tests true from one that tests false, since its contents
        // are not recorded.
        opened.push_back(dialog ? "dialog" : "dialog without text");
        answer = std::move(on_answer);
        done = std::move(on_done);
        return {};
    }
    std::shared_ptr<BasicScreen> scenario_action(ScreenSystem*, const Dialog&, vantr::lumora::quests::QuestsEvents&,
                                                 const std::string& image, Done on_done) override
    {
        opened.push_back("scenario " + image);
        done = std::move(on_done);
        return {};
    }
    std::shared_ptr<BasicScreen> minigame(ScreenSystem*, const std::string& type, const std::string&,
                                          Done on_complete, Done) override
    {
        // Only the completion callback is kept; the second one is dropped, so a test can finish a
        // minigame but not end it the other way.
        opened.push_back("minigame " + type);
        done = std::move(on_complete);
        return {};
    }
    std::shared_ptr<BasicScreen> comics(ScreenSystem*, const std::string& images_folder,
                                             const std::string&, Done on_done) override
    {
        opened.push_back("comics " + images_folder);
        done = std::move(on_done);
        return {};
    }

    std::vector<std::string> take()
    {
        // Swapping empties the list, so the next take() returns only requests made after this one.
        std::vector<std::string> taken;
        taken.swap(opened);
        return taken;
    }

    std::vector<std::string> opened;
    Done done;
    std::function<void(const std::string&)> answer;
    LevelCallbacks game;
};

} // namespace guitest
