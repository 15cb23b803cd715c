/*
 * Draws a list box's scroll bar from skin images and keeps the bar and its list pointing at each
 * other. Attaching sets the link on both sides and in the listener, detaching clears it in all
 * three places, and the destructor detaches so that the list keeps no pointer to a dead bar. Moves
 * reported to the listener are passed on to the attached list. Mouse handlers and Update run the
 * framework's handling first and then choose the thumb image that PaintThumb draws.
 */
#include "lumora/gui/ScrollBar.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/Point.h"
#include "lumora/gui/ListBox.h"
#include "lumora/gui/ScrollBarButton.h"
#include "lumora/gui/Skin.h"

#include <stdexcept>

namespace vantr::lumora {

void ScrollBar::SBListener::ScrollMoved(int id, double position)
{
    if (list)
        list->ScrollMoved(id, position);
}

ScrollBar::ScrollBar(const std::string& skin_path)
    : Vorn::ScrollbarWidget(0, nullptr), m_listener(std::make_shared<SBListener>())
{
    // The base is constructed before m_listener exists, so it starts with no listener and gets the
    // pointer here.
    mListener = m_listener.get();
    Skin& look = *skin();
    const math::Dimensions2<int> size = look.dimensions(skin_path);
    Resize(0, 0, size.width, size.height);
    if (look.value_exist(skin_path + "/thumb", "dimensions"))
        m_thumb_height = look.dimensions(skin_path + "/thumb").height;

    // Moved aside, since assigning over them would destroy widgets that are still children of the
    // bar.
    m_framework_buttons[0] = std::move(mUpButton);
    m_framework_buttons[1] = std::move(mDownButton);
    for (const auto& button : m_framework_buttons)
    {
        button->SetDisabled(true);
        button->Resize(0, 0, 0, 0);
    }
    mUpButton = std::make_unique<ScrollBarButton>(*this, ScrollBarButton::kUp, skin_path + "/buttons/up");
    mDownButton = std::make_unique<ScrollBarButton>(*this, ScrollBarButton::kDown, skin_path + "/buttons/down");
    ClampToRange(); // the new buttons take the bar's enabled state

    // Each group of images stands or falls together.
    try
    {
        m_thumb_normal = look.image(skin_path + "/thumb_normal");
        m_thumb_active = look.image(skin_path + "/thumb_active");
        m_thumb_selected = look.image(skin_path + "/thumb_selected");
        m_thumb_current = m_thumb_normal;
    }
    catch (const std::runtime_error&)
    {
    }
    // The background has its own try, so a skin can supply it without the thumb images, or the
    // reverse.
    try
    {
        m_background = look.image(skin_path + "/background");
    }
    catch (const std::runtime_error&)
    {
    }
}

ScrollBar::~ScrollBar()
{
    detach();
}

void ScrollBar::detach()
{
    if (!m_list)
        return;
    m_list->RemoveChild(this);
    m_list->mScrollbar = nullptr;
    m_list = nullptr;
    m_listener->list = nullptr;
}

void ScrollBar::attach(ListBox& list)
{
    detach();
    // The right edges meet: a list 200 wide and a bar 16 wide put the bar at x 184. The listener
    // has no list until the range is set, so a move reported meanwhile scrolls nothing.
    ResizeBar(list.mWidth - mWidth, 0, mWidth, mHeight);
    SetMaxValue(list.GetLineCount());
    SetPageSize(list.mPageSize);
    list.mScrollbar = this;
    m_listener->list = &list;
    m_list = &list;
    list.AddChild(this);
}

void ScrollBar::scroll_up()
{
    if (m_list)
        SetValue(mValue - 1);
}

void ScrollBar::scroll_down()
{
    if (m_list)
        SetValue(mValue + 1);
}

void ScrollBar::show_thumb(Vorn::Image* image)
{
    if (m_thumb_current == image)
        return;
    m_thumb_current = image;
    MarkDirty();
}

void ScrollBar::show_thumb_for(int x, int y)
{
    const int top = ThumbOffset();
    // The far edges are excluded: a thumb at 40 with height 20 covers y 40 to 59. With height -1
    // the test cannot succeed, so the normal image is chosen.
    const bool on_thumb = x >= 0 && x < mWidth && y >= top && y < top + m_thumb_height;
    show_thumb(on_thumb ? m_thumb_active : m_thumb_normal);
}

void ScrollBar::Update()
{
    Vorn::ScrollbarWidget::Update();
    if (m_thumb_height != -1 && mDragging)
        show_thumb(m_thumb_selected);
}

void ScrollBar::Draw(Vorn::Graphics& g)
{
    if (!m_background)
    {
        Vorn::ScrollbarWidget::Draw(g);
        return;
    }
    g.DrawImage(*m_background, 0, 0);
    PaintThumb(g, 0, ThumbOffset(), mWidth, ThumbLength());
}

void ScrollBar::PaintThumb(Vorn::Graphics& g, int x, int y, int width, int height)
{
    if (m_thumb_current)
        g.DrawImage(*m_thumb_current, x, y);
    else
        Vorn::ScrollbarWidget::PaintThumb(g, x, y, width, height);
}

int ScrollBar::ThumbLength()
{
    return m_thumb_height != -1 ? m_thumb_height : Vorn::ScrollbarWidget::ThumbLength();
}

void ScrollBar::MouseLeave()
{
    Vorn::ScrollbarWidget::MouseLeave();
    show_thumb(m_thumb_normal);
}

void ScrollBar::MouseMove(int x, int y)
{
    Vorn::ScrollbarWidget::MouseMove(x, y);
    show_thumb_for(x, y);
}

// The framework gives a release relative to the bar's own place in its
// parent only; the thumb is tested in the bar's coordinates, as a move's are.
void ScrollBar::MouseUp(int x, int y)
{
    Vorn::ScrollbarWidget::MouseUp(x, y);
    const Vorn::Point absolute = GetAbsolutePosition();
    // Adding mX gives the full position, and subtracting the absolute one makes it local. With mX
    // 184 and an absolute x of 284, a release given as 106 becomes 6.
    show_thumb_for(x + mX - absolute.mX, y + mY - absolute.mY);
}

} // namespace vantr::lumora
