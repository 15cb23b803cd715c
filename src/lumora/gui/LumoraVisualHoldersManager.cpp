/*
 * Lays a widget over the whole application on which property holders can be picked, dragged,
 * nudged with the arrow keys and restacked. Mouse and key handlers move holders and collect each
 * movement in current_group; end_group files it for undo, and replay passes groups between the
 * undo and redo lists. Drags and arrow runs share current_group, so each keeps the other from
 * starting. Holders are plain pointers kept in several places, and remove_holder clears them all.
 * The manager puts the widget in and takes it out, saving and restoring the cursor settings around
 * that.
 */
#include "lumora/gui/LumoraVisualHoldersManager.h"

#include "framework/app/VornAppBase.h"
#include "framework/app/widgets/Widget.h"
#include "framework/app/widgets/WidgetManager.h"
#include "framework/graphics/Graphics.h"
#include "platform/window/Cursor.h"
#include "platform/window/Window.h"
#include "vantr/Point2.h"
#include "lumora/PropertyWndBridge.h"
#include "lumora/RectanglePropertyHolderBase.h"
#include "lumora/gui/LumoraVisualHoldersEventListener.h"

#include <algorithm>
#include <list>
#include <map>
#include <set>
#include <vector>

namespace vantr::lumora {

namespace {

using Holder = RectanglePropertyHolderBase;
using Listeners = std::set<std::shared_ptr<LumoraVisualHoldersEventListener>>;

constexpr int kKeyShift = 16;
constexpr int kKeyControl = 17;
constexpr int kKeyLeft = 37;
constexpr int kKeyUp = 38;
constexpr int kKeyRight = 39;
constexpr int kKeyDown = 40;
constexpr char16_t kCtrlZ = 26;

// One drag or one run of arrow presses: the holders moved and how far.
struct MoveGroup
{
    std::set<Holder*> holders;
    // During a drag this holds the press point instead, until MouseUp turns it into a distance.
    math::Point2<int> offset;
};

LumoraVisualHoldersManager* g_published = nullptr;

bool contains(Holder& holder, const math::Point2<int>& point)
{
    const math::Point2<int> corner = holder.absolute_position();
    const math::Dimensions2<int> size = holder.dimensions();
    // The right and bottom edges are outside: a holder at x = 10 and 20 wide covers 10 to 29, so
    // two holders that merely touch do not both claim a point.
    return point.x >= corner.x && point.x < corner.x + size.width && point.y >= corner.y &&
           point.y < corner.y + size.height;
}

void move_by(Holder& holder, const math::Point2<int>& step)
{
    math::Point2<int> position = holder.position();
    position += step;
    holder.set_position(position);
}

math::Point2<int> minus(const math::Point2<int>& a, const math::Point2<int>& b)
{
    return {a.x - b.x, a.y - b.y};
}

} // namespace

class LumoraVisualHoldersManager::Impl : public Vorn::Widget
{
public:
    std::list<Holder*> holders; // the last is the topmost
    std::map<Holder*, Listeners> listeners;
    bool active = false;
    bool control_mode = false;
    int saved_cursor_number = 0;
    bool saved_custom_cursors = false;
    bool saved_cursor_visible = true;
    // The last point from a move or drag; the wheel event brings none, so MouseWheel relies on it.
    math::Point2<int> mouse;
    Holder* dragged = nullptr;
    Holder* hovered = nullptr;
    math::Point2<int> drag_last;
    std::vector<std::shared_ptr<MoveGroup>> undo;
    std::vector<std::shared_ptr<MoveGroup>> redo;
    std::shared_ptr<MoveGroup> current_group;

    Impl() { mHasTransparencies = true; }

    bool registered(Holder* holder) const
    {
        return std::find(holders.begin(), holders.end(), holder) != holders.end();
    }

    void forget(Holder* holder)
    {
        if (hovered == holder)
            hovered = nullptr;
        if (dragged == holder)
            dragged = nullptr;
        for (auto* history : {&undo, &redo})
        {
            for (const auto& group : *history)
                group->holders.erase(holder);
            // A group left without holders would make an undo step that moves nothing, so it goes.
            std::erase_if(*history, [](const auto& group) { return group->holders.empty(); });
        }
        if (current_group)
            current_group->holders.erase(holder);
        listeners.erase(holder);
    }

