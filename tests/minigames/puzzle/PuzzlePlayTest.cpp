// The demo jigsaw "puzzle_1" played in its host through window messages: a
// 480 x 360 picture at (272, 204) cut into twelve pieces, the black one in
// place from the start; pieces snap within 20 pixels of home.

#include "support/MiniGameDriver.h"
#include "support/TempDir.h"

#include "minigames/puzzle/Piece.h"
#include "minigames/puzzle/Puzzle.h"
#include "minigames/puzzle/PuzzleSettings.h"

#include "core/SingleSession.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/runtime/VornApp.h"
#include "framework/sound/DSoundManager.h"
#include "logic/GameAction.h"
#include "logic/GamePacketSender.h"
#include "platform/system/Rand.h"
#include "lumora/ConfigDocument.h"
#include "lumora/XmlAttributesReader.h"
#include "lumora/gui/MiniGameSettingsBase.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using testing::HasSubstr;
using testsupport::MiniGameDriver;
using vantr::math::Point2;
using vantr::puzzle::Piece;
using vantr::puzzle::Puzzle;
using vantr::puzzle::PuzzleSettings;

namespace {

// Plays the jigsaw by pressing, dragging and releasing at computed points and checks what becomes
// of the pieces. The helpers search the game's piece list for a pixel that a press would catch,
// then send the input through the driver and tick so that the game takes it in. The fixture seeds
// the random generator, builds the host and counts the snaps. The last two tests do without it:
// one reads settings from XML, the other steps a Puzzle by hand. This distance has to agree with
// the demo's own setting, because the cursor test places a piece exactly on it.
constexpr int kAttachDistance = 20;

// The piece a press at the point would catch.
const Piece* topmost_at(const Puzzle& game, const Point2<int>& p)
{
    // Goes from the back of the list because later pieces lie over earlier ones. Attached pieces
    // are passed over, as they can no longer be caught.
    for (auto it = game.pieces().rbegin(); it != game.pieces().rend(); ++it) {
        if (!(*it)->is_attached() && (*it)->hit(p))
            return it->get();
    }
    return nullptr;
}

// Presses on a pixel of the piece that nothing covers; the point pressed,
// none when every try missed it (under a host button, say).
std::optional<Point2<int>> catch_piece(MiniGameDriver& driver, const Puzzle& game, const Piece& piece)
{
    // Tries every seventh pixel in both directions, which keeps the number of presses low; a piece
    // with no free opaque pixel on that grid is not found.
    for (int y = 0; y < piece.image().GetHeight(); y += 7) {
        for (int x = 0; x < piece.image().GetWidth(); x += 7) {
            const Point2<int> p = piece.position() + Point2<int>{x, y};
            if (topmost_at(game, p) != &piece)
                continue;
            driver.move(p.x, p.y);
            driver.press(p.x, p.y);
            driver.tick();
            // On success the piece is still held and the button still down, so the caller has to
            // release it.
            if (piece.is_held())
                return p;
            // Lets the button up after a miss, so that the next try begins with a fresh press.
            driver.release(p.x, p.y);
            driver.tick();
        }
    }
    return std::nullopt;
}

// Drags the piece so that it lies `offset` from its home, and lets go.
void drop_near_home(MiniGameDriver& driver, const Puzzle& game, const Piece& piece, const Point2<int>& offset)
{
    const std::optional<Point2<int>> from = catch_piece(driver, game, piece);
    // A failed assertion leaves only this helper; the calling test goes on to its own checks.
    ASSERT_TRUE(from) << "piece at " << piece.home().x << ";" << piece.home().y;
    // The cursor travels by the same vector as the piece, which keeps the grabbed pixel under it.
    // With the piece at (100, 100), its target at (300, 250), an offset of (3, 4) and a press at
    // (110, 105), the cursor goes to (313, 259) and the piece to (303, 254).
    const Point2<int> to = *from + piece.target() + offset - piece.position();
    driver.move(to.x, to.y);
    driver.tick(2);
    EXPECT_EQ(piece.position(), piece.target() + offset) << "a held piece follows the cursor";
    driver.release(to.x, to.y);
    driver.tick();
}

// Compares rectangles, clear pixels included. Edges that merely touch do not overlap: a piece
// whose right edge is at 272 is clear of a board that begins at 272.
bool overlap(const Piece& piece, int left, int top, int right, int bottom)
{
    const Point2<int> p = piece.position();
    return p.x < right && left < p.x + piece.image().GetWidth() && p.y < bottom &&
           top < p.y + piece.image().GetHeight();
}

Vorn::SoundManager& sounds()
{
    // The cast to a reference throws if the application is of another kind, so a host has to exist
    // before this is called.
    return *dynamic_cast<Vorn::VornApp&>(*Vorn::gVornAppBase).mSoundManager;
}

// Each slash becomes one backslash and doubled ones stay doubled. The key must match the one the
// game loads under, or played would take the sound for a new one.
std::string sound_key(const std::string& name)
{
    std::string key = name;
    std::replace(key.begin(), key.end(), '/', '\\');
    return key;
}

// The sound manager outlives a host, so a sound may be loaded already.
void forget(const std::string& name)
{
    // Loading first yields an id to release whether or not the sound was there, so it ends up
    // unloaded either way.
    sounds().ReleaseSound(sounds().LoadSound(sound_key(name)));
}

// Whether the sound has been played (and so loaded) since it was forgotten:
// asking the sound manager for it again loads nothing new.
bool played(const std::string& name)
{
    const int before = sounds().CountLoadedSounds();
    // This loads a sound that was not there, so a second call for the same name would return true.
    // Ask once after each forget.
    sounds().LoadSound(sound_key(name));
    return sounds().CountLoadedSounds() == before;
}

// The same scattering in every test, whatever ran before.
struct Seeded
{
    explicit Seeded(unsigned seed) { platform::srand(seed); }
};

class PuzzlePlay : public testing::Test
{
protected:
    void SetUp() override
    {
        // The handler counts every action 20 sent during the test, which lets tests check how many
        // snaps were reported and not only where pieces lie.
        driver.session().packets_sender().subscribe(20, [this](vantr::game::logic::GameAction&) { ++snaps; });
    }

