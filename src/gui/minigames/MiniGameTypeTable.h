#pragma once

#include "vantr/Point2.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace vantr::lumora {
class MiniGameBase;
class XmlAttributesReader;
}

namespace vantr::game::gui {

class MiniGameScreen;

// What the host hands a game's settings reader: the catalogue (read as a
// map, and its path for the readers that read the file themselves), the
// id, and the callbacks through which the game talks back.
struct MiniGameContext
{
    const lumora::XmlAttributesReader& catalogue;
    std::string catalogue_path;
    std::string id;
    MiniGameScreen* screen = nullptr;
    std::string skin_path;
    // The mouse position relative to the host's root control.
    std::function<math::Point2<int>()> cursor;
    // Sends a game action without data through the session's packets sender.
    std::function<void(int)> send_action;
    // The pick-lock game's action hint and warning (0 rotation, 1 pushing).
    std::function<void(int)> pick_lock_hint;
    std::function<void(int)> pick_lock_warning;
    // Whether the system cursor is shown, and showing or hiding it.
    std::function<bool()> cursor_shown;
    std::function<void(bool)> show_cursor;

    // A callback that sends action `id`.
    std::function<void()> action(int id) const;
};

// Builds one type's game with its settings read from the catalogue;
// fails as its settings reader does.
using MiniGameBuilder = std::unique_ptr<lumora::MiniGameBase> (*)(const MiniGameContext& context);

struct MiniGameType
{
    const char* key;
    // Null for a game not in the program yet: its key fails like an unknown one.
    MiniGameBuilder build;
};

// The fourteen type keys in the order they are compared (exactly, case
// included). A game's entry makes the game first, then its settings
// record, and hands the record to the game's init (see start_minigame).
const std::array<MiniGameType, 14>& minigame_types();

// A test's own game in place of the table's game of `key` (one key at a
// time; an empty builder takes it away). The game never sets one.
using MiniGameDoubleBuilder = std::function<std::unique_ptr<lumora::MiniGameBase>(const MiniGameContext&)>;
void set_minigame_double(const std::string& key, MiniGameDoubleBuilder builder);

// The game of `type`; fails with "Incorrect mini-game type: " and the key,
// or with the catalogue's path, the id and the type before the message of
// a settings reader or a game's set-up that failed.
std::unique_ptr<lumora::MiniGameBase> build_minigame(const std::string& type, const MiniGameContext& context);

// The common shape of an entry: the game, then its settings record from
// `args`, shared and handed to the game's init.
template <class Game, class Settings, class... Args>
std::unique_ptr<lumora::MiniGameBase> start_minigame(Args&&... args)
{
    auto game = std::make_unique<Game>();
    auto settings = std::make_shared<Settings>(std::forward<Args>(args)...);
    game->init(settings);
    return game;
}

} // namespace vantr::game::gui
