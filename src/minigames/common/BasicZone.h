#pragma once

#include "vantr/Object.h"
#include "vantr/Point2.h"

namespace vantr::minigames {

// An area over which a game scatters things at random. The pipe-move game
// and the jigsaw each have their own zone classes of the same shape, made
// from these templates with their namespace's tag (see the games' Zones.h).
// Zones are stream objects: each class writes its one-byte version, then
// its base's.
template <class Tag>
class BasicZone : public io::Object
{
public:
    ~BasicZone() override;

    virtual bool contains(float x, float y) const = 0;
    // A circle of this radius around the centre encloses the zone.
    virtual float radius() const = 0;
    virtual float area() const = 0;
    virtual math::Point2<float> random_point() const = 0;
    virtual math::Point2<float> center() const = 0;

    void write(io::OStream& stream) const override;
    void read(io::IStream& stream) override;

protected:
    BasicZone() = default;
    BasicZone(const BasicZone&) = default;
    BasicZone& operator=(const BasicZone&) = default;
};

} // namespace vantr::minigames