    // Members are built in the order they are declared: the generator must be seeded before the
    // driver builds the game and scatters the pieces, and the game reference needs a finished
    // driver.
    Seeded seeded{31};
    MiniGameDriver driver{"puzzle", "puzzle_1"};
    Puzzle& game = driver.game_as<Puzzle>();
    int snaps = 0;
};

} // namespace

TEST_F(PuzzlePlay, TwelvePiecesStartRoundTheBoardButTheBlackOneInPlace)
{
    ASSERT_EQ(game.pieces().size(), 12u);
    int placed = 0;
    for (const auto& piece : game.pieces()) {
        if (piece->is_placed()) {
            ++placed;
            continue;
        }
        // The board's rectangle: 272 + 480 = 752 and 204 + 360 = 564.
        EXPECT_FALSE(overlap(*piece, 272, 204, 752, 564)) << "off the board";
        EXPECT_GE(piece->position().x, 0);
        EXPECT_GE(piece->position().y, 0);
        EXPECT_LE(piece->position().x + piece->image().GetWidth(), 1024) << "fits the margin it was put in";
        EXPECT_LE(piece->position().y + piece->image().GetHeight(), 768);
    }
    EXPECT_EQ(placed, 1);
    EXPECT_FALSE(game.is_complete());
}

TEST_F(PuzzlePlay, EachPieceDroppedWithinTheAttachDistanceOfHomeCompletesThePuzzle)
{
    for (const auto& piece : game.pieces()) {
        if (piece->is_placed())
            continue;
        // An offset of (3, 4) is 5 pixels from home, well within the 20.
        drop_near_home(driver, game, *piece, {3, 4});
        // The release attaches the piece at once, but it counts as placed only when its travel
        // home has ended, hence the wait below.
        EXPECT_TRUE(piece->is_attached());
        EXPECT_FALSE(piece->is_held());
        EXPECT_EQ(piece->position(), (piece->target() + Point2<int>{3, 4})) << "the snap leaves the release point";
        ASSERT_TRUE(driver.tick_until([&] { return piece->is_placed(); }, 200));
        EXPECT_FLOAT_EQ(piece->progress(), 1.0f);
    }
    // Twelve pieces less the black one, which was never dropped.
    EXPECT_EQ(snaps, 11) << "action 20 for every snap";
    EXPECT_TRUE(game.is_complete());
    ASSERT_TRUE(driver.tick_until([&] { return driver.confirm_completion(); }, 10));
    EXPECT_EQ(driver.events(), (std::vector<std::string>{"complete", "leave"}));
}

