#pragma once

namespace vantr::game::gui {

// What the host reads and asks of the falling-lines game besides the
// common game contract: the progress bar's counts and the shuffle question.
// The falling-lines game implements it.
class FroblinHostView
{
public:
    virtual ~FroblinHostView() = default;

    // True when no swap on the board makes a run.
    virtual bool no_move_left() const = 0;
    virtual void shuffle() = 0;
    virtual unsigned int consumed_count() const = 0;
    // From the settings: the elements to consume for completion.
    virtual unsigned int num_consume_for_complete() const = 0;
};

} // namespace vantr::game::gui
