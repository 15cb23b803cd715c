#pragma once

#include "framework/app/widgets/ScrollListener.h"
#include "framework/app/widgets/ScrollbarWidget.h"

#include <array>
#include <memory>
#include <string>

namespace vantr::lumora {

class ListBox;

// The list box's scroll bar: the framework's bar with a skin track, three
// thumb images (normal, active under the mouse, selected while dragged, the
// last two only with a skin thumb height) and skinned arrow buttons. It
// scrolls the list box it is attached to and sits at that list's right edge.
class ScrollBar : public Vorn::ScrollbarWidget
{
public:
    // Detached; missing images leave the framework's drawing of that part.
    explicit ScrollBar(const std::string& skin_path);
    // Leaves the list box it is attached to.
    ~ScrollBar() override;

    using Vorn::ScrollbarWidget::MouseUp;

    // Moves the bar to `list` (out of any list it was in), at its right
    // edge, with its line count and page size.
    void attach(ListBox& list);
    // Leaves the list it is attached to, if any.
    void detach();
    // One line; nothing while detached.
    void scroll_up();
    void scroll_down();

    ListBox* list() const noexcept { return m_list; }
    Vorn::Image* thumb_image() const noexcept { return m_thumb_current; }

    void Update() override;
    void Draw(Vorn::Graphics& g) override;
    void MouseLeave() override;
    void MouseMove(int x, int y) override;
    void MouseUp(int x, int y) override;
    void PaintThumb(Vorn::Graphics& g, int x, int y, int width, int height) override;
    int ThumbLength() override;

private:
    // Passes the bar's moves to the attached list.
    class SBListener final : public Vorn::ScrollListener
    {
    public:
        void ScrollMoved(int id, double position) override;
        ListBox* list = nullptr;
    };

    // Active while (x, y) lies on the thumb's box of the skin thumb height.
    void show_thumb_for(int x, int y);
    void show_thumb(Vorn::Image* image);

    ListBox* m_list = nullptr;
    Vorn::Image* m_thumb_normal = nullptr;
    Vorn::Image* m_thumb_active = nullptr;
    Vorn::Image* m_thumb_selected = nullptr;
    Vorn::Image* m_thumb_current = nullptr;
    int m_thumb_height = -1; // -1: the framework's thumb length
    Vorn::Image* m_background = nullptr;
    std::shared_ptr<SBListener> m_listener;
    // The framework's own arrow buttons, replaced by the skinned ones; they
    // stay among the children, disabled and empty.
    std::array<std::unique_ptr<Vorn::ScrollbuttonWidget>, 2> m_framework_buttons;
};

} // namespace vantr::lumora
