#pragma once

#include "vantr/Point2.h"
#include "lumora/gui/MiniGameBase.h"

#include <memory>
#include <string>
#include <vector>

namespace Vorn {
class MemoryImage;
}

namespace vantr::puzzle_rotation {

class PuzzleRotationElement;
struct PuzzleRotationSettings;

// The rotation puzzle: a picture cut into a grid of tiles, each turned by a
// random number of quarter turns. A left press turns the tile under the
// cursor one way, a right press the other; the puzzle is solved when every
// tile rests the right way round.
class PuzzleRotation : public lumora::MiniGameBase
{
public:
    using TilePtr = std::shared_ptr<PuzzleRotationElement>;

    PuzzleRotation();
    ~PuzzleRotation() override;

    // Fails for a record of another game and for tile pictures that do not load.
    void init(std::shared_ptr<lumora::MiniGameSettingsBase> settings) override;
    // Drops the settings; tiles and pictures stay.
    void reset() override;
    void draw(Vorn::Graphics* graphics) override;
    void on_select_press() override;
    void on_select_release() override;
    void on_context_press() override;
    void on_context_release() override;
    // Every tile at rest and the right way round (true for an empty board).
    bool is_complete() override;
    void on_update(float seconds) override;

    const PuzzleRotationSettings& settings() const;
    math::Point2<int> cursor_position() const;
    // The tile whose cell holds the point; null outside the board.
    TilePtr tile_at(const math::Point2<int>& point) const;
    const std::vector<TilePtr>& tiles() const;
    // Loaded once per path; a path that does not load stays empty.
    std::shared_ptr<Vorn::MemoryImage> image(const std::string& path);

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

} // namespace vantr::puzzle_rotation
