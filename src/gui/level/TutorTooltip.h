#pragma once

#include "vantr/Box2.h"
#include "vantr/Point2.h"
#include "lumora/gui/Tooltip.h"

#include <functional>
#include <memory>
#include <string>

namespace Vorn {
class Image;
}

namespace vantr::game::gui {

class GameDesktop;
class Tutor;

// A lesson's tooltip: a text from the main skin with an OK button below
// it that closes the tooltip. It may name a region (an image placed at a
// point of the screen) that the lesson screen leaves undarkened, light a
// point of the level's darkness while it is open, and hold its host paused.
class TutorTooltip : public vantr::lumora::Tooltip
{
public:
    struct Region
    {
        int x = 0;
        int y = 0;
        std::shared_ptr<Vorn::Image> image;  // none: nothing is cut
    };

    // Frame, paddings, text, font and colour under `skin_path`; the OK
    // button is always "menu/tutor/tooltip/ok".
    explicit TutorTooltip(const std::string& skin_path);
    ~TutorTooltip() override;

    void set_text(const std::wstring& text);
    const std::wstring& text() const;
    // 0: a third of the window's width.
    void set_max_text_width(int width);
    void relayout();

    void set_region_without_dark(int x, int y, std::shared_ptr<Vorn::Image> image);
    const Region& region_without_dark() const;
    // Lights the point in the desktop's darkness until the tooltip closes.
    void light_point(GameDesktop& desktop, const math::Point2<int>& point);
    // Told when the tooltip closes.
    void set_on_close(std::function<void()> callback);
    // Pauses the tutor's host now and resumes it on the first close.
    void pause_while_shown(Tutor* tutor);
    // The OK button's action: the light goes out, a paused host resumes,
    // the callback is told, and the tooltip is disabled, hidden and leaves
    // its parent. Closing again repeats all but the resume.
    void close();

    vantr::lumora::Control& ok_button() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

// A tooltip centred in the box.
std::shared_ptr<TutorTooltip> make_tutor_tooltip(const std::wstring& text, const math::Box2<int>& box);
// A tooltip whose pointer corner aims at the point, kept on the screen;
// the region is left undarkened by the lesson screen.
std::shared_ptr<TutorTooltip> make_pointer_tooltip(const std::wstring& text, const math::Point2<int>& point,
                                                   const TutorTooltip::Region& region);
// The same, and the point is lit in the level's darkness while it is open.
std::shared_ptr<TutorTooltip> make_lit_pointer_tooltip(const std::wstring& text, GameDesktop& desktop,
                                                       const math::Point2<int>& point,
                                                       const TutorTooltip::Region& region);
// Places the tooltip so that its pointer corner, `d` pixels in from its
// side, is at (px, py): above and to the left, mirrored where it would
// leave the left or top edge, pushed back at the right or bottom edge.
void place_pointer_tooltip(TutorTooltip& tooltip, int px, int py, int d);

} // namespace vantr::game::gui