TEST_F(PuzzlePlay, APieceLetGoJustBeyondTheAttachDistanceFallsFreeWhereItWasLeft)
{
    const Piece& piece = *game.pieces().front();
    ASSERT_FALSE(piece.is_attached());
    const std::string wrong = "data//sound//game//puzzle//element_release_wrong";
    const std::string correct = "data//sound//game//puzzle//element_release_correct";
    // Both sounds are unloaded before the drop, as an earlier test may have left them loaded and
    // played would then report them wrongly.
    forget(wrong);
    forget(correct);
    // 12² + 17² is just over 20²; 12² + 16² is exactly 20².
    drop_near_home(driver, game, piece, {12, 17});
    EXPECT_FALSE(piece.is_attached());
    EXPECT_FALSE(piece.is_held());
    EXPECT_EQ(snaps, 0);
    EXPECT_TRUE(played(wrong));
    EXPECT_FALSE(played(correct));
    driver.tick(50);
    EXPECT_EQ(piece.position(), (piece.target() + Point2<int>{12, 17})) << "it lies where it was let go";

    // The second drag picks the piece up from where the first one left it, which also shows that a
    // wrong drop leaves it free to be caught again.
    drop_near_home(driver, game, piece, {12, 16});
    EXPECT_TRUE(piece.is_attached()) << "the boundary counts as near";
    EXPECT_EQ(snaps, 1);
}

TEST_F(PuzzlePlay, TheLaterOfTwoOverlappingPiecesIsCaughtUnlessItsPixelIsClearThere)
{
    // The last two in the list: no other piece lies over them.
    Piece& below = *game.pieces()[10];
    Piece& above = *game.pieces()[11];
    ASSERT_FALSE(below.is_attached() || above.is_attached());
    const Point2<int> at{300, 600};
    // With both at the same position, the same screen point falls on the same pixel of each image,
    // so one scan can compare them.
    below.set_position(at);
    above.set_position(at);
    // A point opaque in both, and one clear in the upper piece only.
    std::optional<Point2<int>> both;
    std::optional<Point2<int>> lower_only;
    for (int y = 0; y < below.image().GetHeight(); ++y) {
        for (int x = 0; x < below.image().GetWidth(); ++x) {
            const Point2<int> p = at + Point2<int>{x, y};
            if (below.hit(p) && above.hit(p) && !both)
                both = p;
            if (below.hit(p) && !above.hit(p) && !lower_only)
                lower_only = p;
        }
    }
    // Both points are dereferenced below, so the test ends here if the two shapes offer no such
    // pair.
    ASSERT_TRUE(both && lower_only);
    struct Case
    {
        Point2<int> point;
        const Piece* caught;
    };
    // Press and release happen at the same point, so neither piece moves and the second case's
    // point still holds after the first.
    for (const Case& c : {Case{*both, &above}, Case{*lower_only, &below}}) {
        driver.move(c.point.x, c.point.y);
        driver.tick();
        EXPECT_EQ(game.cursor(), 1) << "over a free piece";
        driver.press(c.point.x, c.point.y);
        driver.tick();
        EXPECT_TRUE(c.caught->is_held());
        EXPECT_EQ(game.cursor(), 2) << "held away from home";
        driver.release(c.point.x, c.point.y);
        driver.tick();
        EXPECT_FALSE(c.caught->is_held());
        EXPECT_FALSE(above.is_held() || below.is_held());
    }
}

