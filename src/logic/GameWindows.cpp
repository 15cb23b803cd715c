/*
 * Finds the window under a point, converts points between screen and window coordinates, and
 * stores the list of windows. A window is kept in memory by its four edges but in the stream by
 * its corner and size, so write_window() and read_window() convert between the two.
 */
#include "logic/GameWindows.h"

#include "logic/ListCount.h"
#include "vantr/IStream.h"
#include "vantr/OStream.h"

namespace vantr::game::logic {

namespace {
// One version byte, then two pairs of 4-byte floats: 17 bytes for each window.
constexpr std::size_t kWindowBytes = 1 + 16;
}

int GameWindows::window_index(const math::Point2<float>& point) const
{
    // Edges belong to a window, so neighbours share them: for windows spanning x 0 to 400 and 400
    // to 800, a point at x 400 gives the first.
    for (std::size_t i = 0; i < m_windows.size(); ++i)
        if (contains(m_windows[i], point))
            return int(i);
    return -1;
}

bool GameWindows::contains(const Window& window, const math::Point2<float>& point)
{
    return point.x >= window.left && point.y >= window.top && point.x <= window.right && point.y <= window.bottom;
}

math::Point2<float> GameWindows::to_local(const Window& window, const math::Point2<float>& point)
{
    return {point.x - window.left, point.y - window.top};
}

math::Point2<float> GameWindows::from_local(const Window& window, const math::Point2<float>& point)
{
    return {point.x + window.left, point.y + window.top};
}

void GameWindows::write_window(io::OStream& stream, const Window& window)
{
    stream.write_pod1(std::uint8_t{0});
    stream.write_pod8(math::Point2<float>(window.left, window.top));
    stream.write_pod8(math::Vector2<float>(window.lx(), window.ly()));
}

void GameWindows::read_window(io::IStream& stream, Window& window)
{
    std::uint8_t version = 0;
    math::Point2<float> position;
    math::Vector2<float> dimensions;
    stream.read_pod1(version).read_pod8(position).read_pod8(dimensions);
    // A window from 100 to 500 is stored as position 100 and width 400, and 100 + 400 gives the
    // right edge back. After a failed read the caller's window is left unchanged.
    if (stream)
        window = Window(position.x, position.y, position.x + dimensions.x, position.y + dimensions.y);
}

void GameWindows::write(io::OStream& stream) const
{
    stream.write_pod1(std::uint8_t{0});
    write_list_count(stream, m_windows.size());
    for (const Window& window : m_windows)
        write_window(stream, window);
}

void GameWindows::read(io::IStream& stream)
{
    clear();
    std::uint8_t version = 0;
    stream.read_pod1(version);
    std::uint32_t count = 0;
    if (!read_list_count(stream, count, kWindowBytes))
        return;
    for (std::uint32_t i = 0; i < count && stream; ++i) {
        Window window;
        read_window(stream, window);
        if (stream)
            m_windows.push_back(window);
    }
}

} // namespace vantr::game::logic
