/*
 * Turns pointer events into a button's state, sounds and clicks. Moves set or clear the active
 * flag, a press toggles the selected flag and a release clears it, with accepts deciding by the
 * hit area and an optional mask whether the point counts. The flags change before the virtual
 * hooks run, so an override that asks for image_state sees the new state. A skin must be in place
 * before a button is built, as the constructor reads the mask and sound path from it.
 */
#include "lumora/gui/BasicButton.h"

#include "lumora/Sounds.h"
#include "lumora/gui/PositionEvent.h"
#include "lumora/gui/SelectPressEvent.h"
#include "lumora/gui/SelectReleaseEvent.h"
#include "lumora/gui/Skin.h"
#include "lumora/gui/SkinSettings.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"

namespace vantr::lumora {

struct BasicButton::State
{
    std::function<void()> callback;
    bool selected = false;
    bool active = false;
    std::shared_ptr<Vorn::MemoryImage> input_mask;
    std::string sound_path;
};

BasicButton::BasicButton(Control& parent, const std::string& name)
    : Control(parent, name), m_state(std::make_unique<State>())
{
    Skin& main = *skin();
    if (Vorn::MemoryImage* mask = main.find_image(name + "/input_mask"))
    {
        // A copy of our own gives direct access to its 32-bit pixels.
        auto copy = std::make_shared<Vorn::MemoryImage>();
        copy->Create(mask->GetWidth(), mask->GetHeight());
        Vorn::Graphics g(copy.get());
        g.DrawImage(*mask, 0, 0);
        m_state->input_mask = std::move(copy);
    }
    // The skin's path gets the data prefix here; set_sound_path stores its argument as given, so a
    // caller there passes the whole path.
    if (main.value_exist(name + "/sound", "path"))
        m_state->sound_path = SkinSettings::instance().data_prefix + main.string(name + "/sound", "path");
    set_hand_cursor(true);
}

BasicButton::~BasicButton() = default;

std::shared_ptr<Control> BasicButton::tooltip()
{
    return m_state->active ? Control::tooltip() : nullptr;
}

ActivationResult BasicButton::activate(const events::Event& event)
{
    return ActivationResult(dynamic_cast<const events::CursorEvent*>(&event) != nullptr);
}

HandlingResult BasicButton::handle(const events::Event& event)
{
    State& s = *m_state;
    const bool claimed = event.handled_by() != nullptr;
    if (const auto* move = dynamic_cast<const PositionEvent*>(&event))
    {
        // A move that another handler has claimed counts as the pointer being elsewhere, so a
        // covered button loses its active state.
        if (!claimed && accepts(move->position()))
        {
            if (!s.active)
            {
                s.active = true;
                on_activated();
            }
            return HandlingResult(true);
        }
        if (s.active)
        {
            s.active = false;
            on_deactivated();
        }
        return HandlingResult(false);
    }
    if (const auto* press = dynamic_cast<const SelectPressEvent*>(&event))
    {
        if (claimed || !accepts(press->position()))
            return HandlingResult(false);
        // A press toggles: if the button is still selected because no release reached it, the next
        // press lets it go without a click.
        const bool was_selected = s.selected;
        s.selected = !was_selected;
        if (was_selected)
            on_deselected();
        else
            on_selected();
        return HandlingResult(true);
    }
    if (const auto* release = dynamic_cast<const SelectReleaseEvent*>(&event))
    {
        // Unlike a press, a release is taken even when it is claimed or lies off the button, so
        // that a selected button does not stay down; off the button it only deselects.
        if (!s.selected)
            return HandlingResult(false);
        // Cleared first, as a second press does: the looks refreshed on the
        // way see the button released, and the callback may close the
        // screen that owns the button.
        s.selected = false;
        const bool clicked = accepts(release->position());
        // Copied to a local so that the function outlives the button if it destroys it, or is
        // replaced while the hooks run. Nothing after the callback touches a member.
        const std::function<void()> callback = clicked ? s.callback : nullptr;
        on_deselected();
        if (clicked)
            on_clicked();
        if (callback)
            callback();
        return HandlingResult(true);
    }
    return HandlingResult(false);
}

bool BasicButton::accepts(const math::Point2<int>& point) const
{
    if (!hit_test(point))
        return false;
    Vorn::MemoryImage* mask = m_state->input_mask.get();
    if (!mask)
        return true;
    const math::Point2<int> at = point - absolute_position();
    // Only the mask's own pixels accept: a mask smaller than the button
    // leaves the rest of it closed.
    if (at.x >= mask->GetWidth() || at.y >= mask->GetHeight())
        return false;
    // Pixels lie row by row: the point (3, 2) in a mask 10 wide is index 23. The top byte is the
    // alpha, and any value but 0 accepts.
    const uint32_t pixel = mask->GetBits()[at.y * mask->GetWidth() + at.x];
    return (pixel >> 24) != 0;
}

void BasicButton::play_state_sound(const char* state) const
{
    if (m_state->sound_path.empty())
        return;
    std::string path = m_state->sound_path;
    const std::string placeholder = "%state%";
    const std::string word = state;
    // The search goes on behind the inserted word, so it ends whatever the word contains. With
    // "selected", a path "a_%state%.ogg" becomes "a_selected.ogg".
    for (std::size_t at = path.find(placeholder); at != std::string::npos; at = path.find(placeholder, at + word.size()))
        path.replace(at, placeholder.size(), word);
    play_sound(path);
}

void BasicButton::on_selected()
{
    play_state_sound("selected");
}

void BasicButton::on_deselected()
{
    play_state_sound("deselected");
}

void BasicButton::on_activated()
{
    play_state_sound("activated");
}

void BasicButton::on_deactivated()
{
    play_state_sound("deactivated");
}

void BasicButton::on_clicked() {}

void BasicButton::set_callback(std::function<void()> callback)
{
    m_state->callback = std::move(callback);
}

void BasicButton::set_sound_path(const std::string& path)
{
    m_state->sound_path = path;
}

int BasicButton::image_state() const
{
    // The order sets the priority: disabled hides selected, and selected hides active.
    if (!is_enabled())
        return kDisabled;
    if (m_state->selected)
        return kSelected;
    return m_state->active ? kActive : kNormal;
}

bool BasicButton::is_selected() const
{
    return m_state->selected;
}

bool BasicButton::is_active() const
{
    return m_state->active;
}

std::shared_ptr<Vorn::MemoryImage> BasicButton::input_mask() const
{
    return m_state->input_mask;
}

void BasicButton::set_input_mask(std::shared_ptr<Vorn::MemoryImage> mask)
{
    // The mask is shared, not copied, so later changes to its pixels change the hit area too.
    m_state->input_mask = std::move(mask);
}

} // namespace vantr::lumora
