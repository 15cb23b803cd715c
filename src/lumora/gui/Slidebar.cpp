/*
 * Connects a framework slider to a plain callback through a numeric id. The registry gives out the
 * id during construction, the framework reports moves with that id to one shared listener, and the
 * listener finds the slidebar and calls report(). The destructor leaves the parent first and then
 * gives the id back.
 */
#include "lumora/gui/Slidebar.h"

#include "framework/app/widgets/SliderListener.h"
#include "framework/graphics/MemoryImage.h"
#include "lumora/gui/Skin.h"
#include "lumora/gui/WidgetRegistry.h"
#include "lumora/gui/WidgetSkin.h"

namespace vantr::lumora {

namespace impl {

// Passes a slider's move to the slidebar that spoke.
class Listener : public Vorn::SliderListener
{
public:
    void SliderValueChanged(int id, double value) override;
};

} // namespace impl

namespace {

using Registry = WidgetRegistry<Slidebar, impl::Listener>;

} // namespace

void impl::Listener::SliderValueChanged(int id, double value)
{
    if (Slidebar* slidebar = Registry::instance().find(id))
        slidebar->report(value);
}

// The thumb is looked up before the slidebar registers, so a missing image
// leaves no id behind.
Slidebar::Slidebar(Vorn::WidgetContainer& parent, const std::string& skin_path)
    : Slidebar(parent, skin_path, skin()->image(skin_path + "/thumb"))
{
}

// The base class is built before m_path and m_parent, so its arguments use the parameters and not
// the members.
Slidebar::Slidebar(Vorn::WidgetContainer& parent, const std::string& skin_path, Vorn::Image* thumb)
    : Vorn::Slider(skin()->find_image(skin_path + "/track"), thumb, Registry::instance().add(this),
                   &Registry::instance().listener()),
      m_path(skin_path), m_parent(parent)
{
    // Placement and joining the parent wait for the constructor body, where the base, mId and both
    // members they use are ready.
    Registry::instance().finish_construction(mId, [this] {
        place_from_skin(*this, m_path);
        m_parent.AddChild(this);
    });
}

Slidebar::~Slidebar()
{
    m_parent.RemoveChild(this);
    Registry::instance().remove(mId);
}

void Slidebar::set_callback(std::function<void(int)> on_change)
{
    m_on_change = std::move(on_change);
}

void Slidebar::set_value(int percent)
{
    // The divisor is a double, since integer division would turn 1 to 99 percent into 0.
    SetValue(percent / 100.0);
}

void Slidebar::report(double value)
{
    // The cast drops the fraction: a value of 0.756 is reported as 75.
    if (m_on_change)
        m_on_change(static_cast<int>(value * 100));
}

} // namespace vantr::lumora
