#pragma once

#include "vantr/Box2.h"
#include "vantr/Point2.h"

#include <cstddef>
#include <vector>

namespace vantr::io {
class IStream;
class OStream;
}

namespace vantr::game::logic {

// The level's windows: screen rectangles in which the scene is shown. An
// object's screen point is its plane point through the plane, then through
// its window's rectangle.
class GameWindows
{
public:
    using Window = math::Box2<float>;

    void clear() { m_windows.clear(); }
    void add(const Window& window) { m_windows.push_back(window); }
    std::size_t size() const { return m_windows.size(); }
    // `index` must be below size().
    const Window& window(std::size_t index) const { return m_windows[index]; }
    // The first window containing `point`, or -1.
    int window_index(const math::Point2<float>& point) const;

    // A window holds the points on all four of its edges.
    static bool contains(const Window& window, const math::Point2<float>& point);
    static math::Point2<float> to_local(const Window& window, const math::Point2<float>& point);
    static math::Point2<float> from_local(const Window& window, const math::Point2<float>& point);

    // One window: version byte, top-left, then width and height.
    static void write_window(io::OStream& stream, const Window& window);
    static void read_window(io::IStream& stream, Window& window);

    // The list: version byte, count, windows.
    void write(io::OStream& stream) const;
    void read(io::IStream& stream);

private:
    std::vector<Window> m_windows;
};

} // namespace vantr::game::logic
