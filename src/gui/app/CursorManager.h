#pragma once

#include "vantr/Point2.h"

#include <map>
#include <memory>
#include <string>

namespace Vorn {
class Graphics;
class MemoryImage;
}

namespace vantr::game {

// The game's own cursor images, drawn into the finished frame instead of
// being widgets, so a cursor costs one blit per frame and no redraws. Off
// until every resource is loaded; while off, a cursor type selects the
// nearest framework cursor instead. It also keeps whether the cursor is to
// be seen at all (fouls and the painting board hide it).
class CursorManager
{
public:
    // Types 0..13; -1 is none.
    static constexpr int kTypeCount = 14;

    struct CursorData
    {
        std::shared_ptr<Vorn::MemoryImage> image;
        math::Point2<int> hot_spot;
    };

    // The file name under "data/gui/cursors/" and the skin element under
    // "menu/cursors/" of a type; empty for -1 and unknown types.
    static std::string type_name(int type);
    // The framework cursor that stands in for a type while custom cursors are off.
    static int framework_cursor(int type);
    // The type drawn while the framework has a cursor of its own selected.
    static int type_of_framework_cursor(int framework_cursor);

    bool enabled() const { return m_enabled; }
    // Switching on reloads the whole set; switching off forgets the selection.
    void set_enabled(bool enabled);
    void load_all();
    // Replaces the named entry; the hot spot is the skin's "offset" at
    // "menu/cursors/" + name, else the middle of the image.
    void load(const std::string& name);
    void set_cursor(int type);
    int type() const { return m_type; }
    std::shared_ptr<CursorData> cursor_data() const;
    const CursorData& current_cursor_data() const;

    bool os_cursor_visible() const { return m_visible; }
    void show_os_cursor();
    void hide_os_cursor();
    int alpha() const { return m_alpha; }
    void set_alpha(int alpha);
    const math::Point2<int>& position() const { return m_position; }
    void set_position(const math::Point2<int>& position);

    // Draws the cursor into the frame about to be presented.
    void draw(Vorn::Graphics& graphics) const;

private:
    bool m_enabled = false;
    bool m_visible = true;
    math::Point2<int> m_position{0, 0};
    int m_type = -1;
    CursorData* m_data = nullptr;
    std::map<std::string, std::shared_ptr<CursorData>> m_cursors;
    int m_alpha = 255;

    std::shared_ptr<CursorData> find(int type) const;
};

} // namespace vantr::game
