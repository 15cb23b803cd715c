/*
 * Turns a mini-game type key into a game that is set up to play. build_minigame asks the test
 * double first, then goes through the table for an entry with that key and calls its builder. The
 * builders share one path: start_minigame makes the game, builds the settings record from the
 * parts of the context the builder picks, and hands the record to init. When a table builder
 * fails, its message is passed on with the catalogue path, the id and the type in front. The only
 * state that changes here is the single test double, which set_minigame_double replaces as a
 * whole.
 */
#include "gui/minigames/MiniGameTypeTable.h"

#include "gui/minigames/MiniGameScreen.h"
#include "minigames/associations/Associations.h"
#include "minigames/associations/AssociationsSettings.h"
#include "minigames/board_recovery/BoardRecovery.h"
#include "minigames/board_recovery/BoardRecoverySettings.h"
#include "minigames/carving/Carving.h"
#include "minigames/carving/CarvingSettings.h"
#include "minigames/combination_lock/CombinationLock.h"
#include "minigames/combination_lock/CombinationLockSettings.h"
#include "minigames/froblin/Froblin.h"
#include "minigames/froblin/FroblinSettings.h"
#include "minigames/gears/Gears.h"
#include "minigames/gears/GearsSettings.h"
#include "minigames/painter/MiniGamePainter.h"
#include "minigames/painter/MiniGamePainterSettings.h"
#include "minigames/pick_lock/PickLock.h"
#include "minigames/pick_lock/PickLockSettings.h"
#include "minigames/pipe/PipeConnection.h"
#include "minigames/pipe/PipeSettings.h"
#include "minigames/pipe_move/PipeMove.h"
#include "minigames/pipe_move/PipeMoveSettings.h"
#include "minigames/puzzle/Puzzle.h"
#include "minigames/puzzle/PuzzleSettings.h"
#include "minigames/puzzle_rotation/PuzzleRotation.h"
#include "minigames/puzzle_rotation/PuzzleRotationSettings.h"
#include "minigames/radio/Radio.h"
#include "minigames/radio/RadioSettings.h"
#include "minigames/walk/Walk.h"
#include "minigames/walk/WalkSettings.h"

#include "vantr/Throw.h"
#include "lumora/gui/MiniGameBase.h"

#include <exception>

