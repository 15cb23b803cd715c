/*
 * Draws a framed box around one content control. The constructor reads borders and paddings from
 * the skin and cuts the frame image into four corners, four sides and a centre; drawing places the
 * corners at their own size and stretches the other parts between them. The content's size plus
 * the paddings gives the tooltip's size. Mirroring swaps opposite borders and paddings and then
 * repeats the cutting and the layout, because both depend on these values.
 */
#include "lumora/gui/Tooltip.h"

#include "lumora/ImageDrawing.h"
#include "lumora/gui/Control_Impl_.h"
#include "lumora/gui/Skin.h"

#include "framework/app/widgets/WidgetManager.h"
#include "framework/graphics/MemoryImage.h"

#include <algorithm>
#include <array>
#include <utility>

namespace vantr::lumora {

namespace {

enum Part
{
    kLeft,
    kTop,
    kRight,
    kBottom,
    kTopLeft,
    kTopRight,
    kBottomLeft,
    kBottomRight,
    kCentre,
    kPartCount
};

using Pixels = std::unique_ptr<Vorn::MemoryImage>;

// A copy of the rectangle of the image; none when it holds no pixel.
Pixels cut(Vorn::MemoryImage& image, int x, int y, int width, int height)
{
    // The rectangle is clipped to the image: x = -3 with width 10 copies at most the columns 0 to
    // 6. Borders larger than the image therefore give smaller or missing parts.
    const int left = std::max(x, 0);
    const int top = std::max(y, 0);
    const int right = std::min(x + width, image.GetWidth());
    const int bottom = std::min(y + height, image.GetHeight());
    if (right <= left || bottom <= top)
        return nullptr;
    auto part = std::make_unique<Vorn::MemoryImage>();
    part->Create(right - left, bottom - top);
    const uint32_t* from = image.GetBits();
    uint32_t* to = part->GetBits();
    for (int row = top; row < bottom; ++row)
        std::copy_n(from + row * image.GetWidth() + left, right - left, to + (row - top) * (right - left));
    return part;
}

void flip_left_right(Vorn::MemoryImage& image)
{
    uint32_t* bits = image.GetBits();
    for (int row = 0; row < image.GetHeight(); ++row)
        std::reverse(bits + row * image.GetWidth(), bits + (row + 1) * image.GetWidth());
}

void flip_top_bottom(Vorn::MemoryImage& image)
{
    uint32_t* bits = image.GetBits();
    const int width = image.GetWidth();
    // Half the rows suffice, as each swap settles two. With height 5, rows 0 and 4 and rows 1 and
    // 3 change places and row 2 stays.
    for (int row = 0; row < image.GetHeight() / 2; ++row)
        std::swap_ranges(bits + row * width, bits + (row + 1) * width,
                         bits + (image.GetHeight() - 1 - row) * width);
}

int width_of(const Pixels& part)
{
    return part ? part->GetWidth() : 0;
}

int height_of(const Pixels& part)
{
    return part ? part->GetHeight() : 0;
}

// A side squeezed below nothing by a tooltip smaller than its borders is
// left out.
void stretch(const Pixels& part, Vorn::Graphics* g, int x, int y, int width, int height)
{
    if (width > 0 && height > 0)
        draw_image_stretched(part.get(), g, x, y, width, height);
}

} // namespace

struct Tooltip::State
{
    int border_left = 0;
    int border_top = 0;
    int border_right = 0;
    int border_bottom = 0;
    int padding_left = 0;
    int padding_top = 0;
    int padding_right = 0;
    int padding_bottom = 0;
    Vorn::MemoryImage* frame_image = nullptr; // a resource, not owned
    // Separate copies of the pixels, null where nothing was cut. They have to be cut again
    // whenever a border or a mirror flag changes.
    std::array<Pixels, kPartCount> parts;
    std::shared_ptr<Control> content;
    std::string path;
    bool mirrored_horizontally = false;
    bool mirrored_vertically = false;
};

Tooltip::Tooltip(const std::string& path) : m_state(std::make_unique<State>())
{
    State& s = *m_state;
    Skin& common = *common_skin();
    s.path = path;
    const std::string border = path + "/border";
    s.border_left = common.int_value_or(border, "left", 0);
    s.border_top = common.int_value_or(border, "top", 0);
    s.border_right = common.int_value_or(border, "right", 0);
    s.border_bottom = common.int_value_or(border, "bottom", 0);
    const std::string padding = path + "/padding";
    // A padding the skin does not give falls back to the border of its side, so the borders have
    // to be read first.
    s.padding_left = common.int_value_or(padding, "left", s.border_left);
    s.padding_top = common.int_value_or(padding, "top", s.border_top);
    s.padding_right = common.int_value_or(padding, "right", s.border_right);
    s.padding_bottom = common.int_value_or(padding, "bottom", s.border_bottom);
    s.frame_image = common.find_image(path);
    cut_frame();
    // Redrawing the tooltip redraws what lies below its open parts.
    widget().mHasAlpha = true;
}

Tooltip::~Tooltip()
{
    Vorn::WidgetManager* manager = widget().mWidgetManager;
    // The manager may still point at this widget as its popup and has to let go before the widget
    // ends; a popup that is some other widget is left alone.
    if (manager && manager->mPopupCommandWidget == &widget())
        manager->RemovePopupCommandWidget();
}

void Tooltip::cut_frame()
{
    State& s = *m_state;
    s.parts = {};
    if (!s.frame_image)
        return;
    // Mirrored frames are cut from a flipped copy of the skin's image.
    Pixels flipped;
    Vorn::MemoryImage* image = s.frame_image;
    if (s.mirrored_horizontally || s.mirrored_vertically)
    {
        // Each mirroring starts from the untouched skin image, so turning twice gives the original
        // frame.
        flipped = cut(*s.frame_image, 0, 0, s.frame_image->GetWidth(), s.frame_image->GetHeight());
        if (!flipped)
            return;
        if (s.mirrored_vertically)
            flip_top_bottom(*flipped);
        if (s.mirrored_horizontally)
            flip_left_right(*flipped);
        image = flipped.get();
    }
    const int w = image->GetWidth();
    const int h = image->GetHeight();
    // The borders are already swapped when the frame is mirrored. An image 30 wide with borders 10
    // and 5 has its right corner at 25; mirrored, the borders are 5 and 10 and the right corner
    // starts at 20, where the flipped left corner lies.
    const int l = s.border_left;
    const int t = s.border_top;
    const int r = s.border_right;
    const int b = s.border_bottom;
    s.parts[kLeft] = cut(*image, 0, t, l, h - t - b);
    s.parts[kTop] = cut(*image, l, 0, w - l - r, t);
    s.parts[kRight] = cut(*image, w - r, t, r, h - t - b);
    s.parts[kBottom] = cut(*image, l, h - b, w - l - r, b);
    s.parts[kCentre] = cut(*image, l, t, w - l - r, h - t - b);
    s.parts[kTopLeft] = cut(*image, 0, 0, l, t);
    s.parts[kTopRight] = cut(*image, w - r, 0, r, t);
    s.parts[kBottomLeft] = cut(*image, 0, h - b, l, b);
    s.parts[kBottomRight] = cut(*image, w - r, h - b, r, b);
}

void Tooltip::draw(Vorn::Graphics* g)
{
    const State& s = *m_state;
    const int w = dimensions().width;
    const int h = dimensions().height;
    const int l = s.border_left;
    const int t = s.border_top;
    const int r = s.border_right;
    const int b = s.border_bottom;
    // The corner's real size is used because a clipped part can be smaller than its border; the
    // right and bottom corners then still touch the edge.
    const int rw = width_of(s.parts[kTopRight]);
    const int bh = height_of(s.parts[kBottomLeft]);
    draw_image(s.parts[kTopLeft].get(), g, 0, 0);
    draw_image(s.parts[kTopRight].get(), g, static_cast<float>(w - rw), 0);
    draw_image(s.parts[kBottomLeft].get(), g, 0, static_cast<float>(h - bh));
    draw_image(s.parts[kBottomRight].get(), g, static_cast<float>(w - rw), static_cast<float>(h - bh));
    stretch(s.parts[kLeft], g, 0, t, l, h - t - b);
    // A tooltip 100 wide with borders 10 and 5 gets a top side 85 wide at x = 10.
    stretch(s.parts[kTop], g, l, 0, w - l - r, t);
    stretch(s.parts[kRight], g, w - r, t, r, h - t - b);
    stretch(s.parts[kBottom], g, l, h - b, w - l - r, b);
    stretch(s.parts[kCentre], g, l, t, w - l - r, h - t - b);
}

void Tooltip::set_content(const std::shared_ptr<Control>& content)
{
    // A null content is accepted and leaves the tooltip's size as it is.
    if (content)
        add_control(*content);
    m_state->content = content;
    lay_out();
}

void Tooltip::lay_out()
{
    const State& s = *m_state;
    if (!s.content)
        return;
    s.content->set_position({s.padding_left, s.padding_top});
    const math::Dimensions2<int> inner = s.content->dimensions();
    // Content 120 by 20 with paddings of 8 left and right and 4 above and below gives 136 by 28.
    // Content that changes its size later is followed only at the next layout.
    set_dimensions({s.padding_left + s.padding_right + inner.width, s.padding_top + s.padding_bottom + inner.height});
}

// The value in force now: after one horizontal mirroring it is the padding the skin gave for the
// right side.
int Tooltip::padding_left() const
{
    return m_state->padding_left;
}

int Tooltip::padding_top() const
{
    return m_state->padding_top;
}

int Tooltip::padding_right() const
{
    return m_state->padding_right;
}

int Tooltip::padding_bottom() const
{
    return m_state->padding_bottom;
}

void Tooltip::mirror_horizontally()
{
    State& s = *m_state;
    mirror(s.padding_left, s.padding_right, s.border_left, s.border_right, s.mirrored_horizontally);
}

void Tooltip::mirror_vertically()
{
    State& s = *m_state;
    mirror(s.padding_top, s.padding_bottom, s.border_top, s.border_bottom, s.mirrored_vertically);
}

void Tooltip::mirror(int& padding_a, int& padding_b, int& border_a, int& border_b, bool& mirrored)
{
    // The swaps and the flag come before the cutting and the layout, which read them. With
    // unchanged content the tooltip keeps its size and only the content's place inside it moves.
    std::swap(padding_a, padding_b);
    std::swap(border_a, border_b);
    // The flag turns with or without a frame, so placement code that decides
    // by it never mirrors again and again.
    mirrored = !mirrored;
    cut_frame();
    lay_out();
}

bool Tooltip::is_mirrored_horizontally() const
{
    return m_state->mirrored_horizontally;
}

bool Tooltip::is_mirrored_vertically() const
{
    return m_state->mirrored_vertically;
}

} // namespace vantr::lumora
