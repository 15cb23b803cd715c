#pragma once

namespace vantr {

// Shared by an object and its observers: whether the object still exists.
// Whoever brings `count` to 0 frees the token.
struct VitalityToken
{
    int count = 2; // the informer and the first observer
    int alive = 1;
};

} // namespace vantr
