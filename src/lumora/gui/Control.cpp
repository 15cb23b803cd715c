/*
 * Joins each control to the framework widget it owns: geometry, visibility and enabling live in
 * the widget, and the methods here read or change them there. Moves and resizes keep one order: a
 * changing hook that may alter the wanted value, the widget change, then a changed hook. The
 * parent link is kept twice, in the widget tree and in Control_Impl_::parent, so add_control and
 * remove_from_parent must change both together.
 */
#include "lumora/gui/Control.h"

#include "framework/app/widgets/WidgetFlags.h"
#include "framework/app/widgets/WidgetManager.h"
#include "framework/graphics/Graphics.h"
#include "vantr/PropertyValueUpdater.h"
#include "lumora/ControlPropertyHolder.h"
#include "lumora/PropertyTexts.h"
#include "lumora/gui/BasicScreen.h"
#include "lumora/gui/Control_Impl_.h"
#include "lumora/gui/ScreenControl.h"
#include "lumora/gui/Skin.h"

namespace vantr::lumora {

Control::Control() : m_impl(std::make_unique<Control_Impl_>(*this, std::string()))
{
}

Control::Control(const std::string& name) : m_impl(std::make_unique<Control_Impl_>(*this, name))
{
    // Runs while the object is still only a Control, so the position and dimension hooks it
    // triggers are the empty ones here, not a derived class's overrides.
    load_layout();
}

// The delegated constructor has laid the control out by the time it joins the parent, so
// on_child_added sees its final rectangle.
Control::Control(Control& parent, const std::string& name) : Control(name)
{
    parent.add_control(*this);
}

Control::~Control()
{
    remove_from_parent();
    // Children outliving their parent must not reach back to it.
    for (Vorn::Widget* child : m_impl->mWidgets) {
        // Child widgets that are not controls, such as an edit box, fail the cast and are skipped.
        if (auto* impl = dynamic_cast<Control_Impl_*>(child))
            impl->parent = nullptr;
    }
}

std::shared_ptr<Control> Control::tooltip()
{
    return nullptr;
}

bool Control::is_visually_editable()
{
    return false;
}

ActivationResult Control::activate(const events::Event&)
{
    return ActivationResult();
}

HandlingResult Control::handle(const events::Event&)
{
    return HandlingResult();
}

void Control::draw(Vorn::Graphics*) {}

void Control::on_position_changing(math::Point2<int>&) {}

void Control::on_position_changed() {}

void Control::on_dimensions_changing(math::Dimensions2<int>&) {}

void Control::on_dimensions_changed() {}

void Control::on_mouse_move(int, int) {}

void Control::on_left_press(int, int) {}

void Control::on_left_release(int, int) {}

void Control::on_left_double_press(int, int) {}

void Control::on_right_press(int, int) {}

void Control::on_right_release(int, int) {}

void Control::on_right_double_press(int, int) {}

void Control::add_control(Control& child)
{
    // Leaving the old parent first keeps the widget in one tree at a time; adding to the same
    // parent again takes it out and puts it back.
    child.remove_from_parent();
    m_impl->AddChild(child.m_impl.get());
    child.m_impl->parent = this;
    on_child_added();
}

void Control::remove_from_parent()
{
    if (!m_impl->parent)
        return;
    // The widget is taken out before the pointer is cleared, because the pointer is the way to the
    // parent's widget.
    m_impl->parent->m_impl->RemoveChild(m_impl.get());
    m_impl->parent = nullptr;
}

Control* Control::parent() const
{
    return m_impl->parent;
}

void Control::set_visible(bool visible)
{
    m_impl->SetVisible(visible);
}

void Control::hide()
{
    set_visible(false);
}

bool Control::is_visible() const
{
    return m_impl->mVisible;
}

void Control::set_enabled(bool enabled)
{
    m_impl->SetDisabled(!enabled);
}

void Control::disable()
{
    set_enabled(false);
}

bool Control::is_enabled() const
{
    return !m_impl->mDisabled;
}

void Control::set_hand_cursor(bool hand)
{
    m_impl->SetHandCursor(hand);
}

void Control::clear_hand_cursor()
{
    m_impl->SetHandCursor(false);
}

void Control::set_position(const math::Point2<int>& position)
{
    const math::Point2<int> current = this->position();
    if (position == current)
        return;
    // The hook works on a copy, since the argument is const. At (10, 20) with (15, 20) requested,
    // a hook that puts x back to 10 ends the call below with no move and no on_position_changed.
    math::Point2<int> wanted = position;
    on_position_changing(wanted);
    if (wanted == current)
        return;
    m_impl->Move(wanted.x, wanted.y);
    on_position_changed();
}

math::Point2<int> Control::position() const
{
    return {m_impl->mX, m_impl->mY};
}

math::Point2<int> Control::absolute_position() const
{
    const Vorn::Point point = m_impl->GetAbsolutePosition();
    return {point.mX, point.mY};
}

void Control::set_dimensions(const math::Dimensions2<int>& dimensions)
{
    // Clamped before the comparison, so asking a (0, 30) control for (-5, 30) becomes (0, 30) and
    // stops at the next test without calling a hook.
    math::Dimensions2<int> wanted(std::max(0, dimensions.width), std::max(0, dimensions.height));
    if (wanted == this->dimensions())
        return;
    on_dimensions_changing(wanted);
    if (wanted == this->dimensions())
        return;
    // The current position is passed back unchanged, so only the size differs.
    m_impl->Resize(m_impl->mX, m_impl->mY, wanted.width, wanted.height);
    on_dimensions_changed();
}

math::Dimensions2<int> Control::dimensions() const
{
    return {m_impl->mWidth, m_impl->mHeight};
}

bool Control::hit_test(const math::Point2<int>& point) const
{
    const math::Point2<int> origin = absolute_position();
    // Half-open on both axes: with origin x 10 and width 20 the columns 10 to 29 hit and 30 does
    // not, so neighbours never share a pixel and an empty control is never hit.
    return origin.x <= point.x && point.x < origin.x + m_impl->mWidth && origin.y <= point.y &&
           point.y < origin.y + m_impl->mHeight;
}

void Control::invalidate()
{
    m_impl->MarkDirty();
}

void Control::draw_into(Vorn::Graphics& g, int x, int y)
{
    if (!is_visible() || !m_impl->mWidgetManager)
        return;
    // The walk starts at this widget instead of the tree's root, so it needs its own flags record
    // from the manager.
    Vorn::FlagsRecord record = m_impl->mWidgetManager->StartFlagsRecord();
    const Vorn::FlagChange savedFlags = m_impl->mWidgetFlagsMod;
    // Draw is both added and kept from being removed for this one walk, which lets a control on a
    // disabled screen still be drawn; the saved modifier goes back at the end.
    m_impl->mWidgetFlagsMod.mAddFlags |= Vorn::WidgetFlags::Draw;
    m_impl->mWidgetFlagsMod.mRemoveFlags &= ~Vorn::WidgetFlags::Draw;
    // The whole state comes back: the walk also narrows the clip.
    g.PushState();
    g.mTransX = static_cast<float>(x);
    g.mTransY = static_cast<float>(y);
    m_impl->DrawTree(record, g);
    g.PopState();
    m_impl->mWidgetFlagsMod = savedFlags;
}

Control_Impl_& Control::widget() const
{
    return *m_impl;
}

const std::string& Control::name() const
{
    return m_impl->name;
}

bool Control::is_on_top_screen() const
{
    // Climbs from the control's own widget, so a ScreenControl answers for itself, and the nearest
    // one above decides for the rest. Widgets that are not controls are stepped over, and a
    // control under no screen gets false.
    for (Vorn::WidgetContainer* node = m_impl.get(); node; node = node->mParent) {
        auto* impl = dynamic_cast<Control_Impl_*>(node);
        if (!impl)
            continue;
        if (auto* screen_control = dynamic_cast<ScreenControl*>(impl->owner))
            return screen_control->screen()->is_top();
    }
    return false;
}

void Control::load_layout()
{
    // Without a name there is no skin entry to read, so the rectangle stays as it is.
    const std::string& name = m_impl->name;
    if (name.empty())
        return;
    Skin& layout = *skin();
    set_position(layout.position(name));
    set_dimensions(layout.dimensions(name));
    m_impl->multi_instances = layout.bool_value(name, "multi_instances");
    // Controls sharing a skin path are still placed from it, but none gets a property holder, so
    // an edit cannot move just one of them.
    if (m_impl->multi_instances)
        return;
    m_impl->property_holder = std::make_unique<ControlPropertyHolder>(*this, name);
    // An edited value reaches the control through its updater.
    using PointUpdater = properties::PropertyValueUpdater<math::Point2<int>&>;
    using SizeUpdater = properties::PropertyValueUpdater<math::Dimensions2<int>&>;
    // The starting value is read back from the control after the layout was applied. Later edits
    // go through set_position and set_dimensions, so they pass the same hooks and checks as calls
    // from code.
    read_point_property(*m_impl->property_holder, "position", position(),
                        std::make_shared<PointUpdater>([this](const math::Point2<int>& p) { set_position(p); }));
    read_dimensions_property(
        *m_impl->property_holder, "dimensions", dimensions(),
        std::make_shared<SizeUpdater>([this](const math::Dimensions2<int>& d) { set_dimensions(d); }));
}

} // namespace vantr::lumora
