#pragma once

#include "lumora/gui/Control.h"

#include <memory>
#include <string>

namespace vantr::lumora {

// A frame around one content control. The frame is cut from one image of
// the common skin into four corners drawn as they are, four edges stretched
// along the sides and a stretched centre, so one small image serves
// tooltips of any size. Placement code mirrors a tooltip (frame and
// paddings) that would otherwise leave the screen.
class Tooltip : public Control
{
public:
    // Borders, paddings and the frame image from the common skin under
    // `path`; a missing frame image leaves only the content drawn.
    explicit Tooltip(const std::string& path);
    // Takes its pop-up place in the widget manager with it.
    ~Tooltip() override;

    void draw(Vorn::Graphics* g) override;

    // The content becomes a child placed inside the paddings, and the
    // tooltip takes the size around it.
    void set_content(const std::shared_ptr<Control>& content);
    int padding_left() const;
    int padding_top() const;
    int padding_right() const;
    int padding_bottom() const;

    // Each swaps the paddings and borders of its two sides, flips the frame
    // and lays the content out again.
    void mirror_horizontally();
    void mirror_vertically();
    bool is_mirrored_horizontally() const;
    bool is_mirrored_vertically() const;

    // Subtracted from the position the hover placement chooses.
    const math::Point2<int>& offset() const { return m_offset; }

private:
    struct State;
    std::unique_ptr<State> m_state;
    math::Point2<int> m_offset{0, 0};

    void cut_frame();
    void lay_out();
    // Swaps the two sides and turns the flag.
    void mirror(int& padding_a, int& padding_b, int& border_a, int& border_b, bool& mirrored);
};

} // namespace vantr::lumora
