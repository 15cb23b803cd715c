#pragma once

#include "framework/graphics/Matrix3.h"

namespace Vorn {

// A matrix with elementary operations. Each operation pre-multiplies its
// elementary matrix (this = E × this), so operations act on points in the
// order they are called.
class Transform2D : public Matrix3
{
public:
    Transform2D();
    // Loads the identity only when asked; otherwise the matrix stays zero
    // until assigned.
    explicit Transform2D(bool loadIdentity);

    void Translate(float tx, float ty);
    // Angle in radians; sine and cosine are taken in double precision.
    void Rotate(float angle);
    void Scale(float sx, float sy);
};

} // namespace Vorn
