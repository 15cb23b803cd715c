/*
 * Gathers what a run saw of a solved mini-game and checks it afterwards. While the run goes on,
 * the helpers turn pictures into expected screen pixels and a wrapped wait condition notes the
 * completion notice, all into one shared record. Once the run is over, `expect_seen` compares that
 * record with the screenshot taken on the solved board. The record has to be filled first, since
 * its pixels and regions are the only ones compared.
 */
#include "MiniGameSeen.h"

#include "Screenshot.h"

#include "framework/graphics/MemoryImage.h"
#include "gui/app/CursorManager.h"
#include "gui/menus/MiniGameCompleteScreen.h"
#include "lumora/gui/Control.h"
#include "lumora/gui/Skin.h"
#include "lumora/gui/StringSpot.h"
#include "lumora/gui/TextSpot.h"

#include <gtest/gtest.h>

namespace maintest {

// The result can be null, while the helpers below take a reference, so a caller has to test it
// first.
std::shared_ptr<Vorn::MemoryImage> game_picture(const std::string& path)
{
    return vantr::lumora::skin()->image_by_path(path, true);
}

BoardPixel picture_pixel(Vorn::MemoryImage& picture, vantr::math::Point2<int> corner,
                         vantr::math::Point2<int> in_picture, const std::string& what)
{
    // The bounds are tested before the bits are read. In a picture 40 wide, the point (5, 2) is
    // entry 2 * 40 + 5 = 85; the mask then drops the alpha byte, leaving 0xRRGGBB.
    const bool inside = in_picture.x >= 0 && in_picture.y >= 0 && in_picture.x < picture.GetWidth() &&
                        in_picture.y < picture.GetHeight();
    // A point outside the picture expects black, which a board seldom shows just there.
    const std::uint32_t rgb =
        inside ? picture.GetBits()[in_picture.y * picture.GetWidth() + in_picture.x] & 0xFFFFFF : 0;
    return {corner + in_picture, rgb, what};
}

vantr::math::Point2<int> opaque_middle(Vorn::MemoryImage& picture)
{
    const int width = picture.GetWidth();
    const int height = picture.GetHeight();
    const vantr::math::Point2<int> middle{width / 2, height / 2};
    vantr::math::Point2<int> best = middle;
    long long best_distance = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Only full alpha counts: a half-transparent pixel would mix with what lies beneath,
            // and its screen colour could not be told from the picture.
            if ((picture.GetBits()[y * width + x] >> 24) != 0xFF)
                continue;
            const long long dx = x - middle.x;
            const long long dy = y - middle.y;
            // Squared distances are enough for comparing. On a tie the first in row order stays:
            // around a middle of (5, 5), the pixel (5, 4) is kept over (4, 5).
            if (best_distance < 0 || dx * dx + dy * dy < best_distance) {
                best_distance = dx * dx + dy * dy;
                best = {x, y};
            }
        }
    return best;
}

BoardPixel picture_middle(Vorn::MemoryImage& picture, vantr::math::Point2<int> middle, const std::string& what)
{
    const vantr::math::Point2<int> half{picture.GetWidth() / 2, picture.GetHeight() / 2};
    // The same rounded half is taken off and added back, so the pixel lands exactly on `middle`
    // for odd sizes too: width 41 gives 20, and 300 - 20 + 20 is 300.
    return picture_pixel(picture, middle - half, half, what);
}

InputScript::Condition noting_the_notice(std::shared_ptr<MiniGameSeen> seen, InputScript::Condition ready)
{
    // The record and the condition are captured by value, because the script calls this long after
    // the function has returned. Notes are rewritten at each check while the notice is on top, so
    // the last reading stands, and they are made before `ready` can end the wait.
    return [seen, ready](vantr::game::GameApp& app) {
        if (const auto* notice = top_as<vantr::game::gui::MiniGameCompleteScreen>(app)) {
            seen->notice_text = notice->text_spot().text();
            seen->notice_box = vantr::math::Box2<int>::from_position_dimensions(notice->control().absolute_position(),
                                                                                notice->control().dimensions());
            seen->cursor_over_notice = app.game_screen_system()->cursor_manager().type();
        }
        return ready(app);
    };
}

void expect_seen(const MiniGameSeen& seen, const Screenshot& solved, const std::wstring& notice_text,
                 const std::string& game)
{
    SCOPED_TRACE(game);
    // Ends the function here when the board was not seen solved: the lists would be empty and the
    // loops below would pass without checking anything.
    ASSERT_TRUE(seen.solved_seen) << "the board solved";
    for (const std::string& fault : seen.faults)
        ADD_FAILURE() << "on the solved board: " << fault;
    for (const BoardPixel& pixel : seen.pixels)
        EXPECT_TRUE(near_colour(solved.rgb(pixel.at.x, pixel.at.y), pixel.rgb))
            << pixel.what << " at " << pixel.at.x << ";" << pixel.at.y << ": shows " << std::hex
            << solved.rgb(pixel.at.x, pixel.at.y) << ", not " << pixel.rgb;
    for (const BoardRegion& region : seen.regions) {
        const vantr::math::Box2<int>& box = region.box;
        EXPECT_EQ(shows_colour(solved, box.left, box.top, box.right, box.bottom, region.rgb), region.shown)
            << region.what << " (" << std::hex << region.rgb << std::dec << " in " << region.box.left << ";"
            << region.box.top << " to " << region.box.right << ";" << region.box.bottom << ")";
    }
    EXPECT_TRUE(seen.notice_text == notice_text) << "the notice's text";
    // The field starts at -2, so a run that never noted the notice fails here as well.
    EXPECT_EQ(seen.cursor_over_notice, 0) << "the game's own pointer over the notice";
}

} // namespace maintest
