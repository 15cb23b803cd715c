// The mini-game catalogue ("mini_games.xml") as the host reads it: a damaged
// file is refused whole, and each game's settings reader either reads an
// entry into values its game can index by, or refuses it with a message.
// Every reader meets every entry id of the demo catalogue, so a mutated
// entry reaches the readers of all games.
#include "gui/minigames/MiniGameCatalogue.h"
#include "minigames/board_recovery/BoardRecoverySettings.h"
#include "minigames/froblin/FroblinSettings.h"
#include "minigames/gears/GearsSettings.h"
#include "minigames/painter/MiniGamePainterSettings.h"
#include "minigames/pick_lock/PickLockSettings.h"
#include "minigames/pipe/PipeSettings.h"
#include "minigames/puzzle/PuzzleSettings.h"
#include "minigames/puzzle_rotation/PuzzleRotationSettings.h"
#include "minigames/radio/RadioSettings.h"
#include "lumora/XmlAttributesReader.h"

#include "support/FuzzInput.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>

namespace {

const char* const kIds[] = {"host_demo", "pipe_1", "froblin_1", "froblin_stuck", "gears_1", "board_recovery_1",
                            "painter_1", "radio_1", "puzzle_rotation_1", "puzzle_1", "pick_lock_1"};

void check(bool holds)
{
    if (!holds)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = fuzzsupport::InputFile(data, size, "mini_games.xml");
    vantr::lumora::XmlAttributesReader catalogue;
    try {
        vantr::game::gui::load_minigame_catalogue(catalogue, path);
    } catch (const std::exception&) {
        return 0;
    }
    for (const char* id : kIds) {
        fuzzsupport::ReadOrRefuse([&] {
            const vantr::pipe::PipeSettings pipe(catalogue, id, {}, {});
            check(pipe.cells.size() == std::size_t(pipe.rows) * std::size_t(pipe.columns));
            for (const auto& cell : pipe.cells)
                check(cell.type >= 0 && std::size_t(cell.type) < pipe.element_types.size());
        });
        fuzzsupport::ReadOrRefuse([&] {
            const vantr::froblin::FroblinSettings froblin(catalogue, id, {}, {});
            check(froblin.rows() >= 1 && froblin.columns() >= 1 && froblin.element_types.size() >= 3);
        });
        fuzzsupport::ReadOrRefuse([&] {
            const vantr::gears::GearsSettings gears(path, id, {}, {});
            const auto types = gears.gear_types.size();
            check(std::size_t(gears.start_gear) < types && std::size_t(gears.finish_gear) < types);
            check(std::size_t(gears.start_point) < gears.points.size() &&
                  std::size_t(gears.finish_point) < gears.points.size());
        });
        fuzzsupport::ReadOrRefuse([&] { const vantr::board_recovery::BoardRecoverySettings lines(catalogue, id, {}); });
        fuzzsupport::ReadOrRefuse([&] { const vantr::mini_game_painter::MiniGamePainterSettings painter(catalogue, id, {}); });
        fuzzsupport::ReadOrRefuse([&] { const vantr::radio::RadioSettings radio(catalogue, id, {}); });
        fuzzsupport::ReadOrRefuse([&] { const vantr::puzzle_rotation::PuzzleRotationSettings rotation(catalogue, id, {}); });
        fuzzsupport::ReadOrRefuse([&] { const vantr::puzzle::PuzzleSettings jigsaw(catalogue, id, {}, {}); });
        fuzzsupport::ReadOrRefuse([&] {
            // The lock plane's directions are always unit vectors the projection can use.
            const vantr::pick_lock::PickLockSettings lock(catalogue, id, {}, {}, {}, {}, {});
            for (const auto& v : {lock.pick_lock_plane.normal(), lock.pick_lock_plane.light_axis()})
                check(std::fabs(vantr::math::length3(v) - 1) < 1e-3f);
        });
    }
    return 0;
}
