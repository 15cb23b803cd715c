#pragma once

#include "minigames/pipe_move/PipeMoveElement.h"

#include "minigames/common/TestableMiniGame.h"
#include "vantr/Point2.h"
#include "lumora/gui/MiniGameBase.h"

#include <memory>
#include <string>
#include <vector>

namespace Vorn {
class MemoryImage;
}

namespace vantr::pipe_move {

class PipeLeak;
struct PipeMoveSettings;

// The pipe-move game: a picture of a whole pipe is cut into pieces; the
// start (white in the cutting mask) and end (black) pieces stay in place,
// the others are scattered over the creation zones. The player drags the
// pieces; one held near a place where a joint fits a joint of the pipe
// snaps there and is welded in on release. With the test on, the game is
// complete when no joint reachable from the start is open; otherwise every
// open joint leaks until the test is turned off.
class PipeMove : public lumora::MiniGameBase, public game::gui::TestableMiniGame
{
public:
    using ElementPtr = std::shared_ptr<PipeMoveElement>;
    using ConnectionId = PipeMoveElement::ConnectionId;

    PipeMove();
    ~PipeMove() override;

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

    // The test switch; turning it on drops the leaks of an earlier test.
    void set_testing(bool on) override;
    bool is_testing() const;

    math::Point2<int> cursor_position() const;
    const PipeMoveSettings& settings() const;
    // Loaded once per path; a path that does not load stays empty.
    std::shared_ptr<Vorn::MemoryImage> image(const std::string& path);
    // The topmost piece with an opaque pixel under the cursor.
    ElementPtr element_under_cursor() const;
    int max_element_order() const;

    const std::vector<ElementPtr>& elements() const;
    ElementPtr start_element() const;
    ElementPtr end_element() const;
    const std::vector<std::shared_ptr<PipeLeak>>& leaks() const;

    // The joint graph. Places within `radius` where a joint of `element`
    // meets a joint of equal extent and colour of a piece in the pipe;
    // none while some piece is attaching.
    AttachCandidates find_attach_positions(const PipeMoveElement& element, unsigned int radius) const;
    // Whether `element` at `position` would cover a visible pixel of a piece in the pipe.
    bool overlaps_attached(const PipeMoveElement& element, const math::Point2<int>& position) const;
    // Links the pairs, then snaps in one loose piece that lies exactly in place.
    void connect(PipeMoveElement& element, const std::vector<AttachPair>& pairs);
    // Unlinks the piece, then drops every piece no longer anchored.
    void disconnect(PipeMoveElement& element);
    // Whether linked joints lead from the piece to a fixed one.
    bool is_anchored(const PipeMoveElement& element) const;
    // The free joints of the part of the pipe linked to the piece.
    std::vector<ConnectionId> free_connections_from(const PipeMoveElement& element) const;
    ElementPtr find_element(const PipeMoveElement* element) const;
    bool any_attaching() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

} // namespace vantr::pipe_move
