// The set-up refusals of the rotation puzzle and the jigsaw: a record of
// another game, and pictures they cannot do without.

#include "support/MiniGameDriver.h"
#include "support/TempDir.h"

#include "minigames/puzzle/Puzzle.h"
#include "minigames/puzzle_rotation/PuzzleRotation.h"

#include "lumora/ConfigDocument.h"
#include "lumora/gui/MiniGameSettingsBase.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

using testing::HasSubstr;
using testsupport::MiniGameDriver;

namespace {

// Drives the set-up of the two picture games into failure and checks the text of the runtime error
// each attempt throws. The first test calls init directly on bare game objects with the empty
// settings type declared here; the second builds a whole MiniGameDriver on a campaign and settings
// written to a temporary folder. A failure recorded right after each call catches a set-up that
// goes through without throwing.
struct OtherSettings : vantr::lumora::MiniGameSettingsBase
{
};

} // namespace

TEST(PicturePuzzlesSetUp, ARecordOfAnotherGameFailsClearly)
{
    vantr::puzzle::Puzzle jigsaw;
    vantr::puzzle_rotation::PuzzleRotation rotation;
    // The casts give the braced list one element type; pointers to two different classes would not
    // deduce one.
    for (vantr::lumora::MiniGameBase* game : {static_cast<vantr::lumora::MiniGameBase*>(&jigsaw),
                                              static_cast<vantr::lumora::MiniGameBase*>(&rotation)}) {
        try {
            game->init(std::make_shared<OtherSettings>());
            ADD_FAILURE() << "started on another game's settings";
        } catch (const std::runtime_error& error) {
            EXPECT_THAT(error.what(), HasSubstr("settings of another game"));
        }
    }
}

TEST(PicturePuzzlesSetUp, AMissingTilePictureOrJigsawPictureNamesThePath)
{
    testsupport::TempDir dir;
    // The session reads its campaign from the same folder.
    testsupport::write_file(dir.file("campaign.xml"), "<root><campaign type=\"graph\"/></root>");
    // The folder of the demo pictures. Each jigsaw entry below gets just one path wrong, so the
    // message can only be about that one.
    const std::string jigsaw = "data/Gui/MiniGames/puzzle/";
    testsupport::write_file(
        dir.file("mini_games.xml"),
        "<mini_games><no_tiles screen_skin_name=\"MiniGameScreen\" graphics_dir=\"nowhere\" board_rows_cols=\"1;1\""
        " cell_size=\"10;10\"/>"
        "<no_picture screen_skin_name=\"MiniGameScreen\" image_fname=\"nowhere/picture\" mask_fname=\"" +
            jigsaw + "mask\" back_fname=\"" + jigsaw + "board\"/>" +
            "<no_mask screen_skin_name=\"MiniGameScreen\" image_fname=\"" + jigsaw +
            "picture\" mask_fname=\"nowhere/mask\" back_fname=\"" + jigsaw + "board\"/></mini_games>");
    struct Case
    {
        const char* type;
        const char* id;
        const char* message;
    };
    // The rotation entry has one row and one column, so the first tile, 0_0, is already the one
    // whose picture fails.
    const Case cases[] = {
        {"puzzle_rotation", "no_tiles", "Could not load: nowhere/Elements/0_0_down"},
        {"puzzle", "no_picture", "Could not load: nowhere/picture"},
        {"puzzle", "no_mask", "Could not load: nowhere/mask"},
    };
    for (const Case& c : cases) {
        try {
            MiniGameDriver failing(c.type, c.id, {{"levels/@dir", dir.path().string()}});
            ADD_FAILURE() << c.id << " was built";
        } catch (const std::runtime_error& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.message)) << c.id;
        }
    }
    vantr::lumora::user_config().load("");
}
