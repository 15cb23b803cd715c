#pragma once

// What a recorded run saw of a mini-game as the player solved it, checked
// once the run is over: what its board showed in the game's own state (the
// pieces where the player put them, the lock's rollers, ...) at the update
// it was solved, before its notice came over it; pixels and parts of that
// board the screenshot of the same update must show; and the notice.

#include "InputScript.h"
#include "RunSteps.h"

#include "gui/minigames/MiniGameScreen.h"
#include "vantr/Box2.h"
#include "vantr/Point2.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Vorn {
class MemoryImage;
}

namespace maintest {

class Screenshot;

// A pixel of the board and the colour (0xRRGGBB) it shows.
struct BoardPixel
{
    vantr::math::Point2<int> at;
    std::uint32_t rgb;
    std::string what;
};

// A part of the board that shows a colour somewhere in it, or nowhere.
struct BoardRegion
{
    vantr::math::Box2<int> box;
    std::uint32_t rgb;
    bool shown;
    std::string what;
};

struct MiniGameSeen
{
    bool solved_seen = false;
    // What the game's state showed amiss on the solved board; empty when all was right.
    std::vector<std::string> faults;
    std::vector<BoardPixel> pixels;
    std::vector<BoardRegion> regions;
    std::wstring notice_text;
    vantr::math::Box2<int> notice_box{0, 0, 0, 0}; // where the notice's panel lies on the screen
    int cursor_over_notice = -2; // the game's own cursor type; -2 before the notice

    void fault_unless(bool right, const std::string& what)
    {
        if (!right)
            faults.push_back(what);
    }
};

// A picture of a game loaded as the game loads it (past the skin's cache);
// null when it does not load.
std::shared_ptr<Vorn::MemoryImage> game_picture(const std::string& path);
// The pixel of the picture at `in_picture` where it is drawn with its
// top-left corner at `corner`: what the screen shows there where the
// picture is opaque and nothing lies over it.
BoardPixel picture_pixel(Vorn::MemoryImage& picture, vantr::math::Point2<int> corner,
                         vantr::math::Point2<int> in_picture, const std::string& what);
// The opaque pixel (alpha 255) of the picture nearest its middle; the
// middle itself when there is none.
vantr::math::Point2<int> opaque_middle(Vorn::MemoryImage& picture);
// The same for the picture's middle, drawn there whichever way it is turned.
BoardPixel picture_middle(Vorn::MemoryImage& picture, vantr::math::Point2<int> middle, const std::string& what);

// How a game's solved board is looked at (in its host): faults and pixels
// noted in `seen`.
template <class Game>
using BoardLook = std::function<void(Game&, const vantr::game::gui::MiniGameScreen&, MiniGameSeen&)>;

// The sight of the game solved on its board (and its host showing it so,
// when `shown` is given), for `screenshot_on_sight`: looked at by `look` then.
template <class Game>
InputScript::Condition solved_board(std::shared_ptr<MiniGameSeen> seen, BoardLook<Game> look,
                                    std::function<bool(const vantr::game::gui::MiniGameScreen&)> shown = nullptr)
{
    return [seen, look, shown](vantr::game::GameApp& app) {
        vantr::game::gui::MiniGameScreen* host = top_as<vantr::game::gui::MiniGameScreen>(app);
        Game* game = host ? dynamic_cast<Game*>(&host->mini_game()) : nullptr;
        if (!game || !game->is_complete() || (shown && !shown(*host)))
            return false;
        seen->solved_seen = true;
        look(*game, *host, *seen);
        return true;
    };
}

// A wait for `ready` that notes the completion notice's text, its place,
// and the cursor over it, when it shows.
InputScript::Condition noting_the_notice(std::shared_ptr<MiniGameSeen> seen, InputScript::Condition ready);

// Expects the solved board seen without a fault, its pixels and regions on
// the screenshot of that update, and the notice with that text under the
// game's own pointer.
void expect_seen(const MiniGameSeen& seen, const Screenshot& solved, const std::wstring& notice_text,
                 const std::string& game);

// The text every mini-game's notice shows but the jigsaw's.
inline constexpr wchar_t kDoneText[] = L"That one is done: on to the next.";

} // namespace maintest