TEST_F(PuzzlePlay, AHeldPieceNearHomeAsksForTheSnapCursor)
{
    const Piece& piece = *game.pieces().front();
    const std::optional<Point2<int>> from = catch_piece(driver, game, piece);
    ASSERT_TRUE(from);
    // Puts the piece exactly 20 pixels below its home, the last distance that still snaps; one
    // pixel further down, the cursor goes back to the one for a piece held away from home.
    const Point2<int> to = *from + piece.target() + Point2<int>{0, kAttachDistance} - piece.position();
    driver.move(to.x, to.y);
    driver.tick();
    EXPECT_EQ(game.cursor(), 3);
    driver.move(to.x, to.y + 1);
    driver.tick();
    EXPECT_EQ(game.cursor(), 2);
    driver.release(to.x, to.y + 1);
}

TEST(PuzzleSettingsReader, ReadsEveryKeyAndMissingNumbersReadAsZero)
{
    testsupport::TempDir dir;
    // Three entries: one with every key, one with none and one whose shadow alpha is not a number.
    testsupport::write_file(dir.file("mini_games.xml"),
                            R"(<mini_games><full image_fname="a/picture" mask_fname="a/mask" back_fname="a/board"
        screen_size="800;600" image_pos="100.99;20.5"><piece><shadow shift="-3;4" alpha="256"/>
        <attach distance="5" initial_speed="2" acceleration="0.5"/></piece></full>
      <bare/><bad><piece><shadow alpha="x"/></piece></bad></mini_games>)");
    vantr::lumora::XmlAttributesReader document;
    ASSERT_TRUE(document.load(dir.file("mini_games.xml")));
    int attached = 0;
    // The two callbacks are kept by the settings and called further down, through cursor_position
    // and on_piece_attached.
    const PuzzleSettings full(document, "full", [] { return Point2<int>{7, 8}; }, [&] { ++attached; });
    EXPECT_EQ(full.image_fname, "a/picture");
    EXPECT_EQ(full.mask_fname, "a/mask");
    EXPECT_EQ(full.back_fname, "a/board");
    EXPECT_EQ(full.screen_size, (Point2<int>{800, 600}));
    EXPECT_EQ(full.image_pos, (Point2<int>{100, 20})) << "decimals truncated";
    EXPECT_EQ(full.shadow_shift, (Point2<int>{-3, 4}));
    EXPECT_EQ(full.shadow_alpha, 256u);
    EXPECT_EQ(full.attach_distance, 5u);
    EXPECT_FLOAT_EQ(full.attach_initial_speed, 2.0f);
    EXPECT_FLOAT_EQ(full.attach_acceleration, 0.5f);
    EXPECT_EQ(full.cursor_position(), (Point2<int>{7, 8}));
    full.on_piece_attached();
    EXPECT_EQ(attached, 1);

    const PuzzleSettings bare(document, "bare", {}, {});
    EXPECT_EQ(bare.image_fname, "");
    EXPECT_EQ(bare.shadow_shift, (Point2<int>{0, 0}));
    EXPECT_EQ(bare.shadow_alpha, 0u);
    EXPECT_EQ(bare.attach_distance, 0u);
    EXPECT_EQ(bare.attach_initial_speed, 0.0f);
    EXPECT_EQ(bare.attach_acceleration, 0.0f);

    try {
        // The values are read while the settings are constructed, so the error has to come from
        // this line.
        const PuzzleSettings bad(document, "bad", {}, {});
        ADD_FAILURE() << "a shadow alpha of x was read";
    } catch (const std::exception& error) {
        EXPECT_THAT(error.what(), HasSubstr("Cannot convert value to UInt"));
    }
}

