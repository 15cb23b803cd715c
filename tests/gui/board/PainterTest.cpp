// The main menu's painting board on a small board: strokes, tubes and the
// eraser through the pointer, the clear button, the cursor over the board,
// and the player's picture saved and loaded as players come and go.

#include "BoardFixture.h"

#include "core/CampaignPlayer.h"
#include "core/Profile.h"
#include "core/SingleSession.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/resources/ImageLib.h"
#include "gui/app/CursorManager.h"
#include "gui/app/ScreenSystem.h"
#include "logic/GameAction.h"
#include "logic/GamePacketSender.h"
#include "platform/files/FileFaults.h"
#include "support/ProcessLog.h"
#include "support/TempDir.h"
#include "lumora/gui/ImageTextPushButton.h"

#include <filesystem>

using namespace boardtest;

namespace {

using Board = BoardFixture;

void send(vantr::game::core::SingleSession& session, int action)
{
    vantr::game::logic::GameAction game_action(action);
    session.packets_sender().send(game_action);
}

} // namespace

TEST_F(Board, ReadsItsPlaceBrushesAndTubesFromTheSkin)
{
    open();
    EXPECT_EQ(painter().board_position(), (vantr::math::Point2<int>{kX, kY}));
    EXPECT_EQ(painter().board_width(), kWidth);
    EXPECT_EQ(painter().board_height(), kHeight);
    EXPECT_FLOAT_EQ(painter().eraser().alpha_max, 100.0f);
    ASSERT_EQ(painter().tubes().size(), 2u);
    const auto& red = painter().tubes()[0];
    EXPECT_EQ((std::vector<int>{red.red, red.green, red.blue, red.alpha}), (std::vector<int>{200, 30, 30, 255}));
    EXPECT_FALSE(red.eraser);
    EXPECT_EQ(red.cursor_shift, (vantr::math::Point2<int>{2, 3}));
    EXPECT_TRUE(red.cursor_image && red.tube_mask);
    EXPECT_TRUE(painter().tubes()[1].eraser);
    EXPECT_EQ(painter().selected_tube(), 0u);
    EXPECT_EQ(paint_alpha(0, 0), 0) << "the picture starts empty";
}

TEST_F(Board, AStrokeShowsWhileDrawnAndJoinsThePictureOnRelease)
{
    open();
    move(kX + 2, kY + 5);
    press();
    move(kX + 30, kY + 5); // out of the board and over its dark columns
    EXPECT_TRUE(painter().pushed());
    EXPECT_EQ(paint_alpha(5, 5), 0) << "not yet in the picture";
    EXPECT_EQ(painter().stroke_image().GetBits()[5 * kWidth + 5] >> 24, 255u);
    release();
    EXPECT_FALSE(painter().pushed());
    EXPECT_TRUE(red(paint_pixel(5, 5)));
    EXPECT_EQ(paint_alpha(15, 5), 255);
    EXPECT_EQ(paint_alpha(16, 5), 0) << "dark on the mask";
    EXPECT_EQ(paint_alpha(5, 0), 0) << "beyond the brush's radius";
    EXPECT_EQ(painter().stroke_image().GetBits()[5 * kWidth + 5], 0u) << "the stroke starts afresh";
}

TEST_F(Board, TheEraserTubeErasesOncePerStrokeAndClearEmptiesTheBoard)
{
    open();
    stroke({{2, 5}, {14, 5}});
    app.system->handle_message(platform::WM_MOUSEMOVE, 0, platform::make_lparam(40, 110));
    app.system->handle_message(platform::WM_LBUTTONDOWN, 1, platform::make_lparam(40, 110));
    app.system->handle_message(platform::WM_LBUTTONUP, 0, platform::make_lparam(40, 110));
    tick();
    ASSERT_EQ(painter().selected_tube(), 1u) << "the eraser's button selects it";
    stroke({{8, 5}, {12, 5}, {8, 5}});
    EXPECT_EQ(paint_alpha(8, 5), 155);
    EXPECT_EQ(paint_alpha(4, 5), 255) << "outside the eraser's reach";
    stroke({{8, 5}});
    EXPECT_EQ(paint_alpha(8, 5), 55) << "a second stroke erases further";

    app.system->handle_message(platform::WM_MOUSEMOVE, 0, platform::make_lparam(20, 210));
    app.system->handle_message(platform::WM_LBUTTONDOWN, 1, platform::make_lparam(20, 210));
    app.system->handle_message(platform::WM_LBUTTONUP, 0, platform::make_lparam(20, 210));
    tick();
    EXPECT_EQ(paint_alpha(4, 5), 0) << "clear empties the picture";
}