    Holder* hit(const math::Point2<int>& point) const
    {
        // Searches from the topmost down; a holder that is not editable lets the point through to
        // those below it.
        for (auto it = holders.rbegin(); it != holders.rend(); ++it)
            if (contains(**it, point) && (*it)->is_editable())
                return *it;
        return nullptr;
    }

    // For each set selected in the property window, the first holder
    // registered on it.
    std::vector<Holder*> selected() const
    {
        std::vector<properties::Properties*> sets;
        selected_property_sets(sets);
        std::vector<Holder*> found;
        for (properties::Properties* set : sets)
        {
            // The search starts at the bottom of the stack, so the wheel can change which of
            // several holders on one set is chosen.
            const auto first = std::find_if(holders.begin(), holders.end(),
                                            [set](Holder* holder) { return holder->set() == set; });
            if (first != holders.end())
                found.push_back(*first);
        }
        return found;
    }

    void set_control_mode(bool on)
    {
        control_mode = on;
        for (auto& [holder, set] : listeners)
            for (const auto& listener : set)
                listener->control_mode = on;
    }

    // A finished move with an offset becomes undoable, and what was undone
    // can no longer be redone.
    void end_group()
    {
        // Steps that cancel out, such as one left and one right in the same run, leave (0, 0) and
        // no undo entry.
        if (current_group->offset.x != 0 || current_group->offset.y != 0)
        {
            undo.push_back(current_group);
            redo.clear();
        }
        current_group.reset();
    }

    // Moves the newest group of `from` by `sign` times its offset and hands
    // it to `to`.
    void replay(std::vector<std::shared_ptr<MoveGroup>>& from, std::vector<std::shared_ptr<MoveGroup>>& to, int sign)
    {
        if (from.empty())
            return;
        // Undo takes a group with offset (30, -5) and moves its holders by (-30, 5). The offset
        // itself stays as it was, so redo can apply it with sign 1.
        const std::shared_ptr<MoveGroup> group = from.back();
        from.pop_back();
        for (Holder* holder : group->holders)
            if (registered(holder))
                move_by(*holder, {group->offset.x * sign, group->offset.y * sign});
        to.push_back(group);
        MarkDirty();
    }

    static void outline(Vorn::Graphics& g, Holder& holder, const Vorn::Color& fill, const Vorn::Color& border)
    {
        const math::Point2<int> corner = holder.absolute_position();
        const math::Dimensions2<int> size = holder.dimensions();
        g.SetColor(fill);
        g.FillRect(corner.x, corner.y, size.width - 1, size.height - 1);
        g.SetColor(border);
        g.DrawRect(corner.x, corner.y, size.width - 1, size.height - 1);
    }

    void Draw(Vorn::Graphics& g) override
    {
        const Vorn::Color before = g.GetColor();
        for (Holder* holder : selected())
            outline(g, *holder, Vorn::Color(155, 155, 255, 25), Vorn::Color(0, 0, 255));
        if (dragged)
            outline(g, *dragged, Vorn::Color(255, 255, 155, 25), Vorn::Color(255, 0, 0));
        else if (hovered)
            outline(g, *hovered, Vorn::Color(255, 255, 255, 25), Vorn::Color(255, 0, 0));
        g.SetColor(before);
    }

    void KeyChar(char16_t character) override
    {
        if (character != kCtrlZ)
            return;
        // Shift turns undo into redo. The test is on the character, so it still works while
        // control mode hands the key codes to listeners.
        const bool shift = mWidgetManager && mWidgetManager->IsKeyDown(kKeyShift);
        if (shift)
            replay(redo, undo, 1);
        else
            replay(undo, redo, -1);
    }

