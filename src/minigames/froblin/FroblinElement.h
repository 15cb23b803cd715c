#pragma once

#include "minigames/froblin/FroblinElementType.h"

#include "vantr/Point2.h"
#include "lumora/gui/AnimationSpot.h"

#include <array>
#include <memory>

namespace Vorn {
class Graphics;
class MemoryImage;
}

namespace vantr::froblin {

class Froblin;
class FroblinLine;

// One element of the falling-lines board: its five looks, the occasional
// extra idle animation, the match and hint highlights, and its drawing
// either on its board cell or in a moving line (a dragged line shows its
// leaving elements again at the opposite edge).
class FroblinElement
{
public:
    static constexpr int kNormal0 = 0;
    static constexpr int kNormal1 = 1;
    static constexpr int kActive = 2;
    static constexpr int kDisappear = 3;
    static constexpr int kHint = 4;

    FroblinElement(Froblin& owner, const math::Point2<int>& cell, int type);
    FroblinElement(Froblin& owner, FroblinLine& line, int index, int type);
    ~FroblinElement();
    FroblinElement(const FroblinElement&) = delete;
    FroblinElement& operator=(const FroblinElement&) = delete;

    void set_state(int state);
    void update(float dt);
    // The disappearance has played to its end.
    bool disappear_finished() const;
    void set_on_board(const math::Point2<int>& cell);
    void set_in_line(FroblinLine& line, int index);
    void set_active(bool active) { m_active = active; }
    void set_hint(bool hint) { m_hint = hint; }
    // The frame size of the idle strip.
    math::Point2<int> cel_size() const;
    void draw(Vorn::Graphics& g);

    int type() const { return m_type; }
    int state() const { return m_state; }
    bool active() const { return m_active; }
    bool hint() const { return m_hint; }
    bool on_line() const { return m_line != nullptr; }
    const math::Point2<int>& cell() const { return m_cell; }

private:
    FroblinElement(Froblin& owner, int type);
    void load_images();
    void restart_normal1_timer();
    void draw_spot(Vorn::Graphics& g, int spot, const math::Point2<float>& at, bool fractional, bool overlay);

    Froblin& m_owner;
    int m_type;
    math::Point2<int> m_cell;
    FroblinLine* m_line = nullptr;  // the line it travels in, while it does
    int m_index = 0;
    int m_state = kNormal0;
    std::array<std::shared_ptr<Vorn::MemoryImage>, FroblinElementType::kStates> m_images;
    std::array<lumora::AnimationSpot, FroblinElementType::kStates> m_spots;
    bool m_active = false;
    float m_normal1_timer = 0;
    bool m_hint = false;
};

} // namespace vantr::froblin
