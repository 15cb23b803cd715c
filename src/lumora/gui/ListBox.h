#pragma once

#include "framework/app/widgets/ListWidget.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Vorn {
class Image;
}

namespace vantr::lumora {

class ScrollBar;

// A list of text lines dressed from the skin: lines too wide lose their end
// to "...", a skinned scroll bar appears only while the lines do not fit, a
// click selects a line and a double click activates it.
class ListBox : public Vorn::ListWidget
{
public:
    // Joins `parent` until destroyed. The skin must hold the font P + "/font".
    ListBox(Vorn::WidgetContainer& parent, const std::string& skin_path);
    ~ListBox() override;

    // The new line's index; equal texts make separate lines.
    int add_line(const std::wstring& text);
    void clear();
    // -1 when no line is selected.
    int selected_index() const;
    int line_count() const;
    // Called with the line on a double click.
    void set_activate_callback(std::function<void(int)> on_activate);

    // The full texts of the lines, in line order.
    const std::vector<std::wstring>& items() const noexcept { return m_items; }
    ScrollBar* scroll_bar() const noexcept { return m_scroll_bar.get(); }

    // What the list's clicks and hover moves do.
    virtual void on_click(int line);
    virtual void on_double_click(int line);
    virtual void on_hilite_changed(int old_line, int new_line);
    virtual std::shared_ptr<ScrollBar> create_scroll_bar();

    void Draw(Vorn::Graphics& g) override;
    void MouseLeave() override;

private:
    ListBox(Vorn::WidgetContainer& parent, const std::string& skin_path, Vorn::Font* font);
    void apply_skin();
    // A bar while the lines are taller than the list, none otherwise.
    void update_scroll_bar();

    std::string m_path;
    Vorn::Image* m_background = nullptr; // a skin resource
    std::function<void(int)> m_on_activate;
    std::vector<std::wstring> m_items;
    Vorn::WidgetContainer& m_parent;
    std::shared_ptr<ScrollBar> m_scroll_bar;
};

} // namespace vantr::lumora
