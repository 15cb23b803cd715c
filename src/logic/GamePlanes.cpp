#include "logic/GamePlanes.h"

#include "logic/ListCount.h"
#include "logic/ScreenSize.h"
#include "vantr/StreamHandles.h"

namespace vantr::game::logic {

void GamePlanes::create(const std::vector<math::Dimensions2<int>>& sizes)
{
    clear();
    const math::Vector2<float> screen = screen_size();
    for (const math::Dimensions2<int>& size : sizes) {
        const math::Vector2<float> dimensions(float(size.width), float(size.height));
        const math::Point2<float> position((screen.x - dimensions.x) * 0.5f, (screen.y - dimensions.y) * 0.5f);
        add(std::make_shared<Plane>(position, dimensions));
    }
}

float GamePlanes::clamped_step(float step) const
{
    const Plane& reference = *m_planes.front();
    const float width = reference.dimensions().x;
    const float x = reference.position().x;
    const float next = x - step;
    float edge = next <= 0.0f ? next : 0.0f;  // no gap at the left screen edge
    const float screen_width = screen_size().x;
    if (screen_width > width + edge)
        edge = screen_width - width;  // nor at the right one
    return x - edge;
}

void GamePlanes::scroll(float step)
{
    if (m_planes.empty())
        return;
    const float made = clamped_step(step);
    if (made == 0.0f)
        return;  // a reference plane as wide as the screen never moves
    const float screen_width = screen_size().x;
    const float reference_extra = m_planes.front()->dimensions().x - screen_width;
    for (std::size_t i = 0; i < m_planes.size(); ++i) {
        Plane& plane = *m_planes[i];
        // A reference plane as wide as the screen moves only to put itself
        // back at the screen's edge (a level saved on a narrower screen):
        // the planes behind move with it and keep their place beside it.
        const float factor = i == 0 || reference_extra == 0.0f
                                 ? 1.0f
                                 : (plane.dimensions().x - screen_width) / reference_extra;
        const math::Point2<float> at = plane.position();
        plane.set_position({at.x - made * factor, at.y});
    }
}

void GamePlanes::write(io::OStream& stream) const
{
    stream.write_pod1(std::uint8_t{0});
    write_list_count(stream, m_planes.size());
    for (const std::shared_ptr<Plane>& plane : m_planes)
        io::write_handle(stream, plane);
}

void GamePlanes::read(io::IStream& stream)
{
    clear();
    std::uint8_t version = 0;
    stream.read_pod1(version);
    std::uint32_t count = 0;
    if (!read_list_count(stream, count, 4))
        return;
    m_planes.reserve(count);
    for (std::uint32_t i = 0; i < count && stream; ++i) {
        std::shared_ptr<Plane> plane;
        io::read_handle(stream, plane);
        if (!stream)
            break;
        m_planes.push_back(std::move(plane));
    }
}

} // namespace vantr::game::logic
