/*
 * Builds each elementary matrix from the identity and multiplies it on the left of the current
 * one, assigning through the Matrix3 base.
 */
#include "framework/graphics/Transform2D.h"

#include <cmath>

namespace Vorn {

Transform2D::Transform2D()
{
    LoadIdentity();
}

Transform2D::Transform2D(bool loadIdentity)
{
    if (loadIdentity)
        LoadIdentity();
}

void Transform2D::Translate(float tx, float ty)
{
    Matrix3 e;
    e.LoadIdentity();
    e.m[0][2] = tx;
    e.m[1][2] = ty;
    static_cast<Matrix3&>(*this) = e * *this;
}

void Transform2D::Rotate(float angle)
{
    const float c = static_cast<float>(std::cos(static_cast<double>(angle)));
    const float s = static_cast<float>(std::sin(static_cast<double>(angle)));
    Matrix3 e;
    e.LoadIdentity();
    // Points are column vectors, as the translation sits in the third column, so a quarter turn
    // takes (1, 0) to (0, -1).
    e.m[0][0] = c;
    e.m[0][1] = s;
    e.m[1][0] = -s;
    e.m[1][1] = c;
    static_cast<Matrix3&>(*this) = e * *this;
}

void Transform2D::Scale(float sx, float sy)
{
    Matrix3 e;
    e.LoadIdentity();
    e.m[0][0] = sx;
    e.m[1][1] = sy;
    static_cast<Matrix3&>(*this) = e * *this;
}

} // namespace Vorn