TEST_F(Board, OverTheLightBoardTheTubesCursorReplacesTheSystemOne)
{
    open();
    auto frame = std::make_unique<Vorn::MemoryImage>();
    frame->Create(1024, 768);
    Vorn::Graphics graphics(frame.get());
    vantr::game::CursorManager& cursors = app.system->cursor_manager();
    struct Case
    {
        int x, y;
        bool own_cursor;
    };
    for (const Case& c : {Case{kX + 5, kY + 5, true}, Case{kX + 17, kY + 5, false}, Case{kX - 3, kY + 5, false},
                          Case{kX + 1, kY + 9, true}}) {
        frame->Clear();
        move(c.x, c.y);
        painter().draw(graphics);
        EXPECT_EQ(cursors.os_cursor_visible(), !c.own_cursor) << c.x << "," << c.y;
        const std::uint32_t at_cursor = frame->GetBits()[(c.y - 3 + 1) * 1024 + (c.x - 2 + 1)];
        EXPECT_EQ(red(at_cursor), c.own_cursor) << "the red tube's cursor, shifted by (2, 3)";
    }
}

TEST_F(Board, ThePictureIsSavedForItsPlayerAndComesBackAtTheNextLogIn)
{
    const std::filesystem::path file = app.folder.path() / "Painter" / "%2E%2E%2Fx" / "image.png";
    open();
    log_in("../x");
    stroke({{2, 2}, {10, 2}});
    send(session(), 42);
    ASSERT_TRUE(std::filesystem::exists(file)) << "inside the user-data folder, the name encoded";

    log_in("Ann");
    EXPECT_EQ(paint_alpha(4, 2), 0) << "the next player's board starts empty";
    stroke({{4, 8}});
    log_in("../x");
    EXPECT_TRUE(red(paint_pixel(4, 2))) << "loaded back";
    EXPECT_EQ(paint_alpha(4, 8), 0);
    EXPECT_TRUE(std::filesystem::exists(app.folder.path() / "Painter" / "%41nn" / "image.png")) << "saved on leaving";

    const auto decoded = Vorn::ImageLib::DecodeImageFile(file.string(), false);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->mBits[2 * kWidth + 4], paint_pixel(4, 2)) << "the picture's pixels as they are";
}

// Profiles tell "Bob" from "bob"; the file layer finds a missing name under
// any letter case, so neither may reach the other's picture.
TEST_F(Board, PlayersWhoseNamesDifferInLetterCaseKeepTheirOwnPictures)
{
    open();
    log_in("Bob");
    stroke({{2, 2}});
    log_in("bob");
    EXPECT_EQ(paint_alpha(2, 2), 0) << "not Bob's picture";
    stroke({{4, 8}});
    log_in("Bob");
    EXPECT_TRUE(red(paint_pixel(2, 2)));
    EXPECT_EQ(paint_alpha(4, 8), 0) << "Bob's picture not overwritten by bob's";
    log_in("bob");
    EXPECT_TRUE(red(paint_pixel(4, 8)));
    EXPECT_EQ(paint_alpha(2, 2), 0);
    EXPECT_TRUE(std::filesystem::exists(app.folder.path() / "Painter" / "bob" / "image.png"));
    EXPECT_TRUE(std::filesystem::exists(app.folder.path() / "Painter" / "%42ob" / "image.png"));
}

// A folder named as names were named before their capitals were encoded
// is still its player's, and no longer found for another letter case.
TEST_F(Board, APictureKeptUnderTheEarlierFolderNameIsStillItsPlayers)
{
    app.write_image("Painter/Bob/image.png", kWidth, kHeight, 0xFF0000FFu);
    open();
    log_in("bob");
    EXPECT_EQ(paint_alpha(0, 0), 0) << "not Bob's picture";
    log_in("Bob");
    EXPECT_EQ(paint_alpha(0, 0), 255) << "Bob's own picture";
    EXPECT_FALSE(std::filesystem::exists(app.folder.path() / "Painter" / "Bob"));
}

