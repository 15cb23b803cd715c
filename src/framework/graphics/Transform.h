#pragma once

#include "framework/graphics/Transform2D.h"

namespace Vorn {

// A 2D transform that keeps simple combinations (translations around one
// rotation or one scale) as separate numbers and builds the matrix only when
// asked. The drawing context reads the flags and simple members to choose a
// cheaper draw. While not complex the represented matrix is
// T(second) × (R(rotation) or S(scale)) × T(first).
class Transform
{
public:
    Transform2D mMatrix{false};
    bool mDirty = true;
    bool mComplex = false;
    bool mHasRotation = false;
    bool mHasScale = false;
    float mTransX1 = 0;
    float mTransY1 = 0;
    float mTransX2 = 0;
    float mTransY2 = 0;
    float mScaleX = 1;
    float mScaleY = 1;
    float mRotation = 0;

    void Translate(float tx, float ty);
    void Rotate(float angle);
    void Scale(float sx, float sy);
    const Transform2D& GetMatrix();

private:
    void MakeComplex();
    void CalcMatrix();
};

} // namespace Vorn