// The demo pictures under settings of our own, driven by hand: the cursor
// is ours and the updates take exact steps.
TEST(PuzzleTravel, ASnappedPieceArrivesWhenItsProgressReachesOne)
{
    // The host's skin loads the pictures.
    MiniGameDriver driver("puzzle", "puzzle_1");
    testsupport::TempDir dir;
    const std::string pictures = R"(image_fname="data/Gui/MiniGames/puzzle/picture" image_pos="272;204"
        mask_fname="data/Gui/MiniGames/puzzle/mask" back_fname="data/Gui/MiniGames/puzzle/board"
        screen_size="1024;768")";
    // The three entries share their pictures and differ only in the speeds of the travel home. The
    // last one leaves both speeds out, and they read as zero.
    testsupport::write_file(dir.file("mini_games.xml"),
                            "<mini_games><steady " + pictures +
                                R"(><piece><attach distance="5" initial_speed="2" acceleration="0"/></piece></steady>
        <speeding )" + pictures +
                                R"(><piece><attach distance="5" initial_speed="0" acceleration="8"/></piece></speeding>
        <still )" + pictures + R"(><piece><attach distance="5"/></piece></still></mini_games>)");
    vantr::lumora::XmlAttributesReader document;
    ASSERT_TRUE(document.load(dir.file("mini_games.xml")));
    struct Case
    {
        const char* id;
        int updates_to_arrive; // of 1/8 s each; 0 for never
    };
    // Steady: 0.25 a step. Speeding: 0.125, 0.375, 0.75, 1.25.
    for (const Case& c : {Case{"steady", 4}, Case{"speeding", 4}, Case{"still", 0}}) {
        Point2<int> cursor;
        int snapped = 0;
        // The lambda captures the cursor by reference, so the game sees each later change to it
        // without new settings.
        auto settings = std::make_shared<PuzzleSettings>(document, c.id, [&] { return cursor; }, [&] { ++snapped; });
        Puzzle game;
        game.init(settings);
        // The last piece in the list lies on top, so no other piece can take the press meant for
        // it.
        Piece& piece = *game.pieces().back();
        // Let go 3 right and 4 below its home: within 5 it snaps.
        piece.set_position(piece.target() + Point2<int>{3, 4});
        // Walks down the piece's middle column until the cursor is on an opaque pixel, since a
        // press on a clear one would not catch it.
        for (int y = 0; y < piece.image().GetHeight() && !piece.hit(cursor); ++y)
            cursor = piece.position() + Point2<int>{piece.image().GetWidth() / 2, y};
        game.on_select_press();
        ASSERT_TRUE(piece.is_held()) << c.id;
        // The cursor has not moved since the press, so the piece is let go at its offset of (3,
        // 4), exactly the attach distance of 5.
        game.on_select_release();
        EXPECT_TRUE(piece.is_attached()) << c.id;
        EXPECT_EQ(snapped, 1) << c.id;
        int updates = 0;
        // The limit ends the loop for the entry without speed, whose progress never grows.
        while (!piece.is_placed() && updates < 100) {
            // The speed grows before it is used. With an acceleration of 8, each step of 0.125 s
            // adds 1 to it, so progress gains 0.125, 0.25, 0.375 and 0.5 and passes 1 at the
            // fourth update; using the old speed first would take a fifth.
            game.update(0.125f);
            ++updates;
        }
        // A piece that never arrived is turned into 0, the table's mark for never.
        EXPECT_EQ(piece.is_placed() ? updates : 0, c.updates_to_arrive) << c.id;
        EXPECT_EQ(piece.position(), (piece.target() + Point2<int>{3, 4})) << "the travel is drawn, not stored";
    }
}