    void KeyDown(int key_code) override
    {
        // The mode is switched on before the test below, so listeners are also told of the Control
        // press itself, and arrow keys move nothing while it is held.
        if (key_code == kKeyControl)
            set_control_mode(true);
        if (control_mode)
        {
            for (Holder* holder : selected())
                if (const auto found = listeners.find(holder); found != listeners.end())
                    for (const auto& listener : found->second)
                        listener->key_pressed(holder, key_code);
            return;
        }
        math::Point2<int> step;
        switch (key_code)
        {
        case kKeyUp: step = {0, -1}; break;
        case kKeyDown: step = {0, 1}; break;
        case kKeyLeft: step = {-1, 0}; break;
        case kKeyRight: step = {1, 0}; break;
        default: return;
        }
        if (dragged)
            return;
        const std::vector<Holder*> moved = selected();
        if (moved.empty())
            return;
        // Repeated presses add to the same group until a key is released: five repeats of the
        // right arrow become one undo step of (5, 0).
        if (!current_group)
            current_group = std::make_shared<MoveGroup>();
        for (Holder* holder : moved)
        {
            move_by(*holder, step);
            current_group->holders.insert(holder);
        }
        current_group->offset += step;
        MarkDirty();
    }

    void KeyUp(int key_code) override
    {
        // The release of whichever key closes the run; a drag is closed by MouseUp instead.
        if (!dragged && current_group)
            end_group();
        if (key_code == kKeyControl)
            set_control_mode(false);
    }

    void MouseMove(int x, int y) override
    {
        mouse = {x, y};
        hover(hit(mouse));
    }

    void MouseDown(int x, int y, int button, int) override
    {
        const math::Point2<int> point(x, y);
        if (button == BUTTON_LEFT && !current_group)
        {
            dragged = hit(point);
            drag_last = point;
            if (dragged)
            {
                // The press point waits in the offset until the release.
                current_group = std::make_shared<MoveGroup>();
                current_group->holders.insert(dragged);
                current_group->offset = point;
            }
            MarkDirty();
        }
        else if (button == BUTTON_RIGHT)
        {
            // The property sets are asked for in desktop coordinates: with the window's origin at
            // (200, 100) and the overlay at (0, 0), a press at (30, 40) becomes (230, 140).
            if (Holder* holder = hit(point))
                show_property_sets_at(holder->set(), screen_x(x), screen_y(y));
        }
    }

    void MouseDrag(int x, int y) override
    {
        mouse = {x, y};
        if (!dragged)
            return;
        // Moves by the distance since the last event, so the holder follows from where it was
        // gripped instead of jumping its corner to the cursor.
        move_by(*dragged, minus(mouse, drag_last));
        drag_last = mouse;
        MarkDirty();
    }

    void MouseUp(int x, int y, int button, int) override
    {
        if (button != BUTTON_LEFT)
            return;
        if (current_group && dragged)
        {
            // Pressed at (100, 80) and released at (130, 75), the group gets (30, -5). A click
            // without movement gives (0, 0), which end_group drops.
            current_group->offset = minus({x, y}, current_group->offset);
            end_group();
        }
        dragged = nullptr;
        MarkDirty();
    }

    void MouseWheel(int delta) override
    {
        // Wheel up sends the topmost editable holder under the mouse to the bottom; wheel down
        // brings the lowest to the top, so the two reverse each other. With A, B, C stacked under
        // the mouse, up gives C, A, B and down gives A, B, C again.
        if (delta > 0)
        {
            const auto found = std::find_if(holders.rbegin(), holders.rend(), [this](Holder* holder) {
                return contains(*holder, mouse) && holder->is_editable();
            });
            // A reverse iterator's base is one past its element, hence the step back. Splicing
            // relinks the node without copying.
            if (found != holders.rend())
                holders.splice(holders.begin(), holders, std::prev(found.base()));
        }
        else if (delta < 0)
        {
            const auto found = std::find_if(holders.begin(), holders.end(), [this](Holder* holder) {
                return contains(*holder, mouse) && holder->is_editable();
            });
            if (found != holders.end())
                holders.splice(holders.end(), holders, found);
        }
        // The order may have changed though the mouse has not moved, so the hovered holder is
        // worked out again.
        hover(hit(mouse));
    }

private:
    void hover(Holder* holder)
    {
        if (hovered == holder)
            return;
        hovered = holder;
        MarkDirty();
    }

