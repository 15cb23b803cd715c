/*
 * Implements the lesson tooltip and the functions that make and place it. The makers set the text
 * first, since that lays the tooltip out and gives the size that placement needs. Pointer tooltips
 * are then placed by trial: measure, mirror if an edge is crossed, lay out and measure again. A
 * tooltip may also hold a lit point and a paused host, and close gives both back.
 */
#include "gui/level/TutorTooltip.h"

#include "framework/app/VornAppBase.h"
#include "gui/level/GameDesktop.h"
#include "gui/render/Lighting.h"
#include "gui/level/Tutor.h"
#include "gui/render/TooltipText.h"
#include "lumora/gui/ImageTextPushButton.h"

#include <optional>

namespace vantr::game::gui {

namespace {

const char* const kTooltipPath = "menu/tutor/tooltip";
const char* const kPointerTooltipPath = "menu/tutor/tooltip_with_pointer";
constexpr int kPointerInset = 20;
// A pointer tooltip must lie on the game's screen, whatever the window.
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;

math::Dimensions2<int> window_size()
{
    // Without a running application the game's own screen size stands in for the window.
    if (!Vorn::gVornAppBase)
        return {kScreenWidth, kScreenHeight};
    return {Vorn::gVornAppBase->mWidth, Vorn::gVornAppBase->mHeight};
}

} // namespace

// Holds the tooltip's controls and what close must undo. The desktop and tutor are borrowed
// pointers, so both must live until the tooltip has closed.
struct TutorTooltip::Impl
{
    lib::TooltipText text;
    lumora::ImageTextPushButton ok;
    int max_text_width = 0;
    GameDesktop* light_desktop = nullptr;
    std::optional<math::Point2<int>> light;
    bool pauses_host = false;
    Tutor* pausing_tutor = nullptr;
    std::function<void()> on_close;
    Region region;

