/*
 * Fills the rotation puzzle's settings from the catalogue and derives the picture paths from its
 * graphics directory, so the pictures need no entries of their own. The directory has one
 * background and, under Elements, a picture for each look of a cell. The paths are built anew on
 * each call from graphics_dir.
 */
#include "minigames/puzzle_rotation/PuzzleRotationSettings.h"

#include "vantr/MathHelpers.h"
#include "lumora/SettingValues.h"

namespace vantr::puzzle_rotation {

PuzzleRotationSettings::PuzzleRotationSettings(const lumora::XmlAttributesReader& document, const std::string& prefix,
                                               std::function<math::Point2<int>()> cursor)
    : cursor_position(std::move(cursor))
{
    using namespace lumora;
    const auto key = [&](const char* suffix) { return prefix + suffix; };
    graphics_dir = setting_str(document, key("/@graphics_dir"));
    board_pos = math::point2i_from_str(setting_str(document, key("/@board_pos")));
    board_rows_cols = math::point2i_from_str(setting_str(document, key("/@board_rows_cols")));
    cell_size = math::point2i_from_str(setting_str(document, key("/@cell_size")));
    time_up = setting_float(document, key("/@time_up"));
    time_down = setting_float(document, key("/@time_down"));
    // This key ends at the node, not at an attribute: the mover's own reader takes its values from
    // there.
    rotation = game::logic::read_accelerated_mover_settings(document, key("/rotation"));
}

std::string PuzzleRotationSettings::background_path() const
{
    return graphics_dir + "/background";
}

namespace {

std::string tile_path(const std::string& dir, const math::Point2<int>& cell, const char* look)
{
    // The column comes before the row: column 2 of row 0 in "pics" with the look "_up" gives
    // "pics/Elements/2_0_up".
    return dir + "/Elements/" + int_to_str(cell.x) + "_" + int_to_str(cell.y) + look;
}

} // namespace

std::string PuzzleRotationSettings::down_path(const math::Point2<int>& cell) const
{
    return tile_path(graphics_dir, cell, "_down");
}

std::string PuzzleRotationSettings::down_active_path(const math::Point2<int>& cell) const
{
    return tile_path(graphics_dir, cell, "_down_active");
}

std::string PuzzleRotationSettings::up_path(const math::Point2<int>& cell) const
{
    return tile_path(graphics_dir, cell, "_up");
}

} // namespace vantr::puzzle_rotation