namespace vantr::game::gui {

std::function<void()> MiniGameContext::action(int id) const
{
    // The sender is copied into the callback, so the callback does not refer back to the context
    // and does not follow later changes to send_action. An empty send_action is not noticed here:
    // std::bad_function_call comes only when the callback is run.
    return [send = send_action, id] { send(id); };
}

namespace {

// The gears settings read the catalogue file themselves.
std::unique_ptr<lumora::MiniGameBase> build_gears(const MiniGameContext& c)
{
    // start_minigame forwards the arguments unchanged, so they must stand in the order of the
    // settings constructor.
    return start_minigame<::vantr::gears::Gears, ::vantr::gears::GearsSettings>(c.catalogue_path, c.id, c.cursor,
                                                                               c.action(19));
}

std::unique_ptr<lumora::MiniGameBase> build_froblin(const MiniGameContext& c)
{
    // Action 22 is only bound here; making the callback sends nothing.
    return start_minigame<::vantr::froblin::Froblin, ::vantr::froblin::FroblinSettings>(c.catalogue, c.id, c.cursor,
                                                                                       c.action(22));
}

std::unique_ptr<lumora::MiniGameBase> build_pipe(const MiniGameContext& c)
{
    return start_minigame<::vantr::pipe::PipeConnection, ::vantr::pipe::PipeSettings>(c.catalogue, c.id, c.cursor,
                                                                                     c.action(21));
}

std::unique_ptr<lumora::MiniGameBase> build_pipe_move(const MiniGameContext& c)
{
    // No action callback goes in, so these settings get no sender from the context.
    return start_minigame<::vantr::pipe_move::PipeMove, ::vantr::pipe_move::PipeMoveSettings>(c.catalogue, c.id,
                                                                                             c.cursor);
}

std::unique_ptr<lumora::MiniGameBase> build_board_recovery(const MiniGameContext& c)
{
    return start_minigame<::vantr::board_recovery::BoardRecovery, ::vantr::board_recovery::BoardRecoverySettings>(
        c.catalogue, c.id, c.cursor);
}

std::unique_ptr<lumora::MiniGameBase> build_painter(const MiniGameContext& c)
{
    return start_minigame<::vantr::mini_game_painter::MiniGamePainter,
                          ::vantr::mini_game_painter::MiniGamePainterSettings>(c.catalogue, c.id, c.cursor);
}

std::unique_ptr<lumora::MiniGameBase> build_combination_lock(const MiniGameContext& c)
{
    return start_minigame<::vantr::combination_lock::CombinationLock,
                          ::vantr::combination_lock::CombinationLockSettings>(c.catalogue, c.id, c.cursor);
}

// The carving game's instrument buttons join the host's root control.
std::unique_ptr<lumora::MiniGameBase> build_carving(const MiniGameContext& c)
{
    auto game = start_minigame<::vantr::carving::Carving, ::vantr::carving::CarvingSettings>(
        c.catalogue, c.id, c.screen, c.cursor, c.cursor_shown, c.show_cursor);
    // init has already run inside start_minigame, so the buttons are added to a game that has its
    // settings. Without a screen there is no root control to join, and the step is skipped. The
    // static_cast holds because the call above made a Carving; the two types must be changed
    // together.
    if (c.screen)
        static_cast<::vantr::carving::Carving&>(*game).add_instrument_controls(c.screen->control(), c.skin_path);
    return game;
}

std::unique_ptr<lumora::MiniGameBase> build_walk(const MiniGameContext& c)
{
    return start_minigame<::vantr::walk::Walk, ::vantr::walk::WalkSettings>(c.catalogue, c.id, c.cursor);
}

std::unique_ptr<lumora::MiniGameBase> build_puzzle(const MiniGameContext& c)
{
    return start_minigame<::vantr::puzzle::Puzzle, ::vantr::puzzle::PuzzleSettings>(c.catalogue, c.id, c.cursor,
                                                                                   c.action(20));
}

std::unique_ptr<lumora::MiniGameBase> build_puzzle_rotation(const MiniGameContext& c)
{
    return start_minigame<::vantr::puzzle_rotation::PuzzleRotation,
                          ::vantr::puzzle_rotation::PuzzleRotationSettings>(c.catalogue, c.id, c.cursor);
}

std::unique_ptr<lumora::MiniGameBase> build_radio(const MiniGameContext& c)
{
    return start_minigame<::vantr::radio::Radio, ::vantr::radio::RadioSettings>(c.catalogue, c.id, c.cursor);
}

// The associations' texts are controls of the host screen.
std::unique_ptr<lumora::MiniGameBase> build_associations(const MiniGameContext& c)
{
    // The screen is dereferenced here, so unlike build_carving this builder needs a context whose
    // screen is set; the default null will not do.
    return start_minigame<::vantr::associations::Associations, ::vantr::associations::AssociationsSettings>(
        *c.screen, c.skin_path, c.catalogue, c.id, c.cursor);
}

// The host's hint and warning notifiers take the action's number.
std::unique_ptr<lumora::MiniGameBase> build_pick_lock(const MiniGameContext& c)
{
    using ::vantr::pick_lock::PickLockAction;
    // The action converts to int by itself, so its values must keep the numbers the host's
    // notifiers expect. Each notifier is captured by copy, as the context is only borrowed for the
    // build, and an empty one makes the call do nothing.
    auto by_number = [](const std::function<void(int)>& notify) {
        return [notify](PickLockAction action) {
            if (notify)
                notify(action);
        };
    };
    // The hint comes before the warning and action 50 before 51. Both members of each pair have
    // the same type, so the compiler would not notice a swap.
    return start_minigame<::vantr::pick_lock::PickLock, ::vantr::pick_lock::PickLockSettings>(
        c.catalogue, c.id, c.cursor, by_number(c.pick_lock_hint), by_number(c.pick_lock_warning), c.action(50),
        c.action(51));
}

// Each game's entry is filled in when the game joins the program.
const std::array<MiniGameType, 14> kTypes{{
    {"gears", build_gears},
    {"puzzle", build_puzzle},
    {"pipe", build_pipe},
    {"froblin", build_froblin},
    {"combination_lock", build_combination_lock},
    {"board_recovery", build_board_recovery},
    {"walk", build_walk},
    {"painter", build_painter},
    {"pipe_move", build_pipe_move},
    {"radio", build_radio},
    {"associations", build_associations},
    {"carving", build_carving},
    {"pick_lock", build_pick_lock},
    {"puzzle_rotation", build_puzzle_rotation},
}};

// Key and builder sit together so that one assignment changes both; an empty builder means that no
// double is in force.
struct Double
{
    std::string key;
    MiniGameDoubleBuilder build;
};

// The static is built on the first call, so a double can be set even while another source file's
// globals are being initialised.
Double& test_double()
{
    static Double double_game;
    return double_game;
}

} // namespace

const std::array<MiniGameType, 14>& minigame_types()
{
    return kTypes;
}

void set_minigame_double(const std::string& key, MiniGameDoubleBuilder builder)
{
    // The previous double is dropped: setting one for "walk" after one for "gears" brings the
    // table's gears game back.
    test_double() = Double{key, std::move(builder)};
}

std::unique_ptr<lumora::MiniGameBase> build_minigame(const std::string& type, const MiniGameContext& context)
{
    // Because the double comes before the table, it can also serve a key the table does not have.
    // It runs outside the try block, so its exceptions reach the caller without the added path, id
    // and type.
    if (type == test_double().key && test_double().build)
        return test_double().build(context);
    for (const MiniGameType& entry : kTypes) {
        if (type != entry.key || !entry.build)
            continue;
        // The readers' own messages name the fault; the designer also needs
        // the file and the entry.
        try {
            return entry.build(context);
        } catch (const std::exception& error) {
            // For path a.xml, id 7 and type gears, the message "no size" becomes: a.xml: mini-game
            // "7" of type "gears": no size. Only the text of the first exception is carried on,
            // and anything not derived from std::exception passes through untouched.
            VANTR_THROW_RUNTIME_ERROR(context.catalogue_path + ": mini-game \"" + context.id + "\" of type \"" + type +
                                      "\": " + error.what());
        }
    }
    // Reached when no entry matched or the matching one has no builder; a failed builder leaves
    // through the catch block instead.
    VANTR_THROW_RUNTIME_ERROR(("Incorrect mini-game type: " + type).c_str());
}

} // namespace vantr::game::gui