    // The button receives its owner while that owner is still being constructed; its Tooltip base
    // is already complete by then.
    Impl(TutorTooltip& owner, const std::string& path) : text(path), ok(owner, std::string(kTooltipPath) + "/ok") {}
};

TutorTooltip::TutorTooltip(const std::string& skin_path)
    : Tooltip(skin_path), m(std::make_unique<Impl>(*this, skin_path))
{
    m->ok.set_callback([this] { close(); });
    // Gives the tooltip a layout before any text is set.
    relayout();
}

// Defined here because Impl is complete only in this file, and unique_ptr needs the complete type
// to delete it.
TutorTooltip::~TutorTooltip() = default;

void TutorTooltip::set_text(const std::wstring& text)
{
    m->text.control()->set_text(text);
    relayout();
}

const std::wstring& TutorTooltip::text() const
{
    return m->text.control()->text();
}

void TutorTooltip::set_max_text_width(int width)
{
    // Only stores the width; the layout changes at the next relayout.
    m->max_text_width = width;
}

void TutorTooltip::relayout()
{
    m->text.lay_out(*this, m->ok, m->max_text_width);
}

void TutorTooltip::set_region_without_dark(int x, int y, std::shared_ptr<Vorn::Image> image)
{
    m->region = {x, y, std::move(image)};
}

const TutorTooltip::Region& TutorTooltip::region_without_dark() const
{
    return m->region;
}

void TutorTooltip::light_point(GameDesktop& desktop, const math::Point2<int>& point)
{
    // The point is remembered even when the desktop has no lighting now, since close asks for the
    // lighting again. There is room for one point, so light only one per tooltip.
    m->light_desktop = &desktop;
    m->light = point;
    if (Lighting* lighting = desktop.lighting())
        lighting->add_light_point(point);
}

void TutorTooltip::set_on_close(std::function<void()> callback)
{
    m->on_close = std::move(callback);
}

void TutorTooltip::pause_while_shown(Tutor* tutor)
{
    m->pauses_host = true;
    m->pausing_tutor = tutor;
    // The pause starts here, not when the tooltip appears, so the tooltip must be closed for the
    // host to go on. The tutor must not be null.
    tutor->pause_host();
}

void TutorTooltip::close()
{
    if (m->light_desktop && m->light)
        if (Lighting* lighting = m->light_desktop->lighting())
            lighting->remove_light_point(*m->light);
    // The host paused for this tooltip is resumed once, however often it closes.
    if (m->pauses_host && m->pausing_tutor) {
        // Lowered before the call, so a close made from within resume_host does not resume a
        // second time.
        m->pauses_host = false;
        m->pausing_tutor->resume_host();
    }
    // The callback runs after the light and the host are released, but while the tooltip is still
    // enabled and in its parent.
    if (m->on_close)
        m->on_close();
    set_enabled(false);
    hide();
    remove_from_parent();
}

lumora::Control& TutorTooltip::ok_button() const
{
    return m->ok;
}

std::shared_ptr<TutorTooltip> make_tutor_tooltip(const std::wstring& text, const math::Box2<int>& box)
{
    auto tooltip = std::make_shared<TutorTooltip>(kTooltipPath);
    tooltip->set_text(text);
    const math::Dimensions2<int> size = tooltip->dimensions();
    // In a box from 0 to 1024 a tooltip 300 wide starts at 362.
    tooltip->set_position({box.left + (box.right - box.left - size.width) / 2,
                           box.top + (box.bottom - box.top - size.height) / 2});
    return tooltip;
}

// Takes at most two passes: the first either places the tooltip or mirrors it, and a mirrored one
// is placed at the top of the second. With d = 20, a 300 by 150 tooltip for (500, 400) goes to
// (220, 250).
void place_pointer_tooltip(TutorTooltip& tooltip, int px, int py, int d)
{
    const math::Dimensions2<int> screen = window_size();
    for (;;) {
        // A tooltip taller than half the screen gets wider text so that it becomes lower: 400
        // pixels on a 1024 by 768 screen allows a width of 682. This precedes the measuring
        // because the size changes.
        if (2 * tooltip.dimensions().height > screen.height) {
            tooltip.set_max_text_width(2 * screen.width / 3);
            tooltip.relayout();
        }
        const int w = tooltip.dimensions().width;
        const int h = tooltip.dimensions().height;
        const bool horizontally = tooltip.is_mirrored_horizontally();
        const bool vertically = tooltip.is_mirrored_vertically();
        // For (100, 400) the first pass finds x = -180 and mirrors, and this pass puts the left
        // side at 80. A vertically mirrored tooltip hangs below the point.
        if (horizontally || vertically) {
            tooltip.set_position({horizontally ? px - d : px - w + d, vertically ? py : py - h});
            return;
        }
        int x = px - w + d;
        int y = py - h;
        // For a point at x = 1020 and width 300, x is 740 and the right side 1040, so x is pushed
        // back to 724. A tooltip pushed back is not mirrored.
        const bool clamp_x = x + w > screen.width;
        const bool clamp_y = y + h > screen.height;
        if (clamp_x)
            x = screen.width - w;
        if (clamp_y)
            y = screen.height - h;
        if (clamp_x || clamp_y) {
            tooltip.set_position({x, y});
            return;
        }
        if (x >= 0 && y >= 0) {
            tooltip.set_position({x, y});
            return;
        }
        // Both can apply in one pass, for a point near the top left corner.
        if (x < 0)
            tooltip.mirror_horizontally();
        if (y < 0)
            tooltip.mirror_vertically();
        // Mirroring is followed by a new layout, so the next pass measures the mirrored tooltip.
        tooltip.relayout();
    }
}

std::shared_ptr<TutorTooltip> make_pointer_tooltip(const std::wstring& text, const math::Point2<int>& point,
                                                   const TutorTooltip::Region& region)
{
    auto tooltip = std::make_shared<TutorTooltip>(kPointerTooltipPath);
    tooltip->set_region_without_dark(region.x, region.y, region.image);
    // The text comes before the placement, which reads the size it produces.
    tooltip->set_text(text);
    place_pointer_tooltip(*tooltip, point.x, point.y, kPointerInset);
    const math::Point2<int> at = tooltip->position();
    const math::Dimensions2<int> size = tooltip->dimensions();
    // Tested against the fixed game screen, not the window: in a window 1280 wide, a tooltip from
    // 900 to 1200 fits the window but is still moved to the top left corner.
    if (at.x < 0 || at.x + size.width > kScreenWidth || at.y < 0 || at.y + size.height > kScreenHeight)
        tooltip->set_position({0, 0});
    return tooltip;
}

std::shared_ptr<TutorTooltip> make_lit_pointer_tooltip(const std::wstring& text, GameDesktop& desktop,
                                                       const math::Point2<int>& point,
                                                       const TutorTooltip::Region& region)
{
    std::shared_ptr<TutorTooltip> tooltip = make_pointer_tooltip(text, point, region);
    // The light goes on when the tooltip is made, and closing the tooltip puts it out.
    tooltip->light_point(desktop, point);
    return tooltip;
}

} // namespace vantr::game::gui
