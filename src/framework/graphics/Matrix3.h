#pragma once

namespace Vorn {

// A 3x3 float matrix, row by row. Points are column vectors (x, y, 1), so
// the translation lives in m[0][2] and m[1][2].
class Matrix3
{
public:
    float m[3][3] = {};

    void LoadIdentity();

    // this × other; each element's running sum is rounded to float per term.
    Matrix3 operator*(const Matrix3& other) const;

    // (m00 x + m01 y + m02, m10 x + m11 y + m12)
    void TransformPoint(float x, float y, float& outX, float& outY) const;
    // The full product with the column vector (x, y, z).
    void TransformVector(float x, float y, float z, float& outX, float& outY, float& outZ) const;
};

} // namespace Vorn
