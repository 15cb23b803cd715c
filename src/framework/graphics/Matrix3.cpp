/*
 * Plain float arithmetic for 3 by 3 matrices, written out element by element.
 */
#include "framework/graphics/Matrix3.h"

namespace Vorn {

void Matrix3::LoadIdentity()
{
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            m[i][j] = i == j ? 1.0f : 0.0f;
}

Matrix3 Matrix3::operator*(const Matrix3& other) const
{
    // A separate result leaves both operands intact, so a = a * a works.
    Matrix3 result;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
        {
            float sum = 0.0f;
            for (int k = 0; k < 3; ++k)
                sum += m[i][k] * other.m[k][j];
            result.m[i][j] = sum;
        }
    return result;
}

void Matrix3::TransformPoint(float x, float y, float& outX, float& outY) const
{
    outX = m[0][0] * x + m[0][1] * y + m[0][2];
    outY = m[1][0] * x + m[1][1] * y + m[1][2];
}

void Matrix3::TransformVector(float x, float y, float z, float& outX, float& outY, float& outZ) const
{
    // With z = 0 the third column drops out, so a direction is turned and scaled but not moved; z
    // = 1 adds the translation.
    outX = m[0][0] * x + m[0][1] * y + m[0][2] * z;
    outY = m[1][0] * x + m[1][1] * y + m[1][2] * z;
    outZ = m[2][0] * x + m[2][1] * y + m[2][2] * z;
}

} // namespace Vorn
