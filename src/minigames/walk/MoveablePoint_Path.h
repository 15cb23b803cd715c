#pragma once

#include "minigames/walk/MoveablePoint.h"
#include "minigames/walk/PathPointID.h"

#include <functional>

namespace vantr::walk {

// A point of an enemy path; it stays put once its path is gone.
class MoveablePoint_Path : public MoveablePoint
{
public:
    using Move = std::function<void(const PathPointID&, const math::Point2<float>&)>;

    MoveablePoint_Path(const PathPointID& id, const math::Point2<float>& point, const math::Point2<float>& cursor,
                       Move move);

protected:
    void moved(const math::Point2<float>& position, const math::Vector2<float>& offset) override;

private:
    PathPointID m_id;
    Move m_move;
};

} // namespace vantr::walk
