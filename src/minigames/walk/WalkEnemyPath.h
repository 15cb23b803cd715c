#pragma once

#include "vantr/Object.h"
#include "vantr/Point2.h"

#include <vector>

namespace vantr::walk {

// The patrol of one enemy: the points it walks through and the turns it
// makes at each before walking on.
class WalkEnemyPath : public io::Object
{
public:
    struct Rotation
    {
        float dangle = 0;  // radians
        float dtime = 0;   // seconds

        friend bool operator==(const Rotation&, const Rotation&) = default;
    };

    struct Point
    {
        math::Point2<float> pos;
        std::vector<Rotation> rotations;

        friend bool operator==(const Point&, const Point&) = default;
    };

    std::vector<Point> points;
    // After the last point the enemy walks on to the first; otherwise it
    // turns back at either end.
    bool circular = false;

    void write(io::OStream& stream) const override;
    // Data of a version before 2 gives an empty path.
    void read(io::IStream& stream) override;

    friend bool operator==(const WalkEnemyPath& x, const WalkEnemyPath& y)
    {
        return x.points == y.points && x.circular == y.circular;
    }
};

} // namespace vantr::walk
