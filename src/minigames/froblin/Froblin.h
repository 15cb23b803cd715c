#pragma once

#include "minigames/common/FroblinHostView.h"

#include "vantr/Box2.h"
#include "vantr/Point2.h"
#include "lumora/gui/MiniGameBase.h"

#include <memory>
#include <string>

namespace Vorn {
class MemoryImage;
}

namespace vantr::froblin {

class FroblinElement;
struct FroblinSettings;

// The falling-lines game: the player drags a row or a column of the board,
// which wraps round its edges; released where its elements complete runs of
// equal elements across it, it snaps there and the runs disappear, the
// elements above fall and new ones come in from the top, and runs the fall
// makes disappear in turn. Without a run the line slides home. Complete once
// enough elements have gone; a hint shows after a while without progress.
class Froblin : public lumora::MiniGameBase, public game::gui::FroblinHostView
{
public:
    Froblin();
    ~Froblin() override;

    void init(std::shared_ptr<lumora::MiniGameSettingsBase> settings) override;
    void reset() override;
    void draw(Vorn::Graphics* g) override;
    void on_select_press() override;
    void on_select_release() override;
    void on_context_press() override {}
    void on_context_release() override {}
    bool is_complete() override;
    void on_update(float seconds) override;

    // For the host's progress bar and shuffle question.
    unsigned int consumed_count() const override;
    unsigned int num_consume_for_complete() const override;
    // No row or column shift can make a run; false while lines move.
    bool no_move_left() const override;
    // A new board with at least one move.
    void shuffle() override;
    const FroblinSettings& settings() const;

    // The board's geometry, for its elements and lines.
    math::Point2<int> cell_to_pixel(const math::Point2<int>& cell) const;
    math::Box2<int> board_rect() const;
    math::Point2<int> cell_size() const;
    // Loaded once per name past the skin's cache; empty when it cannot be.
    std::shared_ptr<Vorn::MemoryImage> image(const std::string& name);

    // The element on a board cell; empty while the cell is empty.
    std::shared_ptr<FroblinElement> element_at(const math::Point2<int>& cell) const;
    // Nothing moves or disappears: a line can be caught.
    bool idle() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace vantr::froblin
