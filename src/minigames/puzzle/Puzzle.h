#pragma once

#include "vantr/Point2.h"
#include "lumora/gui/MiniGameBase.h"

#include <memory>
#include <vector>

namespace vantr::puzzle {

class Piece;
struct PuzzleSettings;

// The jigsaw: a picture cut into pieces along the one-colour regions of a
// colour mask (black regions lie in place from the start), scattered over
// the play area round the board. The player drags pieces with the left
// button; one let go near its home snaps there. The game is complete when
// every piece is placed.
class Puzzle : public lumora::MiniGameBase
{
public:
    using PiecePtr = std::shared_ptr<Piece>;

    Puzzle();
    ~Puzzle() override;

    // Fails for a record of another game and for pictures that do not load.
    void init(std::shared_ptr<lumora::MiniGameSettingsBase> settings) override;
    void reset() override;
    void draw(Vorn::Graphics* graphics) override;
    void on_select_press() override;
    void on_select_release() override;
    void on_context_press() override;
    void on_context_release() override;
    bool is_complete() override;
    void on_update(float seconds) override;

    const PuzzleSettings& settings() const;
    math::Point2<int> cursor_position() const;
    math::Point2<int> image_pos() const;
    // The last piece in drawing order that has not snapped and has a pixel
    // under the cursor; null when there is none.
    PiecePtr piece_under_cursor() const;
    // In cutting order, which is the drawing order.
    const std::vector<PiecePtr>& pieces() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

} // namespace vantr::puzzle
