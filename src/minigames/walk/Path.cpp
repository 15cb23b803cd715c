/*
 * Sends a path to the intersect() overload for the obstacle's kind and copies a path without the
 * caller knowing its class. Both branch on a type tag, so a new kind needs its own branch.
 */
#include "minigames/walk/Path.h"

#include "minigames/walk/Obstacle.h"
#include "minigames/walk/ObstacleCircle.h"
#include "minigames/walk/ObstacleSegment.h"
#include "minigames/walk/PathCircleArc.h"
#include "minigames/walk/PathSegment.h"

#include "vantr/AbstractFactory.h"
#include "vantr/Expect.h"
#include "vantr/Factory.h"
#include "vantr/ProfileScope.h"

#include <typeinfo>

namespace vantr::walk {

namespace {

const Factory<PathSegment, 3> g_segment_factory("vantr::walk::PathSegment");
const Factory<PathCircleArc, 3> g_arc_factory("vantr::walk::PathCircleArc");

constexpr float kDegenerate = 0.001f;

} // namespace

bool Path::intersect(const Obstacle& obstacle, float x)
{
    ProfileScope scope("Path::intersect()");
    switch (obstacle.type()) {
    case Obstacle::kSegment:
        return intersect(static_cast<const ObstacleSegment&>(obstacle), x);
    case Obstacle::kCircle:
        return intersect(static_cast<const ObstacleCircle&>(obstacle), x);
    default:
        // An unknown type counts as a hit, with the path's end unmoved.
        expect_failed("Path::intersect: unknown obstacle type");
        return true;
    }
}

bool Path::is_degenerate() const
{
    return math::length_sq(end() - start()) < kDegenerate * kDegenerate;
}

std::shared_ptr<Path> Path::copy() const
{
    const AbstractFactory* factory = find_factory(AbstractFactory::type_name(typeid(*this)));
    void* storage = factory->allocate();
    // The dynamic_cast to a void pointer gives the start of the whole object, not of its Path
    // part.
    factory->uninitialized_copy(storage, dynamic_cast<const void*>(this));
    // The storage must become its exact class first, because a Path base need not share the
    // object's address.
    Path* made = type() == kSegment ? static_cast<Path*>(static_cast<PathSegment*>(storage))
                                    : static_cast<Path*>(static_cast<PathCircleArc*>(storage));
    return std::shared_ptr<Path>(made, [factory, storage](Path*) { factory->destroy(storage); });
}

} // namespace vantr::walk