    // A point of the overlay on the desktop.
    int screen_x(int x) { return client_origin().x + GetAbsolutePosition().mX + x; }
    int screen_y(int y) { return client_origin().y + GetAbsolutePosition().mY + y; }
    static math::Point2<int> client_origin()
    {
        math::Point2<int> origin;
        if (Vorn::gVornAppBase && Vorn::gVornAppBase->mMainWindow)
            Vorn::gVornAppBase->mMainWindow->position(origin.x, origin.y);
        return origin;
    }
};

LumoraVisualHoldersManager::LumoraVisualHoldersManager() : m_impl(std::make_unique<Impl>()) {}

LumoraVisualHoldersManager::~LumoraVisualHoldersManager()
{
    // Off first, so no widget manager keeps the widget.
    deactivate();
    if (g_published == this)
        g_published = nullptr;
}

void LumoraVisualHoldersManager::add_holder(RectanglePropertyHolderBase* holder)
{
    // Adding a holder again moves it to the top instead of listing it twice. The pointer is not
    // owned, so remove the holder before it is destroyed.
    m_impl->holders.remove(holder);
    m_impl->holders.push_back(holder);
}

void LumoraVisualHoldersManager::remove_holder(RectanglePropertyHolderBase* holder)
{
    if (!m_impl->registered(holder))
        return;
    m_impl->forget(holder);
    m_impl->holders.remove(holder);
}

void LumoraVisualHoldersManager::add_listener(RectanglePropertyHolderBase* holder,
                                              std::shared_ptr<LumoraVisualHoldersEventListener> listener)
{
    // A listener that joins while Control is held starts with the right mode.
    listener->control_mode = m_impl->control_mode;
    m_impl->listeners[holder].insert(std::move(listener));
}

void LumoraVisualHoldersManager::activate()
{
    Impl& overlay = *m_impl;
    if (overlay.active || !Vorn::gVornAppBase)
        return;
    Vorn::VornAppBase& app = *Vorn::gVornAppBase;
    // Starting at (0, 0) makes the mouse points comparable with the holders' absolute positions.
    overlay.Resize(0, 0, app.mWidth, app.mHeight);
    app.mWidgetManager->AddChild(&overlay);
    app.mWidgetManager->BringToFront(&overlay);
    overlay.active = true;
    overlay.hovered = nullptr;
    overlay.dragged = nullptr;
    overlay.current_group.reset();
    app.mWidgetManager->SetFocus(&overlay);
    // The settings are read before the calls below change them, as deactivate has to put them
    // back.
    overlay.saved_cursor_number = app.GetSelectedCursor();
    overlay.saved_custom_cursors = app.mCustomCursorsEnabled;
    overlay.saved_cursor_visible = platform::Cursor::shown() != nullptr;
    app.SelectCursor(0);
    app.EnableCustomCursors(false);
    if (!overlay.saved_cursor_visible)
        platform::Cursor::show(&platform::Cursor::system(platform::Cursor::Kind::Arrow));
}

void LumoraVisualHoldersManager::deactivate()
{
    Impl& overlay = *m_impl;
    if (!overlay.active)
        return;
    if (overlay.mParent)
        overlay.mParent->RemoveChild(&overlay);
    overlay.active = false;
    // The overlay counts as inactive even when no application is left to give the cursor back to.
    if (Vorn::gVornAppBase)
    {
        Vorn::gVornAppBase->SelectCursor(overlay.saved_cursor_number);
        Vorn::gVornAppBase->EnableCustomCursors(overlay.saved_custom_cursors);
        if (!overlay.saved_cursor_visible)
            platform::Cursor::show(nullptr);
    }
    // The history lasts for one activation.
    overlay.undo.clear();
    overlay.redo.clear();
}

bool LumoraVisualHoldersManager::is_active() const
{
    return m_impl->active;
}

Vorn::Widget& LumoraVisualHoldersManager::widget()
{
    return *m_impl;
}

LumoraVisualHoldersManager* LumoraVisualHoldersManager::published() noexcept
{
    return g_published;
}

void LumoraVisualHoldersManager::publish(LumoraVisualHoldersManager* manager) noexcept
{
    g_published = manager;
}

bool overlay_active()
{
    // An active manager that was not published does not count.
    return g_published && g_published->is_active();
}

} // namespace vantr::lumora