// Bob's folder named as before could not be moved when he logged in: his
// older picture is what the board shows, and the move as he leaves takes
// it along under the picture saved, which holds it.
TEST_F(Board, AFolderThatCouldNotBeMovedAtTheLogInIsStillReadAndNotOverwrittenAtTheLeaving)
{
    app.write_image("Painter/Bob/image.png", kWidth, kHeight, 0xFF0000FFu);
    open();
    // Bob has played before: his log-in writes no profiles, and the folder's
    // move is the first change to the files.
    auto bob = std::make_shared<vantr::game::core::Profile>("Bob");
    auto player = std::make_shared<vantr::game::core::CampaignPlayer>();
    player->new_campaign(session().campaign());
    bob->set_property(player);
    app.profile_list.add(bob);
    {
        const testsupport::ProcessLog log;
        const platform::FileFaults faults(0);
        log_in("Bob");
        EXPECT_EQ(log.count("could not be moved"), 1u) << log.added();
    }
    EXPECT_EQ(paint_alpha(0, 0), 255) << "Bob's older picture";
    stroke({{4, 8}});
    log_in("Ann");
    const auto saved = Vorn::ImageLib::DecodeImageFile(
        (app.folder.path() / "Painter" / "%42ob" / "image.png").string(), false);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->mBits[0] >> 24, 0xFFu) << "the older picture kept";
    EXPECT_TRUE(red(saved->mBits[8 * kWidth + 4])) << "with the stroke";
    EXPECT_FALSE(std::filesystem::exists(app.folder.path() / "Painter" / "Bob"));
}

// An older folder of Bob's beside his newer one, which the file layer would
// find for bob, is kept under a name of its own as the board first looks:
// bob paints on an empty board of his own and his strokes are saved, Bob
// has his newer picture, and the older one is kept.
TEST_F(Board, AnOlderFolderLeftBesideTheNewerOneIsKeptAndNoOtherPlayersPicture)
{
    app.write_image("Painter/Bob/image.png", kWidth, kHeight, 0xFF0000FFu);
    app.write_image("Painter/%42ob/image.png", kWidth, kHeight, 0x00000000u);
    const std::string older = testsupport::read_file(app.folder.path() / "Painter" / "Bob" / "image.png");
    open();
    log_in("bob");
    EXPECT_EQ(paint_alpha(0, 0), 0) << "not Bob's older picture";
    stroke({{4, 8}});
    log_in("Ann");
    const auto saved =
        Vorn::ImageLib::DecodeImageFile((app.folder.path() / "Painter" / "bob" / "image.png").string(), false);
    ASSERT_TRUE(saved) << "bob's strokes saved";
    EXPECT_TRUE(red(saved->mBits[8 * kWidth + 4]));
    EXPECT_EQ(testsupport::read_file(app.folder.path() / "Painter" / "%42ob%older" / "image.png"), older);
    log_in("Bob");
    EXPECT_EQ(paint_alpha(0, 0), 0) << "Bob's newer picture";
    log_in("bob");
    EXPECT_TRUE(red(paint_pixel(4, 8))) << "bob's own picture again";
}

TEST_F(Board, WithoutAPlayerNothingIsWrittenAndAPictureOfAnotherSizeIsIgnored)
{
    open();
    stroke({{2, 2}});
    testsupport::ProcessLog log;
    send(session(), 42);
    EXPECT_FALSE(std::filesystem::exists(app.folder.path() / "Painter"));
    EXPECT_EQ(log.count("Painter::save_image()"), 1u);
    EXPECT_EQ(log.count("saved = "), 0u);

    const std::filesystem::path file = app.folder.path() / "Painter" / "bea" / "image.png";
    app.write_image("Painter/bea/image.png", kWidth + 1, kHeight, 0xFF0000FFu);
    log_in("bea");
    EXPECT_EQ(paint_alpha(0, 0), 0);
    EXPECT_EQ(log.count("image->GetWidth() == m_paint_pred->GetWidth()"), 1u);
    EXPECT_TRUE(std::filesystem::exists(file)) << "left on disk";
}

TEST_F(Board, ExitingInTheMiddleOfAStrokeCommitsItFirst)
{
    open();
    log_in("Cy");
    move(kX + 3, kY + 3);
    press();
    move(kX + 6, kY + 3);
    testsupport::ProcessLog log;
    send(session(), 42);
    EXPECT_EQ(log.count("!m_lbutton_pushed"), 1u);
    EXPECT_EQ(log.count("saved = 1"), 1u);
    const auto decoded =
        Vorn::ImageLib::DecodeImageFile((app.folder.path() / "Painter" / "%43y" / "image.png").string(), false);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->mBits[3 * kWidth + 5] >> 24, 255u);
}
