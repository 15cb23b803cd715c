/*
 * Animates and draws one element of the board, which is either at home on a cell or carried by a
 * line. Each state has its own picture and animation spot; update() moves between the idle, extra
 * and active states, while Froblin sets the disappearing one and waits for disappear_finished().
 * The active flag and the hint flag come from outside and take effect in update() and draw(). The
 * position is worked out at drawing time from the cell or from the line.
 */
#include "minigames/froblin/FroblinElement.h"

#include "minigames/froblin/Froblin.h"
#include "minigames/froblin/FroblinLine.h"
#include "minigames/froblin/FroblinSettings.h"

#include "framework/graphics/MemoryImage.h"
#include "vantr/Box2.h"
#include "vantr/MathHelpers.h"
#include "lumora/Sounds.h"

#include <algorithm>
#include <string>
#include <vector>

namespace vantr::froblin {

// Shared by the two public forms, which add the place. The pictures and play times are set up
// before set_state() starts the idle animation.
FroblinElement::FroblinElement(Froblin& owner, int type) : m_owner(owner), m_type(type)
{
    restart_normal1_timer();
    load_images();
    set_state(kNormal0);
}

FroblinElement::FroblinElement(Froblin& owner, const math::Point2<int>& cell, int type) : FroblinElement(owner, type)
{
    set_on_board(cell);
}

FroblinElement::FroblinElement(Froblin& owner, FroblinLine& line, int index, int type) : FroblinElement(owner, type)
{
    set_in_line(line, index);
}

FroblinElement::~FroblinElement() = default;

void FroblinElement::restart_normal1_timer()
{
    // A random point between x and y: with 4 and 10 and a draw of 0.5 the timer starts at 7. The
    // spread keeps the elements from all playing their extra animation together.
    const math::Point2<float> interval = m_owner.settings().normal1_interval;
    m_normal1_timer = interval.x + math::random_unit() * (interval.y - interval.x);
}

void FroblinElement::load_images()
{
    const FroblinSettings& settings = m_owner.settings();
    const FroblinElementType& type = settings.element_types.at(static_cast<std::size_t>(m_type));
    for (int s = 0; s < FroblinElementType::kStates; ++s)
    {
        const std::string name = type.id + "_" + FroblinElementType::kStateNames[s];
        m_images[s] = m_owner.image(settings.cells_images_dir + "/" + name);
        // A picture may be absent; the spot then gets a null image.
        if (m_images[s])
            m_images[s]->mNumRows = std::max(1, type.rows_in_animation[s]);
        // The spot receives a plain pointer; the shared one in m_images keeps the picture alive
        // for as long as the element.
        m_spots[s].set_image(m_images[s].get());
        m_spots[s].set_play_time(type.animation_time[s]);
    }
}

// Starts the state's animation, so callers use it only on a change; otherwise the active sound
// would start again in each update. The disappearing sound is left to Froblin, which plays it once
// for all runs.
void FroblinElement::set_state(int state)
{
    m_state = state;
    m_spots[state].play();
    if (state == kNormal1)
        lumora::play_sound("data//sound//game//froblin//normal1");
    else if (state == kActive)
        lumora::play_sound("data//sound//game//froblin//active");
}

void FroblinElement::update(float dt)
{
    lumora::AnimationSpot& current = m_spots[m_state];
    current.update(dt);
    // The idle loop runs on under the extra animation.
    if (m_state == kNormal1)
    {
        if (!m_spots[kNormal0].is_playing())
            m_spots[kNormal0].play();
        m_spots[kNormal0].update(dt);
    }
    lumora::AnimationSpot& hint = m_spots[kHint];
    // The hint shows only over the two idle states. Elsewhere it is stopped, and it is played anew
    // when they return.
    if (!m_hint || (m_state != kNormal0 && m_state != kNormal1))
        hint.stop();
    else
    {
        if (!hint.is_playing())
            hint.play();
        hint.update(dt);
    }
    // The extra animation starts only at the end of an idle pass.
    if (!m_spots[m_state].is_playing())
    {
        if (m_state == kNormal0 && m_normal1_timer <= 0)
        {
            set_state(kNormal1);
            m_spots[kNormal0].play();
        }
        else if (m_state == kNormal1)
        {
            set_state(kNormal0);
            restart_normal1_timer();
        }
    }
    // A disappearing element is neither looped nor switched to another state, so its animation can
    // run out and be seen by disappear_finished().
    if (m_state != kDisappear)
    {
        if (!m_spots[m_state].is_playing())
            m_spots[m_state].play();
        if (m_active && m_state != kActive)
            set_state(kActive);
        if (!m_active && m_state == kActive)
            set_state(kNormal0);
    }
    // Runs only during the plain idle state, so time spent active or in the extra animation does
    // not count towards the next one.
    if (m_state == kNormal0)
        m_normal1_timer -= dt;
}

bool FroblinElement::disappear_finished() const
{
    return m_state == kDisappear && !m_spots[kDisappear].is_playing();
}

void FroblinElement::set_on_board(const math::Point2<int>& cell)
{
    m_line = nullptr;
    m_cell = cell;
}

// Keeps a plain pointer, so the line has to live until set_on_board() is called, which happens on
// landing.
void FroblinElement::set_in_line(FroblinLine& line, int index)
{
    m_line = &line;
    m_index = index;
}

// The idle picture's frame is the reference size for the cell and for centring the other states.
// Without a picture it is zero.
math::Point2<int> FroblinElement::cel_size() const
{
    const Vorn::MemoryImage* image = m_images[kNormal0].get();
    return image ? math::Point2<int>{image->GetCelWidth(), image->GetCelHeight()} : math::Point2<int>{};
}

void FroblinElement::draw(Vorn::Graphics& g)
{
    std::vector<math::Point2<float>> positions;
    // Elements in a line move by parts of a pixel; settled ones are drawn on whole pixels.
    const bool fractional = m_line != nullptr;
    if (!m_line)
    {
        const math::Point2<int> at = m_owner.cell_to_pixel(m_cell);
        positions.emplace_back(static_cast<float>(at.x), static_cast<float>(at.y));
    }
    else
    {
        const math::Point2<float> p = m_line->element_position(m_index);
        positions.push_back(p);
        // Falling lines do not wrap: their new elements start above the board and would otherwise
        // show at its bottom too.
        if (m_line->user())
        {
            // Copies where the dragged line wraps round the board's edges.
            const math::Box2<int> board = m_owner.board_rect();
            const float left = static_cast<float>(board.left);
            const float top = static_cast<float>(board.top);
            const float right = static_cast<float>(board.right);
            const float bottom = static_cast<float>(board.bottom);
            const float width = right - left;
            const float height = bottom - top;
            const math::Point2<int> c = cel_size();
            // The loops step by the width or height, and with a step of zero they would not end.
            if (width > 0 && height > 0)
            {
                // With a board from 100 to 500, an element at 60 is drawn again at 460. The loop
                // covers drags longer than the board, where the first copy is still outside.
                if (p.x < left)
                    for (float x = p.x + width; x < right; x += width)
                        positions.emplace_back(x, p.y);
                if (p.y < top)
                    for (float y = p.y + height; y < bottom; y += height)
                        positions.emplace_back(p.x, y);
                if (right <= p.x + static_cast<float>(c.x))
                    for (float x = p.x - width; left <= x + static_cast<float>(c.x); x -= width)
                        positions.emplace_back(x, p.y);
                if (bottom <= p.y + static_cast<float>(c.y))
                    for (float y = p.y - height; top <= y + static_cast<float>(c.y); y -= height)
                        positions.emplace_back(p.x, y);
            }
        }
    }
    for (const math::Point2<float>& at : positions)
    {
        // The idle picture is the base and the overlay goes on top. A hint takes the place of the
        // extra animation's overlay.
        if (m_hint && (m_state == kNormal0 || m_state == kNormal1))
        {
            draw_spot(g, kNormal0, at, fractional, false);
            draw_spot(g, kHint, at, fractional, true);
        }
        else if (m_state == kNormal1)
        {
            draw_spot(g, kNormal0, at, fractional, false);
            draw_spot(g, kNormal1, at, fractional, true);
        }
        else
            draw_spot(g, m_state, at, fractional, false);
    }
}

void FroblinElement::draw_spot(Vorn::Graphics& g, int spot, const math::Point2<float>& at, bool fractional,
                               bool overlay)
{
    lumora::AnimationSpot& s = m_spots[spot];
    // The additive mode is not taken back here; the idle spot stays normal because draw() never
    // passes it as an overlay.
    if (overlay)
        s.set_additive();
    const math::Point2<int> cel = cel_size();
    const Vorn::MemoryImage* image = m_images[spot].get();
    // Centres the frame on the cell: a frame of 80 on a cell of 64 is shifted by -8. Without a
    // picture the cell size stands in and the shift is 0.
    const math::Point2<int> frame = image ? math::Point2<int>{image->GetCelWidth(), image->GetCelHeight()} : cel;
    if (fractional)
    {
        const math::Point2<float> o{static_cast<float>(cel.x - frame.x) * 0.5f,
                                    static_cast<float>(cel.y - frame.y) * 0.5f};
        s.set_fractional_position(at + o);
    }
    else
    {
        const math::Point2<int> o = (cel - frame) / 2;
        s.set_position(math::Point2<int>{static_cast<int>(at.x), static_cast<int>(at.y)} + o);
    }
    s.draw(&g);
}

} // namespace vantr::froblin
